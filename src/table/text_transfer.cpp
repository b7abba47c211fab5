#include "table/text_transfer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "base/disk.h"
#include "table/dbf_format.h"
#include "table/delimited_lines.h"
#include "table/record_scanner.h"
#include "table/store_failures.h"

namespace coword {
namespace {

constexpr std::size_t kBlockBytes = 1 << 20;

std::unique_ptr<File> openImportSource(const std::string& path) {
  for (int tries = 0;; ++tries) {
    int error = 0;
    std::unique_ptr<File> file = disk().open(path, OpenMode::Read, error);
    if (file) return file;
    Failure failure = makeFailure(kOpenError, "SDF", 1001);
    failure.fileName = path;
    setSystemError(failure, error);
    failure.canRetry = failure.canDefault = true;
    failure.tries = tries;
    if (raiseFailureOrStop(failure).decision != Decision::Retry) return nullptr;
  }
}

// A block of at least `bytes`, kept from one import to the next: the line
// tables import one small file per document, and a fresh megabyte for each
// costs more in page faults and clearing than the import itself.
class KeptBlock {
 public:
  char* atLeast(std::size_t bytes) {
    if (bytes > size_) {
      bytes_ = std::make_unique_for_overwrite<char[]>(bytes);
      size_ = bytes;
    }
    return bytes_.get();
  }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
};

KeptBlock& keptReadBlock() {
  static KeptBlock block;
  return block;
}

KeptBlock& keptRecordBlock() {
  static KeptBlock block;
  return block;
}

// Turns a byte stream into whole lines: every CR LF ends a line, and a lone
// CR or LF is a byte of the line. A line is held whole, so the memory it
// takes follows the longest line.
class LineSplitter {
 public:
  using Visit = std::function<void(std::string_view line)>;
  explicit LineSplitter(const Visit& visit) : visit_(visit) {}

  void feed(const char* bytes, std::size_t size) {
    std::size_t at = 0;
    if (pendingCarriageReturn_ && size > 0) {
      pendingCarriageReturn_ = false;
      if (bytes[0] == '\n') {
        endLine();
        at = 1;
      } else {
        line_ += '\r';
      }
    }
    while (at < size) {
      const auto* found = static_cast<const char*>(std::memchr(bytes + at, '\r', size - at));
      if (found == nullptr) {
        line_.append(bytes + at, size - at);
        return;
      }
      const auto cr = static_cast<std::size_t>(found - bytes);
      line_.append(bytes + at, cr - at);
      at = cr + 1;
      if (at == size) {
        pendingCarriageReturn_ = true;
      } else if (bytes[at] == '\n') {
        endLine();
        ++at;
      } else {
        line_ += '\r';
      }
    }
  }

  // The end of the stream: a last line without CR LF is a line too.
  void finish() {
    if (pendingCarriageReturn_) line_ += '\r';
    pendingCarriageReturn_ = false;
    if (!line_.empty()) endLine();
  }

 private:
  void endLine() {
    visit_(line_);
    line_.clear();
  }

  const Visit& visit_;
  std::string line_;
  bool pendingCarriageReturn_ = false;
};

// Turns lines into records: each line, rewritten first when the import says
// so, gives one record of its first `width` bytes, padded with blanks, or
// with LongLines::Continue as many records as its pieces. Records are handed
// to the table in blocks.
class RecordCutter {
 public:
  RecordCutter(Table& table, const LineImport& import)
      : table_(table),
        import_(import),
        width_(table.recordLength() - 1),
        perBlock_(std::max<std::size_t>(1, kBlockBytes / table.recordLength())),
        block_(keptRecordBlock().atLeast(perBlock_ * table.recordLength())) {}

  void add(std::string_view line) {
    if (import_.rewrite) line = import_.rewrite(line);
    if (import_.longLines == LongLines::Cut || line.size() <= width_) {
      addRecord(line.substr(0, std::min(line.size(), width_)));
      return;
    }
    ++continuedLines_;
    while (line.size() > width_) {
      const std::size_t piece = pieceLength(line);
      addRecord(line.substr(0, piece));
      line.remove_prefix(piece);
    }
    addRecord(line);
  }

  // The records in the block go to the table.
  void flush() {
    if (count_ > 0) table_.appendRecords(block_, count_);
    count_ = 0;
  }

  std::size_t continuedLines() const { return continuedLines_; }

 private:
  // A line longer than the record: the record ends after the last blank among
  // its width of the line (where it is full when there is none).
  std::size_t pieceLength(std::string_view line) const {
    const void* blank = ::memrchr(line.data(), ' ', width_);
    return blank != nullptr ? static_cast<std::size_t>(static_cast<const char*>(blank) - line.data()) + 1
                            : width_;
  }

  // Only the record's bytes are set, once: a line field is mostly blanks, and
  // filling whole records of the block costs more than the rest of the import.
  void addRecord(std::string_view text) {
    char* bytes = block_ + count_ * table_.recordLength();
    bytes[0] = ' ';
    std::memcpy(bytes + 1, text.data(), text.size());
    std::memset(bytes + 1 + text.size(), ' ', width_ - text.size());
    if (import_.prepare) import_.prepare(bytes);
    if (++count_ == perBlock_) flush();
  }

