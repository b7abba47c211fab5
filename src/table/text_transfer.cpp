#include "table/text_transfer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "base/disk.h"
#include "table/dbf_format.h"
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

// Turns a byte stream into records: every CR LF ends a line, and each line
// gives one record of its first `width` bytes, padded with blanks. Records
// are handed to the table in blocks.
class LineCutter {
 public:
  LineCutter(Table& table, const ImportedRecordPreparation& prepare, LongLines longLines)
      : table_(table),
        prepare_(prepare),
        longLines_(longLines),
        width_(table.recordLength() - 1),
        perBlock_(std::max<std::size_t>(1, kBlockBytes / table.recordLength())),
        block_(keptRecordBlock().atLeast(perBlock_ * table.recordLength())) {}

  void feed(const char* bytes, std::size_t size) {
    for (std::size_t at = 0; at < size; ++at) {
      const char c = bytes[at];
      if (c == '\n' && pendingCarriageReturn_) {
        pendingCarriageReturn_ = false;
        endLine();
        continue;
      }
      if (pendingCarriageReturn_) take('\r');
      pendingCarriageReturn_ = c == '\r';
      if (!pendingCarriageReturn_) take(c);
    }
  }

  // The end of the stream: a last line without CR LF is a line too.
  void finish() {
    if (pendingCarriageReturn_) take('\r');
    if (lineLength_ > 0) endLine();
    if (count_ > 0) table_.appendRecords(block_, count_);
  }

 private:
  void take(char c) {
    if (lineLength_ == width_ && longLines_ == LongLines::Continue) continueLine();
    if (lineLength_ < width_) record()[1 + lineLength_] = c;
    ++lineLength_;
  }

  // The record is full and the line goes on: the record ends after its last
  // blank (where it is full when it has none), and the bytes after that blank
  // begin the next record.
  void continueLine() {
    const char* text = record() + 1;
    const char* blank = static_cast<const char*>(::memrchr(text, ' ', width_));
    const std::size_t piece = blank != nullptr ? static_cast<std::size_t>(blank - text) + 1 : width_;
    carried_.assign(text + piece, text + width_);
    lineLength_ = piece;
    endLine();
    std::copy(carried_.begin(), carried_.end(), record() + 1);
    lineLength_ = carried_.size();
  }

  char* record() { return block_ + count_ * table_.recordLength(); }

  // The line's bytes are in place: the deletion mark and the blanks after
  // them complete the record. Only these bytes are set, once: a line field is
  // mostly blanks, and filling whole records of the block costs more than the
  // rest of the import.
  void endLine() {
    char* bytes = record();
    const std::size_t used = std::min(lineLength_, width_);
    bytes[0] = ' ';
    std::memset(bytes + 1 + used, ' ', width_ - used);
    if (prepare_) prepare_(bytes);
    lineLength_ = 0;
    if (++count_ == perBlock_) {
      table_.appendRecords(block_, count_);
      count_ = 0;
    }
  }

  Table& table_;
  const ImportedRecordPreparation& prepare_;
  LongLines longLines_;
  std::size_t width_;
  std::size_t perBlock_;
  char* block_;  // only its complete records are handed on
  std::size_t count_ = 0;       // complete records in the block
  std::size_t lineLength_ = 0;  // bytes of the current line so far
  bool pendingCarriageReturn_ = false;
  std::string carried_;  // the start of a continued line's next record
};

// Reads the file front to back into the cutter. A 0x1A that is the file's
// last byte is no data: the last byte of every block is held back until it is
// known whether more follows. A read that comes back short has met the
// file's end (File::readAt), so no further read is made to learn it.
void readLines(File& file, const std::string& path, LineCutter& cutter) {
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
    cutter.feed(block, size - 1);
    block[0] = block[size - 1];
    held = 1;
    if (static_cast<std::size_t>(got) < kBlockBytes) break;
  }
  if (held == 1 && block[0] != dbf::kEndOfFile) cutter.feed(block, 1);
  cutter.finish();
}

// Appends one field's delimited text to the line.
void appendFieldText(const Field& field, const char* bytes, std::string& line) {
  std::string_view text(bytes, static_cast<std::size_t>(field.width));
  if (!field.isNumeric()) {
    std::size_t end = text.find_last_not_of(' ');
    line += '"';
    if (end != std::string_view::npos) line.append(text.substr(0, end + 1));
    line += '"';
    return;
  }
  std::size_t start = text.find_first_not_of(' ');
  if (start != std::string_view::npos) {
    line.append(text.substr(start));
    return;
  }
  line += '0';
  if (field.decimals > 0) {
    line += '.';
    line.append(static_cast<std::size_t>(field.decimals), '0');
  }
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
  importFixedWidth(areas, fileName, prepare, LongLines::Cut);
}

void importFixedWidth(WorkAreas& areas, const std::string& fileName,
                      const ImportedRecordPreparation& prepare, LongLines longLines) {
  Table* table = areas.table();
  if (!table) {
    raiseWorkareaNotInUse("importFixedWidth");
    return;
  }
  const std::string path = withExtension(fileName, ".txt");
  std::unique_ptr<File> source = openImportSource(path);
  if (!source) return;
  LineCutter cutter(*table, prepare, longLines);
  readLines(*source, path, cutter);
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
    std::string line;
    bool wroteLine = false;
    while (const char* record = scanner.next()) {
      if (record[0] == dbf::kDeletedMark) continue;
      line.clear();
      const bool anyKept = !kept.empty() && kept.anyInRecord(scanner.recordNumber());
      const std::vector<Field>& fields = table->fields();
      for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        const Number* value = anyKept ? kept.find(scanner.recordNumber(), i) : nullptr;
        if (value != nullptr) {
          line += keptValueText(*value, fields[i].decimals);
        } else {
          appendFieldText(fields[i], record + fields[i].offset, line);
        }
      }
      line += "\r\n";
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
  const ImportedRecordPreparation none;
  LineCutter cutter(*table, none, LongLines::Cut);
  cutter.feed(text.data(), text.size());
  cutter.finish();
}

}  // namespace coword
