// The answers a run starts from, checked before any work: a word file that is
// one of the run's own files would be overwritten or read in place of the
// words, and a mistyped document count would make thousands of empty
// documents. A scripted run stops on a refusal (status 2); the dialogue shows
// it and asks again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/file_catalogue.h"

namespace coword {

// The word file as the run reads it: found ignoring case, ".txt" added to a
// name without extension.
std::string wordFilePath(const std::string& wordFileName);

// Why the word file cannot be used, starting with its name; nothing when it
// can. Refused is a name of the catalogue in the working folder, however the
// path reaches it: another case, "./", a path through other folders or a
// symbolic link. (Another name of the same file is inputSharingRefusal's.)
std::optional<std::string> wordFileRefusal(const std::string& wordFileName,
                                           const FileCatalogue& files);

// Why the documents cannot be 1 to `lastDocument`: the last one must exist
// (found ignoring case); the text names the highest-numbered document that
// does. Nothing for a last document below 1 or one that exists.
std::optional<std::string> lastDocumentRefusal(std::int64_t lastDocument);

// The number of documents a dialogue answer gives: a whole number of at
// least 1 between optional blanks; nothing for anything else.
std::optional<std::int64_t> wholeDocumentCount(std::string_view answer);

}  // namespace coword
