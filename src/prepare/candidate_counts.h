// The counted candidates of a corpus, whatever they were found in: what the
// ranking and the final check start from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace coword {

// For each document, the candidates it holds, each once.
class DocumentTerms {
 public:
  void add(std::uint32_t candidate) { terms_.push_back(candidate); }
  void endDocument() { starts_.push_back(terms_.size()); }
  std::size_t documents() const { return starts_.size() - 1; }
  std::span<const std::uint32_t> of(std::size_t document) const {
    return std::span<const std::uint32_t>(terms_).subspan(starts_[document],
                                                          starts_[document + 1] - starts_[document]);
  }

 private:
  std::vector<std::uint32_t> terms_;
  std::vector<std::size_t> starts_ = {0};
};

struct CountedCandidate {
  std::string spelling;  // the most frequent one
  std::int64_t documents = 0;
  std::int64_t occurrences = 0;
  // Longer candidates that hold every occurrence of this one.
  std::vector<std::uint32_t> containers;
};

struct CandidateCounts {
  std::vector<CountedCandidate> candidates;
  // Only the candidates in at least the minimum of documents are listed.
  DocumentTerms documentTerms;
};

}  // namespace coword
