// The occurrence matrix as its documents' nonzero counts, read front to back as
// often as a computation needs passes. A corpus of 20,000 documents touches a
// small share of its 1,023 words per document, so every pass skips the zeros.
// The stage reads them from the matrix table pass by pass, so that its memory
// does not grow with the documents.
#pragma once

#include <cstdint>
#include <vector>

namespace coword {

struct WordCount {
  int word;
  std::int64_t count;
};

class DocumentCounts {
 public:
  virtual ~DocumentCounts() = default;
  virtual int words() const = 0;
  // Starts again from the first document.
  virtual void rewind() = 0;
  // The next document's nonzero counts, words ascending; false after the last.
  virtual bool next(std::vector<WordCount>& counts) = 0;
};

}  // namespace coword
