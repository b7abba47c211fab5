// The names of the files a run writes, replaces or deletes in its working
// folder: its tables, index, converted copies, network, label, delimited and
// picture files, the crash log, and the temporary tables it deletes by
// pattern (temp*.*, wftemp*.*). An input under one of these names would be
// destroyed or read in place of itself.
#pragma once

#include <string_view>

namespace coword {

// Compared ignoring ASCII case, as the program's own input lookup does.
bool isRunFileName(std::string_view fileName);

}  // namespace coword
