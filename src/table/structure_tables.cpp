/*
 * Creates, fills, reads and resizes structure tables, which describe another table's fields one
 * row per field, and copies whole tables. Rows are written through Table::putText and putNumber at
 * the positions StructureField assumes, and width failures are gathered and raised once per field
 * after the write. Reading goes the other way: readStructureRows takes every row, fieldOfRow
 * checks and turns each into a FieldSpec, and only then is the new table created. Copies use raw
 * bytes when the layouts match, and otherwise convert each record field by field.
 */
#include "table/structure_tables.h"

#include <cassert>
#include <cctype>
#include <cstring>
#include <vector>

#include "table/record_scanner.h"
#include "table/store_failures.h"

namespace coword {
namespace {

// Built once on first call and shared by every caller; the order here is what StructureField and
// the assert in structureTableOrRaise rely on.
const std::vector<FieldSpec>& structureFields() {
  static const std::vector<FieldSpec> fields{
      {"FIELD_NAME", FieldType::Character, 10, 0},
      {"FIELD_TYPE", FieldType::Character, 1, 0},
      {"FIELD_LEN", FieldType::Numeric, 3, 0},
      {"FIELD_DEC", FieldType::Numeric, 3, 0},
  };
  return fields;
}

// Positions of the structure fields, in the order structureFields() lays them out.
enum StructureField { kFieldName, kFieldType, kFieldLen, kFieldDec };

// The structure table of the current area, which this program made with
// structureFields(); null after raising "Workarea not in use".
Table* structureTableOrRaise(WorkAreas& areas, const char* command) {
  Table* structure = areas.table();
  if (!structure) {
    raiseWorkareaNotInUse(command);
    return nullptr;
  }
  // Checks only in builds with assertions; the code below writes by position, so a table laid out
  // in another order would get its bytes in the wrong fields.
  assert(structure->findField("FIELD_NAME") == kFieldName &&
         structure->findField("FIELD_TYPE") == kFieldType &&
         structure->findField("FIELD_LEN") == kFieldLen &&
         structure->findField("FIELD_DEC") == kFieldDec);
  return structure;
}

// Sizes of up to three digits fit their fields; a size that did not is
// raised as a store of it would raise it.
void storeSize(const Table& structure, char* record, StructureField field, int size,
               bool& tooWide) {
  // putNumber returns false when the value does not fit; a three-digit field cannot take 1000. The
  // flag only accumulates, so every row is still written and the error is raised once after all of
  // them.
  if (!structure.putNumber(record, field, Number::integer(size))) tooWide = true;
}

void raiseIfTooWide(const Table& structure, bool tooWide, StructureField field) {
  if (tooWide) raiseDataWidthError(structure.fields()[field].name);
}

// A structure row as read: the name and type text and the two numbers.
struct RowAsRead {
  std::string name;
  std::string type;
  std::int64_t length = 0;
  std::int64_t decimals = 0;
};

// Truncates a real toward zero: 10.7 gives 10 and -2.5 gives -2, which fieldOfRow then refuses as
// negative.
std::int64_t wholePart(const Number& n) {
  return n.isInteger() ? n.integerValue() : static_cast<std::int64_t>(n.realValue());
}

// Walks from the top with skip, so the pointer ends at the end position; no row is filtered here.
std::vector<RowAsRead> readStructureRows(WorkAreas& areas) {
  std::vector<RowAsRead> rows;
  areas.goTop();
  while (!areas.atEnd()) {
    RowAsRead row;
    row.name = areas.getField("FIELD_NAME").text();
    row.type = areas.getField("FIELD_TYPE").text();
    row.length = wholePart(areas.getField("FIELD_LEN").number());
    row.decimals = wholePart(areas.getField("FIELD_DEC").number());
    rows.push_back(std::move(row));
    areas.skip();
  }
  return rows;
}

enum class RowCheck { Valid, Invalid, BlankName };

// The name is stored before any check, and field is partly filled even when Invalid is returned.
// Negative sizes are refused before the type is looked at. A character row with FIELD_LEN 44 and
// FIELD_DEC 1 gives width 44 + 256 = 300, with no 255 limit; only numeric rows are held to 255.
RowCheck fieldOfRow(const RowAsRead& row, FieldSpec& field) {
  field.name = storedFieldName(row.name);
  // An empty type reads as a blank and falls to Invalid; lowercase letters are accepted through
  // toupper.
  const char letter = row.type.empty()
                          ? ' '
                          : static_cast<char>(std::toupper(static_cast<unsigned char>(row.type[0])));
  // Negative sizes cannot be written into a descriptor; they are refused like
  // any other size the layout cannot hold.
  if (row.length < 0 || row.decimals < 0) return RowCheck::Invalid;
  if (letter == 'C') {
    field.type = FieldType::Character;
    field.width = static_cast<int>(row.length + 256 * row.decimals);
    field.decimals = 0;
  } else if (letter == 'N') {
    if (row.length > 255 || row.decimals > 255) return RowCheck::Invalid;
    field.type = FieldType::Numeric;
    field.width = static_cast<int>(row.length);
    field.decimals = static_cast<int>(row.decimals);
  } else {
    return RowCheck::Invalid;
  }
  // A blank name is reported only for a row whose type and sizes passed, so Invalid wins within
  // one row.
  return field.name.empty() ? RowCheck::BlankName : RowCheck::Valid;
}

// The pairs of field positions (source, target) that appendFrom copies.
struct FieldPair {
  int source;
  int target;
};

// Each target field is taken at most once: the first source field whose name finds it wins, and
// source fields with no match in the target are dropped.
std::vector<FieldPair> pairFields(const Table& source, const Table& target) {
  std::vector<FieldPair> pairs;
  std::vector<bool> paired(target.fields().size(), false);
  for (int s = 0; s < source.fieldCount(); ++s) {
    int t = target.findField(source.fields()[static_cast<std::size_t>(s)].name);
    if (t < 0 || paired[static_cast<std::size_t>(t)]) continue;
    paired[static_cast<std::size_t>(t)] = true;
    pairs.push_back({s, t});
  }
  return pairs;
}

// Byte copying needs every source field paired with the field at its own position, with equal
// name, type, width, decimals and offset, plus equal counts and record lengths.
bool sameLayout(const Table& source, const Table& target, const std::vector<FieldPair>& pairs) {
  if (source.fieldCount() != target.fieldCount() ||
      source.recordLength() != target.recordLength() ||
      pairs.size() != static_cast<std::size_t>(source.fieldCount())) {
    return false;
  }
  for (const FieldPair& pair : pairs) {
    const Field& s = source.fields()[static_cast<std::size_t>(pair.source)];
    const Field& t = target.fields()[static_cast<std::size_t>(pair.target)];
    if (pair.source != pair.target || s.name != t.name || s.type != t.type ||
        s.width != t.width || s.decimals != t.decimals || s.offset != t.offset) {
      return false;
    }
  }
  return true;
}

// Each record's first byte, the deletion mark, is copied with it, so marked records stay marked.
void copyRecordsAsBytes(Table& source, Table& target) {
  // A file written elsewhere may pad its records beyond the last field; the
  // target's records hold the fields alone, at the same offsets, so each
  // record's front is the target's record.
  const std::size_t length = target.recordLength();
  assert(length <= source.recordLength());
  RecordScanner scanner(source);
  // About 1 MiB per write: with 100-byte records, 10485 records go to each appendRecords call, and
  // the remainder goes in the final call.
  const std::size_t perBlock = std::max<std::size_t>(1, (1u << 20) / length);
  std::vector<char> block;
  block.reserve(perBlock * length);
  while (const char* record = scanner.next()) {
    block.insert(block.end(), record, record + length);
    if (block.size() >= perBlock * length) {
      target.appendRecords(block.data(), perBlock);
      block.clear();
    }
  }
  if (!block.empty()) target.appendRecords(block.data(), block.size() / length);
}

// Copies one source record into the target's current (new, blank) record,
// converting each value as putField does.
void convertRecord(Table& source, const char* record, Table& target,
                   const std::vector<FieldPair>& pairs) {
  for (const FieldPair& pair : pairs) {
    const Field& from = source.fields()[static_cast<std::size_t>(pair.source)];
    const Field& to = target.fields()[static_cast<std::size_t>(pair.target)];
    std::string_view text(record + from.offset, static_cast<std::size_t>(from.width));
    // A mismatch raises and leaves that target field as the blank record had it; the loop goes on
    // to the next pair.
    if (from.isNumeric() != to.isNumeric()) {
      raiseDataTypeError(to.name);
    } else if (!to.isNumeric()) {
      target.setText(pair.target, text);
    } else if (!target.setNumber(pair.target,
                                 fieldToNumber(text, from.width, from.decimals))) {
      raiseDataWidthError(to.name);
    }
  }
  // The mark is set after the values, on the record appendBlank just started.
  if (record[0] == '*') target.markDeleted();
}

}  // namespace

// The area is emptied first, so the new table takes its place.
void createStructureTable(WorkAreas& areas, const std::string& fileName) {
  areas.closeArea();
  areas.placeTable(Table::create(withExtension(fileName, ".dbf"), structureFields()), true);
}

// Records start as spaces, so a row without decimals keeps FIELD_DEC blank. All rows reach the
// file in one appendRecords call.
void appendStructureRows(WorkAreas& areas, const std::vector<StructureRow>& rows) {
  Table* structure = structureTableOrRaise(areas, "appendBlank");
  if (!structure || rows.empty()) return;
  const std::size_t length = structure->recordLength();
  std::vector<char> records(rows.size() * length, ' ');
  bool lengthTooWide = false, decimalsTooWide = false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    char* record = records.data() + i * length;
    structure->putText(record, kFieldName, rows[i].name);
    structure->putText(record, kFieldType, std::string_view(&rows[i].type, 1));
    storeSize(*structure, record, kFieldLen, rows[i].length, lengthTooWide);
    if (rows[i].decimals) storeSize(*structure, record, kFieldDec, *rows[i].decimals, decimalsTooWide);
  }
  structure->appendRecords(records.data(), rows.size());
  raiseIfTooWide(*structure, lengthTooWide, kFieldLen);
  raiseIfTooWide(*structure, decimalsTooWide, kFieldDec);
}

