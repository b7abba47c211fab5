// Items handled in order on a thread of their own, handed over in batches so
// that the threads meet once per batch and not once per item; a few batches
// at most wait, so that what is held for the worker stays small.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace coword {

template <typename Item>
class BatchWorker {
 public:
  BatchWorker(std::size_t itemsPerBatch, std::function<void(Item&)> handle)
      : itemsPerBatch_(itemsPerBatch), handle_(std::move(handle)), worker_([this] { handleBatches(); }) {}
  ~BatchWorker() {
    try {
      finish();
    } catch (...) {
      // Only a caller that failed or stopped ends without finish(): what the
      // handling threw no longer matters.
    }
  }
  BatchWorker(const BatchWorker&) = delete;
  BatchWorker& operator=(const BatchWorker&) = delete;

  void add(Item&& item) {
    filling_.push_back(std::move(item));
    if (filling_.size() == itemsPerBatch_) handOver();
  }

  // Waits until every item handed over is handled. Throws what the handling
  // threw.
  void finish() {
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

 private:
  using Batch = std::vector<Item>;
  static constexpr std::size_t kMostWaitingBatches = 4;

  void handOver() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < kMostWaitingBatches || failure_; });
    if (failure_) return;  // nothing more is handled; finish() tells why
    waiting_.push_back(std::move(filling_));
    filling_.clear();
    changed_.notify_all();
  }

  void handleBatches() {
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
        for (Item& item : batch) handle_(item);
      } catch (...) {
        std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
        waiting_.clear();
        changed_.notify_all();
        return;
      }
    }
  }

  const std::size_t itemsPerBatch_;
  std::function<void(Item&)> handle_;
  Batch filling_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Batch> waiting_;  // guarded by mutex_
  bool closed_ = false;         // guarded by mutex_
  std::exception_ptr failure_;  // guarded by mutex_
  std::thread worker_;          // last: started once the rest is made
};

}  // namespace coword
