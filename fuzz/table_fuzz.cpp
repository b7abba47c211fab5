// Opens any bytes as a table file, reads every record and field, copies the
// table, changes it (deletes, an appended record, a pack) and checks that the
// file left behind is whole: it opens again, its header holds the true record
// count, the end mark follows the last record, and every record kept is as it
// was.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/number.h"
#include "fuzz_support.h"
#include "support/table_files.h"
#include "support/test_disk.h"
#include "table/record_scanner.h"
#include "table/structure_tables.h"
#include "table/table.h"
#include "table/work_areas.h"

namespace coword::fuzzing {
namespace {

const std::string kPath = "t.dbf";

// Every record's bytes through the pointer, each field's text and number on
// the way, checked against the same records read in blocks.
std::vector<std::string> readEveryRecord(Table& table) {
  std::vector<std::string> records;
  for (table.goTo(1); !table.atEnd(); table.goTo(table.recordNumber() + 1)) {
    records.emplace_back(table.record(), table.recordLength());
    for (int field = 0; field < table.fieldCount(); ++field) {
      const Field& f = table.fields()[static_cast<std::size_t>(field)];
      require(table.text(field).size() == static_cast<std::size_t>(f.width), "field text width");
      if (f.isNumeric()) (void)table.number(field);
    }
  }
  require(records.size() == table.recordCount(), "records visited");
  RecordScanner scanner(table, 3 * table.recordLength());
  for (const std::string& record : records) {
    const char* scanned = scanner.next();
    require(scanned && std::string(scanned, table.recordLength()) == record,
            "block read differs from the record read");
  }
  require(scanner.next() == nullptr, "block read goes past the last record");
  return records;
}

// Copies the table as the program copies whole tables, and checks the copy:
// the same fields, and every record with the bytes of the source's fields.
void checkCopy(const std::vector<std::string>& records) {
  RecordedFailures failures;
  WorkAreas areas;
  areas.placeTable(Table::open(kPath, TableAccess::ReadOnly), false);
  copyTable(areas, "copy");
  areas.closeAllAreas();
  std::unique_ptr<Table> source = Table::open(kPath, TableAccess::ReadOnly);
  std::unique_ptr<Table> copy = Table::open("copy.dbf", TableAccess::ReadOnly);
  failures.requireNone("copying the table");
  require(source && copy, "source or copy does not open");
  require(copy->fieldCount() == source->fieldCount(), "fields of the copy");
  for (int field = 0; field < source->fieldCount(); ++field) {
    const Field& from = source->fields()[static_cast<std::size_t>(field)];
    const Field& to = copy->fields()[static_cast<std::size_t>(field)];
    require(to.name == storedFieldName(from.name) && to.type == from.type &&
                to.width == from.width && to.decimals == from.decimals,
            "field " + std::to_string(field) + " of the copy");
  }
  std::vector<std::string> expected;
  for (const std::string& record : records)
    expected.push_back(record.substr(0, copy->recordLength()));
  require(readEveryRecord(*copy) == expected, "records of the copy");
}

// Marks every third record deleted, appends a record with every field set,
// packs, and returns the records the table should now hold.
std::vector<std::string> change(Table& table, std::vector<std::string> records) {
  for (std::uint32_t n = 3; n <= table.recordCount(); n += 3) {
    table.goTo(n);
    table.markDeleted();
    records[n - 1][0] = '*';
  }
  table.appendBlank();
  for (int field = 0; field < table.fieldCount(); ++field) {
    if (table.fields()[static_cast<std::size_t>(field)].isNumeric()) {
      table.setNumber(field, Number::integer(-7));
    } else {
      table.setText(field, "fuzzed text of some length");
    }
  }
  records.emplace_back(table.record(), table.recordLength());
  table.pack();
  std::vector<std::string> kept;
  for (std::string& record : records) {
    if (record[0] != '*') kept.push_back(std::move(record));
  }
  return kept;
}

void checkWhole(testing::TestDisk& disk, const std::string& before,
                const std::vector<std::string>& expected) {
  RecordedFailures failures;
  std::unique_ptr<Table> table = Table::open(kPath, TableAccess::ReadOnly);
  failures.requireNone("reopening the changed table");
  require(table != nullptr, "changed table does not open");
  const std::optional<std::string> stored = disk.bytes(kPath);
  require(stored.has_value(), "changed table is gone");
  const std::string& after = *stored;
  const std::uint64_t end =
      table->headerLength() + std::uint64_t{table->recordLength()} * expected.size();
  require(table->recordCount() == expected.size(), "record count after the change");
  require(testing::little32(after, 4) == expected.size(), "header count after the change");
  require(after.size() == end + 1 && after[end] == 0x1A, "end mark after the last record");
  require(after.compare(8, table->headerLength() - 8, before, 8, table->headerLength() - 8) == 0,
          "header beyond the counts changed");
  require(readEveryRecord(*table) == expected, "records after the change");
}

}  // namespace
}  // namespace coword::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace coword;
  using namespace coword::fuzzing;
  const std::string before(reinterpret_cast<const char*>(data), size);
  testing::TestDisk disk(testing::TestDisk::Files::InMemory);
  disk.put(kPath, before);

  std::vector<std::string> records;
  {
    RecordedFailures failures;
    std::unique_ptr<Table> table = Table::open(kPath, TableAccess::ReadOnly);
    if (!table) {
      require(failures.failures.size() == 1, "a table that does not open raises one failure");
      return 0;
    }
    failures.requireNone("opening");
    records = readEveryRecord(*table);
  }
  checkCopy(records);
  require(disk.bytes(kPath) == before, "reading or copying changed the file");
  {
    RecordedFailures failures;
    std::unique_ptr<Table> table = Table::open(kPath);
    require(table != nullptr, "opens for reading but not for exclusive use");
    records = change(*table, std::move(records));
    table->close();
    failures.requireNone("changing the table");
  }
  checkWhole(disk, before, records);
  return 0;
}
