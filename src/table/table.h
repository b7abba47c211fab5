// One open table file: its field layout, its records, a record pointer with
// the current record's bytes, and the moments at which bytes reach the file.
//
// This is the layer for stages that move many records: they address fields by
// position, format a record in place or hand over whole formatted records, and
// read records in large blocks. The work areas (work_areas.h) build the
// by-name, one-value-at-a-time operations on top of it.
//
// When bytes reach the file:
// - a change to the current record (a field, the deletion mark, a new blank
//   record) is written, as one write of the whole record, before the pointer
//   moves, before an append, a block read, a pack, a flush or a close;
// - appended records are written over the old end mark, with a new end mark
//   after them in the same write (a block of 64 KiB or more: in the next
//   write);
// - records rewritten all at once (rewriteEveryRecord) are written a block of
//   about 1 MiB at a time, each block in one write;
// - the header's record count follows at once, as soon as the records it
//   counts are in the file, so that between two operations the file is a
//   whole table;
// - the header's version, date and lengths are written when the table is
//   created; a flush or close after appends writes them again only where they
//   may differ from what it would write (a table opened from disk, a new
//   day), and the end mark and the file's length where a pack or a failed
//   write left them out of line (see syncHeader in table.cpp, the one place
//   that decides this).
//
// Records visited one at a time are read ahead in blocks, which follow every
// change written to the records they hold.
//
// Failures go through raiseFailure: a file that cannot be created or opened,
// a damaged file, a record that cannot be read or written whole. Nothing here
// prints.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/disk.h"
#include "base/number.h"
#include "table/dbf_format.h"
#include "table/field.h"

namespace coword {

// How a table is opened: for this process's exclusive reading and writing
// (every table of the work areas), or for reading only (the source of a copy).
enum class TableAccess { Exclusive, ReadOnly };

class Table {
 public:
  // Creates the file (replacing one of that name) with the fields and no
  // records, for exclusive use. Raises "Create error" (retry, default) when the
  // file cannot be created or has more than 2046 fields; returns null after a
  // default, and without a failure when a record would be longer than 65 535.
  static std::unique_ptr<Table> create(const std::string& path, std::vector<FieldSpec> fields);

  // Opens an existing table. Raises "Open error" (retry, default; for
  // exclusive use system code 32 when another process holds the file or the
  // file may not be written), "Read error" or "Corruption detected" for a
  // damaged file. Returns null after a default. The pointer stands on record 1.
  static std::unique_ptr<Table> open(const std::string& path,
                                     TableAccess access = TableAccess::Exclusive);

  ~Table();  // closes quietly: as close(), but a failure on the way is not raised
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // Writes back the current record and brings header, end mark and length in
  // line with the records; the table stays open.
  void flush();
  // Flushes and closes the file; afterwards the table holds nothing.
  void close();
  bool isOpen() const { return file_ != nullptr; }
  // Bytes were written to the file since it was opened or made.
  bool written() const { return written_; }

  const std::string& path() const { return path_; }
  const std::vector<Field>& fields() const { return fields_; }
  int fieldCount() const { return static_cast<int>(fields_.size()); }
  // The position (from 0) of the field with this name in any case, or -1.
  int findField(std::string_view name) const;
  std::uint32_t headerLength() const { return headerLength_; }
  std::uint32_t recordLength() const { return recordLength_; }
  std::uint32_t recordCount() const { return recordCount_; }

  // The record pointer: 1 to recordCount, or recordCount + 1 at the end.
  std::uint32_t recordNumber() const { return current_; }
  bool atEnd() const { return current_ > recordCount_; }
  // Counts the pointer's moves (goTo, appends, pack), so that a related area
  // can tell whether it still stands where this table's pointer put it.
  std::uint64_t moves() const { return moves_; }
  // To record n; outside 1..recordCount to the end position.
  void goTo(std::int64_t n);

  // The current record's bytes (recordLength of them, the deletion mark
  // first). At the end position: a blank record.
  const char* record();
  // The same for changing in place; the record is written back before the
  // pointer moves. At the end position changes go to scratch bytes and are lost.
  char* mutableRecord();
  // Replaces the current record's bytes without reading them first.
  void replaceRecord(const char* bytes);