  Table& table_;
  const LineImport& import_;
  std::size_t width_;
  std::size_t perBlock_;
  char* block_;  // only its complete records are handed on
  std::size_t count_ = 0;  // complete records in the block
  std::size_t continuedLines_ = 0;
};

// Reads the file front to back into the splitter. A 0x1A that is the file's
// last byte is no data: the last byte of every block is held back until it is
// known whether more follows. A read that comes back short has met the
// file's end (File::readAt), so no further read is made to learn it.
void readLines(File& file, const std::string& path, LineSplitter& lines) {
  char* block = keptReadBlock().atLeast(kBlockBytes + 1);
  std::size_t held = 0;  // 0 or 1 byte carried at block[0]
  std::uint64_t offset = 0;
  for (int tries = 0;;) {
    std::int64_t got = file.readAt(offset, block + held, kBlockBytes);
    if (got < 0) {
      raiseRecordReadError({path, static_cast<int>(-got), tries++});
      continue;
    }
    if (got == 0) break;
    offset += static_cast<std::uint64_t>(got);
    std::size_t size = held + static_cast<std::size_t>(got);
    lines.feed(block, size - 1);
    block[0] = block[size - 1];
    held = 1;
    if (static_cast<std::size_t>(got) < kBlockBytes) break;
  }
  if (held == 1 && block[0] != dbf::kEndOfFile) lines.feed(block, 1);
  lines.finish();
}

std::unique_ptr<File> createExportFile(const std::string& path) {
  for (int tries = 0;; ++tries) {
    int error = 0;
    std::unique_ptr<File> file = disk().open(path, OpenMode::CreateWrite, error);
    if (file) return file;
    if (raiseCreateError({path, error, tries}, "DELIM", 1004).decision != Decision::Retry) {
      return nullptr;
    }
  }
}

void raiseExportWriteError(const std::string& path, int error) {
  Failure failure = makeFailure(kWriteError, "DELIM", 1011);
  failure.fileName = path;
  setSystemError(failure, error);
  raiseFailureOrStop(failure);
}

}  // namespace

void importFixedWidth(WorkAreas& areas, const std::string& fileName) {
  importFixedWidth(areas, fileName, ImportedRecordPreparation());
}

void importFixedWidth(WorkAreas& areas, const std::string& fileName,
                      const ImportedRecordPreparation& prepare) {
  importFixedWidth(areas, fileName, LineImport{.prepare = prepare});
}

std::size_t importFixedWidth(WorkAreas& areas, const std::string& fileName,
                             const LineImport& import) {
  Table* table = areas.table();
  if (!table) {
    raiseWorkareaNotInUse("importFixedWidth");
    return 0;
  }
  const std::string path = withExtension(fileName, ".txt");
  std::unique_ptr<File> source = openImportSource(path);
  if (!source) return 0;
  RecordCutter records(*table, import);
  const LineSplitter::Visit add = [&records](std::string_view line) { records.add(line); };
  LineSplitter lines(add);
  readLines(*source, path, lines);
  records.flush();
  return records.continuedLines();
}

bool forEachImportedLine(const std::string& fileName,
                         const std::function<void(std::string_view line)>& visit) {
  const std::string path = withExtension(fileName, ".txt");
  std::unique_ptr<File> source = openImportSource(path);
  if (!source) return false;
  LineSplitter lines(visit);
  readLines(*source, path, lines);
  return true;
}

void exportDelimited(WorkAreas& areas, const std::string& fileName, EndMark endMark,
                     const OverflowedCells& kept) {
  Table* table = areas.table();
  if (!table) {
    raiseWorkareaNotInUse("exportDelimited");
    return;
  }
  const std::string path = withExtension(fileName, ".txt");
  std::unique_ptr<File> file = createExportFile(path);
  if (file) {
    SequentialWriter out(std::move(file));
    RecordScanner scanner(*table);
    const DelimitedLines lines(table->fields());
    std::string line;
    bool wroteLine = false;
    while (const char* record = scanner.next()) {
      if (record[0] == dbf::kDeletedMark) continue;
      lines.lineOf(record, scanner.recordNumber(), kept, line);
      out.write(line);
      wroteLine = true;
      if (out.error() != 0) break;
    }
    if (wroteLine && endMark == EndMark::Write) out.write(&dbf::kEndOfFile, 1);
    if (int error = out.flush(); error != 0) raiseExportWriteError(path, error);
  }
  table->goTo(0);
}

std::unique_ptr<File> openImportFile(const std::string& fileName) {
  return openImportSource(withExtension(fileName, ".txt"));
}

std::optional<std::string> readImportSource(const std::string& fileName) {
  const std::string path = withExtension(fileName, ".txt");
  std::unique_ptr<File> source = openImportSource(path);
  if (!source) return std::nullopt;
  std::string text;
  std::vector<char> block(kBlockBytes);
  std::uint64_t offset = 0;
  for (int tries = 0;;) {
    const std::int64_t got = source->readAt(offset, block.data(), block.size());
    if (got < 0) {
      raiseRecordReadError({path, static_cast<int>(-got), tries++});
      continue;
    }
    if (got == 0) return text;
    text.append(block.data(), static_cast<std::size_t>(got));
    offset += static_cast<std::uint64_t>(got);
  }
}

void importFixedWidthText(WorkAreas& areas, std::string_view text) {
  Table* table = areas.table();
  if (!table) {
    raiseWorkareaNotInUse("importFixedWidth");
    return;
  }
  if (!text.empty() && text.back() == dbf::kEndOfFile) text.remove_suffix(1);
  const LineImport plain;
  RecordCutter records(*table, plain);
  const LineSplitter::Visit add = [&records](std::string_view line) { records.add(line); };
  LineSplitter lines(add);
  lines.feed(text.data(), text.size());
  lines.finish();
  records.flush();
}

}  // namespace coword
