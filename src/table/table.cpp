#include "table/table.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>

#include "table/dbf_format.h"
#include "table/store_failures.h"

namespace coword {
namespace {

bool sameDate(const dbf::Date& a, const dbf::Date& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Records move through memory in blocks of about this many bytes when a table
// is packed or rewritten whole.
constexpr std::size_t kBlockBytes = 1 << 20;
// Records visited one at a time are read, and records appended one at a time
// are written, in blocks of about this many bytes: one system call for many
// records where a structure table or the word list is walked or built.
constexpr std::size_t kRecordBlockBytes = 1 << 16;

std::vector<Field> fieldsFrom(std::vector<FieldSpec> specs) {
  std::vector<Field> fields;
  fields.reserve(specs.size());
  for (FieldSpec& spec : specs) {
    assert(spec.width >= 0 && spec.decimals >= 0);
    assert(spec.type == FieldType::Character || (spec.width <= 255 && spec.decimals <= 255));
    fields.push_back({std::move(spec.name), spec.type, spec.width, spec.decimals, 0});
  }
  return fields;
}

// Writes a new table's header, descriptors, terminator and end mark; returns
// 0 or the errno of the failed write.
int writeNewFile(File& file, const std::vector<Field>& fields, dbf::Date date) {
  std::vector<std::uint8_t> bytes = dbf::encodePrefix(fields, date, 0);
  bytes.push_back(static_cast<std::uint8_t>(dbf::kEndOfFile));
  std::int64_t written = file.writeAt(0, bytes.data(), bytes.size());
  if (written < 0) return static_cast<int>(-written);
  if (static_cast<std::size_t>(written) < bytes.size()) return ENOSPC;
  // The file was created empty or cut to nothing when it was opened, so its
  // length is right without a cut.
  return 0;
}

struct OpenAttempt {
  std::unique_ptr<File> file;
  dbf::Layout layout;
  std::uint32_t recordCount = 0;
  int errnoValue = 0;
  enum class Trouble { None, Open, Header, Corrupt } trouble = Trouble::None;
};

// What the first read of a table asks for: the header, and the descriptors
// of up to 126 fields.
constexpr std::size_t kFirstHeaderRead = 4096;

OpenAttempt attemptOpen(const std::string& path, TableAccess access) {
  OpenAttempt attempt;
  const OpenMode mode =
      access == TableAccess::Exclusive ? OpenMode::ReadWriteExclusive : OpenMode::Read;
  attempt.file = disk().open(path, mode, attempt.errnoValue);
  if (!attempt.file) {
    attempt.trouble = OpenAttempt::Trouble::Open;
    return attempt;
  }
  // One read takes the header and the descriptors of up to a hundred fields;
  // only a wider table's descriptors need a second.
  std::vector<std::uint8_t> prefix(kFirstHeaderRead);
  std::int64_t got = attempt.file->readAt(0, prefix.data(), prefix.size());
  if (got < static_cast<std::int64_t>(dbf::kHeaderSize)) {
    attempt.errnoValue = got < 0 ? static_cast<int>(-got) : 0;
    attempt.trouble = OpenAttempt::Trouble::Header;
    return attempt;
  }
  // The descriptors are read no further than the file and the header length go.
  const std::size_t claimed =
      std::max<std::size_t>(dbf::claimedHeaderLength(prefix.data()), dbf::kHeaderSize);
  if (claimed > static_cast<std::size_t>(got) && got == static_cast<std::int64_t>(prefix.size())) {
    std::uint8_t header[dbf::kHeaderSize];
    std::memcpy(header, prefix.data(), sizeof header);
    prefix.resize(claimed);
    got = attempt.file->readAt(0, prefix.data(), prefix.size());
    if (got >= 0) std::memcpy(prefix.data(), header, sizeof header);
  }
  std::int64_t size = attempt.file->size();
  if (got < 0 || size < 0) {
    attempt.errnoValue = static_cast<int>(got < 0 ? -got : -size);
    attempt.trouble = OpenAttempt::Trouble::Header;
    return attempt;
  }
  prefix.resize(std::max<std::size_t>(std::min<std::size_t>(static_cast<std::size_t>(got), claimed),
                                      dbf::kHeaderSize));
  if (dbf::decodeLayout(prefix.data(), prefix.size(), attempt.layout) != dbf::Damage::None ||
      static_cast<std::uint64_t>(size) < attempt.layout.headerLength) {
    attempt.trouble = OpenAttempt::Trouble::Corrupt;
    return attempt;
  }
  // The count comes from the size: a stale header count and the end mark do no harm.
  std::uint64_t recordBytes = static_cast<std::uint64_t>(size) - attempt.layout.headerLength;
  // A record of the deletion mark alone (a table without fields) is as long
  // as the end mark, which must then not be taken for a record.
  char last = 0;
  if (attempt.layout.recordLength == 1 && recordBytes > 0 &&
      attempt.file->readAt(static_cast<std::uint64_t>(size) - 1, &last, 1) == 1 &&
      last == dbf::kEndOfFile) {
    --recordBytes;
  }
  std::uint64_t count = recordBytes / attempt.layout.recordLength;
  attempt.recordCount = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, UINT32_MAX - 1));
  return attempt;
}

}  // namespace

