#include "corpus/word_file.h"

#include <memory>

#include "base/console.h"
#include "base/disk.h"
#include "base/utf8_text.h"
#include "corpus/case_insensitive_name.h"
#include "corpus/line_end_conversion.h"
#include "corpus/line_preparation.h"
#include "corpus/text_blocks.h"
#include "table/dbf_format.h"
#include "table/store_failures.h"
#include "table/text_transfer.h"

namespace coword {
namespace {

// Cuts the converted bytes into lines at CR LF; a lone CR or LF is a byte of
// the line. Only the first `width` bytes of a line are kept (with the byte
// order mark of the first line, which is left out only as the line ends), but
// every byte counts towards whether the line is UTF-8.
class WordFileLines {
 public:
  WordFileLines(std::size_t width, const std::function<bool(const WordFileLine&)>& take)
      : width_(width + kByteOrderMarkRoom), take_(take) {}

  // False once the taker wants no more lines.
  bool feed(std::string_view bytes) {
    for (const char c : bytes) {
      if (pendingCarriageReturn_ && c == '\n') {
        pendingCarriageReturn_ = false;
        if (!endLine()) return false;
        continue;
      }
      if (pendingCarriageReturn_) keep('\r');
      pendingCarriageReturn_ = c == '\r';
      if (!pendingCarriageReturn_) keep(c);
    }
    return true;
  }

  void finish() {
    if (pendingCarriageReturn_) keep('\r');
    if (lineLength_ > 0) endLine();
  }

 private:
  void keep(char c) {
    if (line_.size() < width_) line_.push_back(c);
    utf8_.add(static_cast<unsigned char>(c));
    ++lineLength_;
  }

  bool endLine() {
    std::string_view start = line_;
    if (firstLine_) start = withoutByteOrderMark(start);
    start = start.substr(0, width_ - kByteOrderMarkRoom);
    const bool utf8 = utf8_.wellFormed();
    if (utf8) start = start.substr(0, endOfWholeCharacters(start));
    const bool more = take_({start, utf8});
    line_.clear();
    lineLength_ = 0;
    utf8_.reset();
    firstLine_ = false;
    return more;
  }

  static constexpr std::size_t kByteOrderMarkRoom = 3;

  std::size_t width_;
  const std::function<bool(const WordFileLine&)>& take_;
  std::string line_;
  std::size_t lineLength_ = 0;
  Utf8Check utf8_;
  bool firstLine_ = true;
  bool pendingCarriageReturn_ = false;
};

// Reads the file front to back; a read that fails raises "Read error" (retry
// allowed) as the import does.
TextBlocks::Source fileSource(std::shared_ptr<File> file, std::string path) {
  return [file, path, offset = std::uint64_t{0}, tries = 0](char* data,
                                                           std::size_t size) mutable {
    for (;;) {
      const std::int64_t got = file->readAt(offset, data, size);
      if (got >= 0) {
        offset += static_cast<std::uint64_t>(got);
        return got;
      }
      raiseRecordReadError({path, static_cast<int>(-got), tries++});
    }
  };
}

}  // namespace

bool readWordFileLines(const std::string& wordFileName, std::size_t width,
                       const std::function<bool(const WordFileLine& line)>& take) {
  const std::string name = existingFileName(wordFileName);
  std::shared_ptr<File> file = openImportFile(name);
  if (!file) return false;
  TextBlocks blocks(fileSource(file, withExtension(name, ".txt")));
  WordFileLines lines(width, take);
  std::string converted;
  // The converted text's last byte is held back until it is known whether it
  // ends the file: a final 0x1A is no data.
  for (;;) {
    console().poll();
    const char* data = nullptr;
    const std::size_t size = blocks.next(data);
    appendConvertedBlock(data, size, converted);
    const bool last = size < kLineEndBlockSize;
    if (last && !converted.empty() && converted.back() == dbf::kEndOfFile) converted.pop_back();
    const std::size_t ready = last || converted.empty() ? converted.size() : converted.size() - 1;
    if (!lines.feed(std::string_view(converted).substr(0, ready))) return true;
    converted.erase(0, ready);
    if (last) break;
  }
  lines.finish();
  return true;
}

}  // namespace coword