// Every row gets the same sizes; the flags gather failures across all blocks before the errors are
// raised.
void resizeStructureRows(WorkAreas& areas, int length, std::optional<int> decimals) {
  Table* structure = structureTableOrRaise(areas, "forEachRecord");
  if (!structure) return;
  bool lengthTooWide = false, decimalsTooWide = false;
  structure->rewriteEveryRecord([&](char* record) {
    storeSize(*structure, record, kFieldLen, length, lengthTooWide);
    if (decimals) storeSize(*structure, record, kFieldDec, *decimals, decimalsTooWide);
  });
  raiseIfTooWide(*structure, lengthTooWide, kFieldLen);
  raiseIfTooWide(*structure, decimalsTooWide, kFieldDec);
}

void copyStructureExtended(WorkAreas& areas, const std::string& fileName) {
  Table* described = areas.table();
  if (!described || described->fieldCount() == 0) return;
  std::vector<StructureRow> rows;
  for (const Field& field : described->fields()) {
    // The inverse of fieldOfRow: width 300 is written as FIELD_LEN 44 and FIELD_DEC 1.
    const bool wide = !field.isNumeric() && field.width > 255;
    rows.push_back({field.name, static_cast<char>(field.type),
                    wide ? field.width % 256 : field.width,
                    wide ? field.width / 256 : field.decimals});
  }
  const int home = areas.currentArea();
  const int free = areas.freeArea();
  // With no free area the call returns without writing anything or raising.
  if (free == 0) return;
  areas.selectArea(free);
  createStructureTable(areas, fileName);
  // If creation left no table in the area, nothing is appended. Either way the home area is
  // selected again.
  if (areas.table()) {
    appendStructureRows(areas, rows);
    areas.closeArea();
  }
  areas.selectArea(home);
}