std::unique_ptr<Table> Table::create(const std::string& path, std::vector<FieldSpec> specs) {
  std::vector<Field> fields = fieldsFrom(std::move(specs));
  for (int tries = 0; fields.size() > dbf::kMaxFields; ++tries) {
    if (raiseCreateError({path, 0, tries}).decision != Decision::Retry) return nullptr;
  }
  std::size_t recordLength = dbf::layOut(fields);
  if (recordLength > dbf::kMaxRecordLength) return nullptr;
  for (int tries = 0;; ++tries) {
    int error = 0;
    std::unique_ptr<File> file = disk().open(path, OpenMode::CreateExclusive, error);
    if (file) {
      const dbf::Date date = dbf::today();
      error = writeNewFile(*file, fields, date);
      if (error == 0) {
        std::uint32_t headerLength = static_cast<std::uint32_t>(dbf::headerLength(fields.size()));
        std::unique_ptr<Table> table(new Table(std::move(file), path, std::move(fields),
                                               headerLength,
                                               static_cast<std::uint32_t>(recordLength), 0));
        table->headerDate_ = date;
        table->headerCurrent_ = true;
        return table;
      }
      // A half-written file is no table: nothing of it stays.
      file.reset();
      disk().remove(path);
    }
    if (raiseCreateError({path, error, tries}).decision != Decision::Retry) return nullptr;
  }
}

std::unique_ptr<Table> Table::open(const std::string& path, TableAccess access) {
  for (int tries = 0;; ++tries) {
    OpenAttempt attempt = attemptOpen(path, access);
    FileTrouble trouble{path, attempt.errnoValue, tries};
    FailureAnswer answer;
    switch (attempt.trouble) {
      case OpenAttempt::Trouble::None:
        return std::unique_ptr<Table>(new Table(
            std::move(attempt.file), path, std::move(attempt.layout.fields),
            attempt.layout.headerLength, attempt.layout.recordLength, attempt.recordCount));
      case OpenAttempt::Trouble::Open:
        answer = raiseTableOpenError(trouble, access == TableAccess::Exclusive);
        break;
      case OpenAttempt::Trouble::Header:
        attempt.file.reset();
        answer = raiseHeaderReadError(trouble);
        break;
      case OpenAttempt::Trouble::Corrupt:
        attempt.file.reset();
        answer = raiseCorruption(trouble);
        break;
    }
    if (answer.decision != Decision::Retry) return nullptr;
  }
}

Table::Table(std::unique_ptr<File> file, std::string path, std::vector<Field> fields,
             std::uint32_t headerLength, std::uint32_t recordLength, std::uint32_t recordCount)
    : file_(std::move(file)),
      path_(std::move(path)),
      fields_(std::move(fields)),
      headerLength_(headerLength),
      recordLength_(recordLength),
      recordCount_(recordCount),
      recordsInFile_(recordCount),
      record_(recordLength + 1, ' '),
      blank_(recordLength + 1, ' ') {
  // One byte past the record: the end mark that goes with a new last record.
  record_.back() = blank_.back() = dbf::kEndOfFile;
  for (int i = 0; i < fieldCount(); ++i) fieldIndex_.emplace(fields_[i].name, i);
}

