#include "prepare/background_document_writing.h"

#include <cerrno>
#include <memory>
#include <utility>

namespace coword {
namespace {

// Documents go over a few hundred at a time, about a megabyte of text.
constexpr std::size_t kDocumentsPerBatch = 512;

// 0, or the errno of a file that could not be made or written whole.
int writeNewFile(const std::string& path, const std::string& text) {
  int error = 0;
  std::unique_ptr<File> file = disk().open(path, OpenMode::CreateWrite, error);
  if (!file) return error;
  const std::int64_t written = file->writeAt(0, text.data(), text.size());
  if (written == static_cast<std::int64_t>(text.size())) return 0;
  return written < 0 ? static_cast<int>(-written) : ENOSPC;
}

}  // namespace

BackgroundDocumentWriting::BackgroundDocumentWriting(SequentialWriter& table, BackgroundTermCounting& counting)
    : table_(table), counting_(counting), worker_(kDocumentsPerBatch, [this](DocumentToWrite& d) { write(d); }) {}

std::string BackgroundDocumentWriting::failure() const {
  std::lock_guard lock(failureMutex_);
  return failure_;
}

void BackgroundDocumentWriting::write(DocumentToWrite& document) {
  if (failed()) return;
  if (const int error = writeNewFile(document.path, document.text)) {
    std::lock_guard lock(failureMutex_);
    failure_ = "cannot write " + document.name + ": " + systemReason(error);
    failed_.store(true, std::memory_order_release);
    return;
  }
  table_.write(document.tableRow);
  counting_.addDocument(std::move(document.text), std::move(document.keywords));
}

}  // namespace coword