void createFromStructure(WorkAreas& areas, const std::string& newFileName,
                         const std::string& structureFileName) {
  // The structure file takes the current area only long enough to be read; the area is closed
  // again before any row is checked.
  areas.closeArea();
  areas.placeTable(Table::open(withExtension(structureFileName, ".dbf")), false);
  std::vector<RowAsRead> rows = readStructureRows(areas);
  areas.closeArea();
  std::vector<FieldSpec> fields(rows.size());
  bool blankName = false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    switch (fieldOfRow(rows[i], fields[i])) {
      case RowCheck::Valid: break;
      case RowCheck::BlankName: blankName = true; break;
      // The first invalid row raises and returns, so later rows are not examined and nothing is
      // created.
      case RowCheck::Invalid: raiseArgumentError("createFromStructure"); return;
    }
  }
  // A blank name creates nothing and leaves the current area empty, as it was closed above.
  if (blankName) return;
  areas.placeTable(Table::create(withExtension(newFileName, ".dbf"), std::move(fields)), true);
}

void copyTable(WorkAreas& areas, const std::string& newFileName) {
  Table* source = areas.table();
  if (!source) {
    raiseWorkareaNotInUse("copyTable");
    return;
  }
  // When create fails, no records are copied, but the source pointer still moves: goTo(0) is out
  // of range and lands on the end position.
  std::unique_ptr<Table> copy = Table::create(withExtension(newFileName, ".dbf"), specsOf(*source));
  if (copy) {
    copyRecordsAsBytes(*source, *copy);
    copy->close();
  }
  source->goTo(0);
}

void appendFrom(WorkAreas& areas, const std::string& sourceFileName) {
  Table* target = areas.table();
  if (!target) {
    raiseWorkareaNotInUse("appendFrom");
    return;
  }
  std::unique_ptr<Table> source =
      Table::open(withExtension(sourceFileName, ".dbf"), TableAccess::ReadOnly);
  if (!source) return;
  const std::vector<FieldPair> pairs = pairFields(*source, *target);
  // Otherwise each record goes through appendBlank, which writes back the previous converted
  // record before starting the next.
  if (sameLayout(*source, *target, pairs)) {
    copyRecordsAsBytes(*source, *target);
  } else {
    RecordScanner scanner(*source);
    while (const char* record = scanner.next()) {
      target->appendBlank();
      convertRecord(*source, record, *target, pairs);
    }
  }
  // An empty source leaves the target at its end position; otherwise the pointer stays on the last
  // appended record.
  if (source->recordCount() == 0) target->goTo(0);
  source->close();
}

}  // namespace coword