Table::~Table() { finish(false); }

void Table::flush() {
  if (!file_) return;
  writeBack();
  syncHeader();
}

void Table::close() { finish(true); }

void Table::finish(bool raise) {
  if (!file_) return;
  if (raise) {
    flush();
  } else {
    // Quietly: a failing write is given up rather than raised, and the header
    // names only the records whose bytes are in the file.
    quiet_ = true;
    writeBack();
    syncHeader();
  }
  file_.reset();
}

int Table::findField(std::string_view name) const {
  auto found = fieldIndex_.find(storedFieldName(name));
  return found == fieldIndex_.end() ? -1 : found->second;
}

void Table::goTo(std::int64_t n) {
  writeBack();
  std::uint32_t target =
      n >= 1 && n <= static_cast<std::int64_t>(recordCount_) ? static_cast<std::uint32_t>(n)
                                                             : recordCount_ + 1;
  if (target != current_) loaded_ = false;
  current_ = target;
  ++moves_;
}

void Table::load() {
  if (loaded_ || atEnd()) return;
  if (!inWindow(current_)) {
    // Read ahead from here, within the records in the file.
    const std::size_t perBlock = std::max<std::size_t>(1, kRecordBlockBytes / recordLength_);
    const std::size_t inFile = current_ <= recordsInFile_ ? recordsInFile_ - current_ + 1 : 1;
    windowCount_ = 0;  // nothing valid until the read succeeded
    window_.resize(std::min(perBlock, inFile) * recordLength_);
    readAt(offsetOf(current_), window_.data(), window_.size());
    windowFirst_ = current_;
    windowCount_ = static_cast<std::uint32_t>(window_.size() / recordLength_);
  }
  std::memcpy(record_.data(), windowRecord(current_), recordLength_);
  loaded_ = true;
}

const char* Table::record() {
  if (atEnd()) return blank_.data();
  load();
  return record_.data();
}

char* Table::mutableRecord() {
  if (atEnd()) {
    scratch_ = blank_;
    return scratch_.data();
  }
  load();
  dirty_ = true;
  return record_.data();
}

void Table::replaceRecord(const char* bytes) {
  if (atEnd()) return;
  std::memcpy(record_.data(), bytes, recordLength_);
  loaded_ = true;
  dirty_ = true;
}

void Table::markDeleted() {
  if (atEnd()) return;
  mutableRecord()[0] = dbf::kDeletedMark;
}

std::string_view Table::text(int field) {
  const Field& f = fields_.at(static_cast<std::size_t>(field));
  return {record() + f.offset, static_cast<std::size_t>(f.width)};
}

Number Table::number(int field) {
  const Field& f = fields_.at(static_cast<std::size_t>(field));
  return fieldToNumber(text(field), f.width, f.decimals);
}

void Table::setText(int field, std::string_view text) {
  if (atEnd()) return;
  putText(mutableRecord(), field, text);
}

bool Table::setNumber(int field, const Number& value) {
  if (atEnd()) return true;
  return putNumber(mutableRecord(), field, value);
}

void Table::putText(char* record, int field, std::string_view text) const {
  const Field& f = fields_.at(static_cast<std::size_t>(field));
  char* out = record + f.offset;
  std::size_t width = static_cast<std::size_t>(f.width);
  std::size_t kept = std::min(text.size(), width);
  std::memcpy(out, text.data(), kept);
  std::memset(out + kept, ' ', width - kept);
}

bool Table::putNumber(char* record, int field, const Number& value) const {
  const Field& f = fields_.at(static_cast<std::size_t>(field));
  return numberToField(value, f.width, f.decimals, record + f.offset);
}

void Table::rewriteEveryRecord(const std::function<void(char* record)>& edit) {
  writeBack();
  const std::size_t perBlock = std::max<std::size_t>(1, kBlockBytes / recordLength_);
  std::vector<char> block;
  for (std::uint32_t first = 1; first <= recordCount_; first += static_cast<std::uint32_t>(perBlock)) {
    const std::size_t count = readRecords(first, perBlock, block);
    for (std::size_t i = 0; i < count; ++i) edit(block.data() + i * recordLength_);
    if (!writeAt(offsetOf(first), block.data(), block.size())) break;
  }
  forgetWindow();
  current_ = recordCount_ + 1;
  loaded_ = false;
  ++moves_;
}

