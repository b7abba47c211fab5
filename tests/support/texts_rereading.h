// Documents read again from memory instead of their files, for the tests of
// the term suggestion.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "prepare/term_suggestion.h"

namespace coword::testing {

// The rereading of documents whose texts are `written`; it refers to them,
// so they must outlive it.
inline DocumentRereading rereadingOf(const std::vector<std::string>& written) {
  DocumentRereading documents;
  documents.documents = written.size();
  documents.readRange = [&written](std::size_t first, std::size_t end,
                                   const std::function<void(std::string_view)>& read) {
    for (std::size_t document = first; document < end; ++document) read(written[document]);
  };
  return documents;
}

}  // namespace coword::testing
