#include "corpus/line_end_conversion.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <memory>
#include <vector>

#include "base/console.h"
#include "base/disk.h"
#include "base/failure.h"
#include "corpus/case_insensitive_name.h"
#include "corpus/document_files.h"
#include "corpus/text_blocks.h"

namespace coword {
namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';

// The failures of the conversion (BASE: the plain file functions), each
// naming the file and allowing Retry and Default. Returns true for Retry.
bool retryAfter(int genericCode, int subsystemCode, const std::string& fileName, int error,
                int tries) {
  Failure failure = makeFailure(genericCode, "BASE", subsystemCode);
  failure.fileName = fileName;
  setSystemError(failure, error);
  failure.canRetry = failure.canDefault = true;
  failure.tries = tries;
  return raiseFailureOrStop(failure).decision == Decision::Retry;
}

void raiseCopyWriteError(const std::string& copyName, int error) {
  disk().remove(copyName);
  Failure failure = makeFailure(kWriteError, "BASE", 1011);
  failure.fileName = copyName;
  setSystemError(failure, error);
  failure.canDefault = true;
  raiseFailureOrStop(failure);
}

// The document, or null when there is none (reported as missing) or the user
// let an unreadable one go as empty (a directory, a FIFO, a device, a file
// without read permission: "Open error" naming it).
std::unique_ptr<File> openDocument(const std::string& documentName, std::int64_t documentNumber) {
  for (int tries = 0;; ++tries) {
    int error = 0;
    std::unique_ptr<File> document = disk().open(documentName, OpenMode::Read, error);
    if (document) return document;
    if (error == ENOENT) {
      reportMissingDocument(documentFileName(documentNumber));
      return nullptr;
    }
    if (!retryAfter(kOpenError, 1001, documentName, error, tries)) return nullptr;
  }
}

// The converted copy made anew, or null when it cannot be ("Create error"
// naming it) and the user lets the document go as empty.
std::unique_ptr<File> createCopy(const std::string& copyName) {
  for (int tries = 0;; ++tries) {
    int error = 0;
    std::unique_ptr<File> copy = disk().open(copyName, OpenMode::CreateWrite, error);
    if (copy) return copy;
    if (!retryAfter(kCreateError, 1004, copyName, error, tries)) return nullptr;
  }
}

}  // namespace

void appendConvertedBlock(const char* data, std::size_t size, std::string& out) {
  assert(size <= kLineEndBlockSize);
  // The block is padded with blanks to 512 bytes before the replacements.
  char block[kLineEndBlockSize];
  std::fill(std::copy(data, data + size, block), block + kLineEndBlockSize, ' ');

  const std::size_t start = out.size();
  bool pendingCR = false;  // a CR written that may pair with the next CR
  auto put = [&](char c) {
    if (c == CR && pendingCR) {
      pendingCR = false;  // CR CR became one CR; a third CR starts a new pair
      return;
    }
    pendingCR = c == CR;
    out.push_back(c);
  };
  for (char c : block) {
    if (c == LF) put(CR);
    put(c);
  }
  if (size < kLineEndBlockSize) {
    std::size_t end = out.size();
    while (end > start && out[end - 1] == ' ') --end;
    out.resize(end);
  }
}

std::string convertedLineEnds(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8 + kLineEndBlockSize);
  std::size_t offset = 0;
  TextBlocks blocks([&](char* data, std::size_t size) {
    const std::size_t n = std::min(size, bytes.size() - offset);
    std::copy_n(bytes.data() + offset, n, data);
    offset += n;
    return static_cast<std::int64_t>(n);
  });
  for (;;) {
    const char* data = nullptr;
    const std::size_t size = blocks.next(data);
    appendConvertedBlock(data, size, out);
    if (size < kLineEndBlockSize) return out;
  }
}

bool convertLineEnds(std::int64_t documentNumber) {
  InputFileNames names;
  return convertLineEnds(documentNumber, names);
}

bool convertLineEnds(std::int64_t documentNumber, InputFileNames& names) {
  const std::string documentName = names.existing(documentFileName(documentNumber));
  std::unique_ptr<File> document = openDocument(documentName, documentNumber);
  const std::string copyName = convertedCopyName(documentNumber);
  std::unique_ptr<File> copyFile = createCopy(copyName);
  if (!copyFile) return false;
  SequentialWriter copy(std::move(copyFile));

  auto reader = std::make_shared<SequentialReader>(std::move(document));
  TextBlocks blocks([reader](char* data, std::size_t size) { return reader->read(data, size); });
  std::string converted;
  for (;;) {
    console().poll();
    const char* data = nullptr;
    const std::size_t size = blocks.next(data);
    converted.clear();
    appendConvertedBlock(data, size, converted);
    copy.write(converted);
    if (size < kLineEndBlockSize || copy.error() != 0) break;
  }
  if (const int writeError = copy.flush(); writeError != 0) {
    raiseCopyWriteError(copyName, writeError);
    return false;
  }
  return true;
}

}  // namespace coword
