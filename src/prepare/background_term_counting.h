// The term suggester fed on a thread of its own: the words of each document
// are counted while the next records are read and written, on the second
// core. The documents reach the suggester in the order given, so that what
// it counts is exactly what it would count fed in place.
#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "prepare/term_suggestion.h"

namespace coword {

class BackgroundTermCounting {
 public:
  explicit BackgroundTermCounting(TermSuggester& suggester);
  ~BackgroundTermCounting();  // waits for the documents handed over
  BackgroundTermCounting(const BackgroundTermCounting&) = delete;
  BackgroundTermCounting& operator=(const BackgroundTermCounting&) = delete;

  void addDocument(std::string&& text, std::vector<std::string>&& keywords);
  // Waits until every document handed over is counted; after it the
  // suggester is the caller's alone. Throws what the counting threw.
  void finish();

 private:
  struct Document {
    std::string text;
    std::vector<std::string> keywords;
  };
  using Batch = std::vector<Document>;

  void handOver();
  void countBatches();

  TermSuggester& suggester_;
  Batch filling_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Batch> waiting_;  // guarded by mutex_
  bool closed_ = false;         // guarded by mutex_
  std::exception_ptr failure_;  // guarded by mutex_
  std::thread worker_;
};

}  // namespace coword
