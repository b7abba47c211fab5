#include "corpus/line_end_conversion.h"

#include <cassert>
#include <memory>
#include <vector>

#include "corpus/case_insensitive_name.h"
#include "corpus/document_files.h"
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
  failure.systemError = error;
  failure.canDefault = true;
  raiseFailureOrStop(failure);
}

// Reads whole 512-byte blocks in larger chunks; a block comes back short only
// at the end of the file (or after a read error, which ends the file too).
class BlockReader {
 public:
  explicit BlockReader(std::unique_ptr<File> file) : reader_(std::move(file)) {}

  std::size_t next(const char*& data) {
    if (position_ == filled_) {
      if (ended_) return 0;
      refill();
    }
    const std::size_t size = std::min(kLineEndBlockSize, filled_ - position_);
    data = chunk_.data() + position_;
    position_ += size;
    return size;
  }

 private:
  void refill() {
    const std::int64_t n = reader_.read(chunk_.data(), chunk_.size());
    filled_ = n > 0 ? static_cast<std::size_t>(n) : 0;
    position_ = 0;
    ended_ = filled_ < chunk_.size();
  }

  SequentialReader reader_;
  std::vector<char> chunk_ = std::vector<char>(128 * kLineEndBlockSize);
  std::size_t filled_ = 0;
  std::size_t position_ = 0;
  bool ended_ = false;
};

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
  for (;;) {
    const std::size_t size = std::min(kLineEndBlockSize, bytes.size() - offset);
    appendConvertedBlock(bytes.data() + offset, size, out);
    offset += size;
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

  BlockReader blocks(std::move(document));
  std::string converted;
  for (;;) {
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
