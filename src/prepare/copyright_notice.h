// Publishers end (and now and then open) an abstract with their notice:
// "© 2019 Elsevier B.V. All rights reserved.", "Copyright © 2020 John Wiley &
// Sons, Ltd.", "(C) 2018 The Authors.". The same words stand in thousands of
// abstracts and would come out as terms of their own, so the documents leave
// them out.
//
// A notice starts a sentence with "©", the word "Copyright", or "(C)" and a
// year. It runs to the end of "All rights reserved." when that follows within
// a few hundred characters, else to the end of its sentence. Sentences that
// start "All rights reserved" or "Published by" go as well.
#pragma once

#include <string>
#include <string_view>

namespace coword {

std::string withoutCopyrightNotices(std::string_view abstract);

}  // namespace coword
