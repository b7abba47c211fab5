// The word file as the word list imports it: found by its name or by one that
// differs in ASCII case only, with its line ends converted like a document's,
// so that a word file with LF line ends gives one word per line as well. A
// word file with CR LF line ends reads exactly as it stands.
#pragma once

#include <optional>
#include <string>

namespace coword {

// The converted bytes of the word file. A file that cannot be opened raises
// "Open error" (SDF/1001, retry, default) naming it; after a default there is
// no word file (nullopt) and nothing is imported.
std::optional<std::string> readWordFile(const std::string& wordFileName);

}  // namespace coword
