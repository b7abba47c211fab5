#include "prepare/background_term_counting.h"

#include <utility>

namespace coword {
namespace {

// Documents go over in batches, so that the threads meet once per batch and
// not once per document; a few batches at most wait, so that the text held
// for the counting stays small (about a megabyte a batch).
constexpr std::size_t kDocumentsPerBatch = 512;
constexpr std::size_t kMostWaitingBatches = 4;

}  // namespace

BackgroundTermCounting::BackgroundTermCounting(TermSuggester& suggester)
    : suggester_(suggester), worker_([this] { countBatches(); }) {}

BackgroundTermCounting::~BackgroundTermCounting() {
  try {
    finish();
  } catch (...) {
    // Only a prepare that failed or stopped ends without finish(): what the
    // counting threw no longer matters.
  }
}

void BackgroundTermCounting::addDocument(std::string&& text, std::vector<std::string>&& keywords) {
  filling_.push_back(Document{std::move(text), std::move(keywords)});
  if (filling_.size() == kDocumentsPerBatch) handOver();
}

void BackgroundTermCounting::handOver() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return waiting_.size() < kMostWaitingBatches || failure_; });
  if (failure_) return;  // nothing more is counted; finish() tells why
  waiting_.push_back(std::move(filling_));
  filling_.clear();
  changed_.notify_all();
}

void BackgroundTermCounting::finish() {
  if (!worker_.joinable()) return;
  if (!filling_.empty()) handOver();
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
  worker_.join();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void BackgroundTermCounting::countBatches() {
  for (;;) {
    Batch batch;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return !waiting_.empty() || closed_; });
      if (waiting_.empty()) return;
      batch = std::move(waiting_.front());
      waiting_.erase(waiting_.begin());
    }
    changed_.notify_all();
    try {
      for (Document& document : batch) suggester_.addDocument(document.text, document.keywords);
    } catch (...) {
      std::lock_guard lock(mutex_);
      failure_ = std::current_exception();
      waiting_.clear();
      changed_.notify_all();
      return;
    }
  }
}

}  // namespace coword
