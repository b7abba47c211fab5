// The documents written on a thread of their own: each text<k>.txt made and
// its row added to the documents table, then its text handed to the term
// counting, in the order given, while the next records are read. Creating
// some hundred thousand files is mostly the kernel's work, which then stands
// beside the reading instead of after each record.
//
// The first file that cannot be written stops the writing: what comes after
// it is dropped, and failed() and failure() tell the caller, who stops
// handing documents over.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "base/disk.h"
#include "prepare/background_term_counting.h"
#include "prepare/batch_worker.h"

namespace coword {

struct DocumentToWrite {
  std::string name;  // text<k>.txt, as messages name it
  std::string path;  // where it is written
  std::string text;
  std::string tableRow;
  std::vector<std::string> keywords;
};

class BackgroundDocumentWriting {
 public:
  // The rows go to `table`, the texts on to `counting`: both are the
  // writing's alone until finish().
  BackgroundDocumentWriting(SequentialWriter& table, BackgroundTermCounting& counting);

  void add(DocumentToWrite&& document) { worker_.add(std::move(document)); }
  bool failed() const { return failed_.load(std::memory_order_acquire); }
  // "cannot write <name>: <reason>" for the first file that failed.
  std::string failure() const;
  // Waits until every document handed over is written.
  void finish() { worker_.finish(); }

 private:
  void write(DocumentToWrite& document);

  SequentialWriter& table_;
  BackgroundTermCounting& counting_;
  std::atomic<bool> failed_{false};
  mutable std::mutex failureMutex_;
  std::string failure_;  // guarded by failureMutex_
  BatchWorker<DocumentToWrite> worker_;  // last: its thread uses the rest
};

}  // namespace coword