  bool isDeleted() { return record()[0] == '*'; }
  void markDeleted();  // nothing at the end position

  // Field access by position (from 0) on the current record.
  std::string_view text(int field);
  Number number(int field);
  // Stores the text cut or padded to the field's width.
  void setText(int field, std::string_view text);
  // Stores the number as the field's text; false when it did not fit and the
  // field now holds asterisks (the caller raises "Data width error").
  bool setNumber(int field, const Number& value);

  // The same two stores into a record held by the caller (recordLength bytes),
  // for records formatted in memory and appended or rewritten in one write.
  void putText(char* record, int field, std::string_view text) const;
  bool putNumber(char* record, int field, const Number& value) const;

  // Hands every record, in record order, to `edit` to change in memory, and
  // writes each block of edited records back in one write; the pointer ends
  // at the end position, as after a walk through every record.
  void rewriteEveryRecord(const std::function<void(char* record)>& edit);

  // Adds a blank record and puts the pointer on it.
  void appendBlank();
  // Adds `count` records given as consecutive formatted records of
  // recordLength bytes each (deletion marks included), in one write, and puts
  // the pointer on the last of them.
  void appendRecords(const char* records, std::size_t count);
  void appendRecord(const char* record) { appendRecords(record, 1); }

  // Reads up to `count` records from record `first` in one read into `out`
  // (resized to hold them); returns how many were read. The pointer stays.
  std::size_t readRecords(std::uint32_t first, std::size_t count, std::vector<char>& out);

  // Removes every record marked deleted, keeping the order of the others, and
  // puts the pointer on record 1.
  void pack();

 private:
  Table(std::unique_ptr<File> file, std::string path, std::vector<Field> fields,
        std::uint32_t headerLength, std::uint32_t recordLength, std::uint32_t recordCount);

  std::uint64_t offsetOf(std::uint32_t recordNumber) const {
    return headerLength_ + static_cast<std::uint64_t>(recordNumber - 1) * recordLength_;
  }
  void load();
  void writeBack();
  bool inWindow(std::uint32_t n) const;
  char* windowRecord(std::uint32_t n);
  void forgetWindow();
  // Both retry through the failure handling until the bytes moved whole; a
  // quiet write (while closing from a destructor) gives up and returns false.
  bool writeAt(std::uint64_t offset, const void* data, std::size_t size);
  // New last records with the end mark after them, in one write where the
  // records are few.
  bool writeRecordsAndEndMark(std::uint64_t offset, const char* records, std::size_t size);
  void readAt(std::uint64_t offset, void* data, std::size_t size);
  void recordsChanged();
  void syncHeader();
  void cutToHeaderCount();
  void finish(bool raise);

  std::unique_ptr<File> file_;
  std::string path_;
  std::vector<Field> fields_;
  std::unordered_map<std::string, int> fieldIndex_;
  std::uint32_t headerLength_ = 0;
  std::uint32_t recordLength_ = 0;
  std::uint32_t recordCount_ = 0;   // records of the table, a new unwritten one included
  std::uint32_t recordsInFile_ = 0; // records whose bytes are in the file
  bool countChanged_ = false;  // the count changed since the header was last written whole
  bool tailStale_ = false;     // the end mark or the file's length may be out of line
  bool headerCurrent_ = false; // version, lengths and date as a rewrite would set them...
  dbf::Date headerDate_;       // ...with this date
  std::vector<char> window_;   // records read ahead from the file
  std::uint32_t windowFirst_ = 0, windowCount_ = 0;

  std::uint32_t current_ = 1;
  std::uint64_t moves_ = 0;
  std::vector<char> record_;   // the current record
  std::vector<char> blank_;    // a blank record, read at the end position
  bool loaded_ = false;        // record_ holds the current record's bytes
  bool dirty_ = false;         // record_ differs from the file
  bool written_ = false;       // bytes were written since the table was opened
  std::vector<char> scratch_;  // takes changes made at the end position
  std::vector<char> appendScratch_;  // appended records and their end mark
  bool quiet_ = false;         // failures are given up, not raised
};

// The field layout of an open table, as the specs a new table is created from.
std::vector<FieldSpec> specsOf(const Table& table);

}  // namespace coword