void Table::appendBlank() {
  writeBack();
  ++recordCount_;
  current_ = recordCount_;
  ++moves_;
  record_ = blank_;
  loaded_ = true;
  dirty_ = true;  // written with the next move, like any changed record
}

void Table::appendRecords(const char* records, std::size_t count) {
  if (count == 0) return;
  writeBack();
  assert(recordsInFile_ == recordCount_);
  if (!writeRecordsAndEndMark(offsetOf(recordCount_ + 1), records, count * recordLength_)) return;
  recordCount_ += static_cast<std::uint32_t>(count);
  recordsInFile_ = recordCount_;
  current_ = recordCount_;
  ++moves_;
  std::memcpy(record_.data(), records + (count - 1) * recordLength_, recordLength_);
  loaded_ = true;
  dirty_ = false;
  recordsChanged();
}

std::size_t Table::readRecords(std::uint32_t first, std::size_t count, std::vector<char>& out) {
  writeBack();
  if (first < 1 || first > recordCount_) {
    out.clear();
    return 0;
  }
  count = std::min<std::size_t>(count, recordCount_ - first + 1);
  out.resize(count * recordLength_);
  readAt(offsetOf(first), out.data(), out.size());
  return count;
}

void Table::pack() {
  writeBack();
  std::size_t perBlock = std::max<std::size_t>(1, kBlockBytes / recordLength_);
  std::vector<char> block;
  std::uint32_t kept = 0;
  for (std::uint32_t first = 1; first <= recordCount_; first += perBlock) {
    std::size_t count = readRecords(first, perBlock, block);
    std::size_t keptBefore = kept;
    std::size_t out = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const char* rec = block.data() + i * recordLength_;
      if (rec[0] == dbf::kDeletedMark) continue;
      if (out != i) std::memmove(block.data() + out * recordLength_, rec, recordLength_);
      ++out;
    }
    kept += static_cast<std::uint32_t>(out);
    // Until the first removed record, every kept record is already in place.
    if (keptBefore + out != first - 1 + count && out > 0) {
      writeAt(offsetOf(static_cast<std::uint32_t>(keptBefore) + 1), block.data(),
              out * recordLength_);
    }
  }
  forgetWindow();
  if (kept != recordCount_) {
    recordCount_ = recordsInFile_ = kept;
    tailStale_ = true;  // the end mark and the length follow the kept records
    recordsChanged();
    syncHeader();
  }
  current_ = 1;
  loaded_ = false;
  ++moves_;
}

void Table::writeBack() {
  if (!dirty_ || !file_) return;
  assert(current_ <= recordCount_);
  // A record new to the file is the last one: the end mark follows it in the
  // same write.
  const bool appended = current_ > recordsInFile_;
  assert(!appended || current_ == recordCount_);
  if (!writeAt(offsetOf(current_), record_.data(), recordLength_ + (appended ? 1 : 0))) return;
  dirty_ = false;
  if (appended) {
    recordsInFile_ = current_;
    recordsChanged();
  } else if (inWindow(current_)) {
    std::memcpy(windowRecord(current_), record_.data(), recordLength_);
  }
}

bool Table::writeRecordsAndEndMark(std::uint64_t offset, const char* records, std::size_t size) {
  const char endMark = dbf::kEndOfFile;
  if (size >= kRecordBlockBytes) {
    // Copying a large block to add one byte costs more than a second write.
    return writeAt(offset, records, size) && writeAt(offset + size, &endMark, 1);
  }
  appendScratch_.assign(records, records + size);
  appendScratch_.push_back(endMark);
  return writeAt(offset, appendScratch_.data(), appendScratch_.size());
}

bool Table::inWindow(std::uint32_t n) const {
  return n >= windowFirst_ && n < windowFirst_ + windowCount_;
}

