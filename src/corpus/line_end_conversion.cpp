#include "corpus/line_end_conversion.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <vector>

#include "corpus/case_insensitive_name.h"
#include "corpus/document_files.h"
#include "corpus/text_blocks.h"
#include "driver/console.h"
#include "driver/failure.h"
#include "table/disk.h"

namespace coword {
namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';

void raiseCopyWriteError(const std::string& copyName, int error) {
  disk().remove(copyName);
  Failure failure = makeFailure(kWriteError, "BASE", 1011);
  failure.fileName = copyName;
  failure.systemCode = dosErrorCode(error);
  failure.canDefault = true;
  raiseFailureOrStop(failure);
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

void convertLineEnds(std::int64_t documentNumber) {
  InputFileNames names;
  convertLineEnds(documentNumber, names);
}

void convertLineEnds(std::int64_t documentNumber, InputFileNames& names) {
  const std::string documentName = names.existing(documentFileName(documentNumber));
  int error = 0;
  std::unique_ptr<File> document = disk().open(documentName, OpenMode::Read, error);
  if (!document) reportMissingDocument(documentFileName(documentNumber));
  const std::string copyName = convertedCopyName(documentNumber);
  SequentialWriter copy(disk().open(copyName, OpenMode::CreateWrite, error));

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
  if (const int writeError = copy.flush(); writeError != 0) raiseCopyWriteError(copyName, writeError);
}

}  // namespace coword
