// The term suggester fed on a thread of its own: the words of each document
// are counted while the next records are read and written, on the second
// core. The documents reach the suggester in the order given, so that what
// it counts is exactly what it would count fed in place.
#pragma once

#include <string>
#include <vector>

#include "prepare/batch_worker.h"
#include "prepare/term_suggestion.h"

namespace coword {

class BackgroundTermCounting {
 public:
  explicit BackgroundTermCounting(TermSuggester& suggester);

  void addDocument(std::string&& text, std::vector<std::string>&& keywords);
  // Waits until every document handed over is counted; after it the
  // suggester is the caller's alone. Throws what the counting threw.
  void finish() { worker_.finish(); }

 private:
  struct Document {
    std::string text;
    std::vector<std::string> keywords;
  };

  BatchWorker<Document> worker_;
};

}  // namespace coword