char* Table::windowRecord(std::uint32_t n) {
  return window_.data() + static_cast<std::size_t>(n - windowFirst_) * recordLength_;
}

void Table::forgetWindow() { windowCount_ = 0; }

bool Table::writeAt(std::uint64_t offset, const void* data, std::size_t size) {
  written_ = true;
  for (int tries = 0;; ++tries) {
    std::int64_t written = file_->writeAt(offset, data, size);
    if (written == static_cast<std::int64_t>(size)) return true;
    // Part of the bytes may have landed past the last record: the end mark and
    // the file's length are put right again when the header is next written.
    tailStale_ = true;
    if (quiet_) return false;
    int error = written < 0 ? static_cast<int>(-written) : ENOSPC;
    raiseRecordWriteError({path_, error, tries});
  }
}

void Table::readAt(std::uint64_t offset, void* data, std::size_t size) {
  for (int tries = 0;; ++tries) {
    std::int64_t got = file_->readAt(offset, data, size);
    if (got == static_cast<std::int64_t>(size)) return;
    int error = got < 0 ? static_cast<int>(-got) : 0;
    raiseRecordReadError({path_, error, tries});
  }
}

// The one place that decides when the header follows the records. New records
// reach the file with the end mark after them, and the count follows as soon
// as they are there, so that a run that ends at any moment between two record
// operations leaves a table other programs read whole. The date, and the end
// mark and file length after a pack or a failed write, follow on flush, on
// close and after a pack that removed records (syncHeader).
void Table::recordsChanged() {
  countChanged_ = true;
  std::uint8_t count[dbf::kRecordCountSize];
  dbf::encodeRecordCount(count, recordsInFile_);
  writeAt(dbf::kRecordCountOffset, count, sizeof count);
}

void Table::syncHeader() {
  if (!file_) return;
  // A table this process created holds the right version, lengths and date
  // already, and its count followed every append: when nothing else is out of
  // line, there is nothing to write.
  const dbf::Date date = dbf::today();
  const bool headerDue = countChanged_ && !(headerCurrent_ && sameDate(date, headerDate_));
  if (!headerDue && !tailStale_) {
    countChanged_ = false;
    return;
  }
  std::uint8_t counts[dbf::kHeaderCountsSize];
  dbf::encodeHeaderCounts(counts, date, recordsInFile_,
                          static_cast<std::uint16_t>(headerLength_),
                          static_cast<std::uint16_t>(recordLength_));
  std::uint64_t end = headerLength_ + static_cast<std::uint64_t>(recordsInFile_) * recordLength_;
  const char endMark = dbf::kEndOfFile;
  if (!writeAt(0, counts, sizeof counts) || !writeAt(end, &endMark, 1)) {
    return cutToHeaderCount();
  }
  for (int tries = 0;; ++tries) {
    int error = file_->truncate(end + 1);
    if (error == 0) break;
    if (quiet_) return;
    raiseRecordWriteError({path_, error, tries});
  }
  headerCurrent_ = true;
  headerDate_ = date;
  countChanged_ = tailStale_ = false;
}

// Closing on a disk that takes no more writes: whatever lies past the records
// the header counts (records it could not be made to count, part of one) is
// cut, so that every reader finds the same records. A cut needs no room. The
// count is read back, since a short write may have changed part of it.
void Table::cutToHeaderCount() {
  std::uint8_t bytes[dbf::kRecordCountSize];
  if (file_->readAt(dbf::kRecordCountOffset, bytes, sizeof bytes) != sizeof bytes) return;
  const std::uint32_t counted = dbf::decodeRecordCount(bytes);
  const std::int64_t size = file_->size();
  if (counted > recordsInFile_ || size < 0) return;
  const std::uint64_t end = offsetOf(counted + 1);
  const std::uint64_t length = static_cast<std::uint64_t>(size);
  forgetWindow();
  if (length > end + 1 || (length == end + 1 && counted != recordsInFile_)) file_->truncate(end);
}

std::vector<FieldSpec> specsOf(const Table& table) {
  std::vector<FieldSpec> specs;
  for (const Field& field : table.fields()) {
    specs.push_back({field.name, field.type, field.width, field.decimals});
  }
  return specs;
}

}  // namespace coword
