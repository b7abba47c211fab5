// An upper bound of the documents a word sequence occurs in, from a fixed
// table of buckets that many sequences share: a bucket counts the documents
// holding any of its sequences, never fewer than hold one of them. A sequence
// whose bucket falls short of the minimum is rare for certain and is never
// counted exactly, which keeps the exact tables to the frequent sequences.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace coword {

class DocumentFrequencySketch {
 public:
  // Room for about `sequences` distinct sequences (a power of two of buckets,
  // at most 2^22 of eight bytes: 32 MiB).
  explicit DocumentFrequencySketch(std::size_t sequences) {
    std::size_t buckets = 1024;
    while (buckets < sequences && buckets < (std::size_t{1} << 22)) buckets *= 2;
    buckets_.resize(buckets);
  }

  void clear() { std::fill(buckets_.begin(), buckets_.end(), Bucket{}); }

  void count(std::uint64_t hash, std::uint32_t document) {
    Bucket& bucket = buckets_[hash & (buckets_.size() - 1)];
    if (bucket.lastDocument != document + 1) {
      bucket.lastDocument = document + 1;
      ++bucket.documents;
    }
  }

  // Adds the counts of a sketch of the same size over other documents.
  void add(const DocumentFrequencySketch& other) {
    for (std::size_t i = 0; i < buckets_.size(); ++i) buckets_[i].documents += other.buckets_[i].documents;
  }

  // Asks for the hash's bucket ahead of its use: the counting goes through
  // millions of sequences in random buckets, and waits on memory otherwise.
  void prefetch(std::uint64_t hash) const { __builtin_prefetch(&buckets_[hash & (buckets_.size() - 1)]); }

  std::uint32_t documentsAtMost(std::uint64_t hash) const {
    return buckets_[hash & (buckets_.size() - 1)].documents;
  }

 private:
  struct Bucket {
    std::uint32_t documents = 0;
    std::uint32_t lastDocument = 0;
  };
  std::vector<Bucket> buckets_;
};

}  // namespace coword
