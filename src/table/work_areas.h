// Numbered work areas, each empty or holding one open table, and the record
// operations the stages use. Exactly one area is current; every operation acts
// on it unless it names another. Areas 1 to 11 are also named A to K, and an
// open table is also named by its alias (the file name without directory and
// extension, upper case).
//
//   WorkAreas& db = workAreas();
//   db.selectArea("2");
//   db.openTable("words");                 // words.dbf, alias WORDS
//   db.forEachRecord([&] { db.putField("VARNAME", "v" + trimmedText(db.recordNumber())); });
//   Number margin = db.getField("B", "ROWMARGIN").number();   // another area's field
//
// Records marked deleted stay visible to every operation until a pack. At the
// end position (past the last record) fields read as blanks or 0 and writes
// are ignored. Failures go through raiseFailure (see each operation).
//
// Stages that move many records take the area's Table (table.h) and work on
// it by field position; moving its pointer directly bypasses the sorted index
// but not relations, which follow any move of the parent's table.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/number.h"
#include "table/field_value.h"
#include "table/table.h"

namespace coword {

class SortedIndex;

class WorkAreas {
 public:
  static constexpr int kAreaCount = 255;

  WorkAreas();
  ~WorkAreas();  // closes every table quietly
  WorkAreas(const WorkAreas&) = delete;
  WorkAreas& operator=(const WorkAreas&) = delete;

  // --- areas
  // Digits: that area; a single letter A to K (either case): areas 1 to 11;
  // other text: the area holding the table of that alias. Otherwise raises
  // "Alias does not exist" (retry).
  void selectArea(std::string_view designator);
  void selectArea(int area);
  int currentArea() const { return current_; }
  // The area a designator names (raising as selectArea does).
  int areaOf(std::string_view designator);
  // The lowest-numbered empty area, or 0 when every area holds a table.
  int freeArea() const;

  // Closes the current area's table and opens the file there; ".dbf" is added
  // to a name without extension. Raises "Open error" (retry, default), or
  // "Alias already in use" (default) when another area uses the alias; after
  // a default the area is empty.
  void openTable(const std::string& fileName);
  void closeArea();
  void closeAllAreas();  // area 1 is current afterwards
  // The same, giving up a failing write instead of raising it: for a run that
  // is ending anyway.
  void closeAllAreasQuietly();
  // What a run that stops now leaves unfinished: the tables a step declared
  // it is making and has not finished (made empty first and filled later,
  // possibly not yet opened or written), then the open tables written to
  // since they were opened that were not declared finished, in area order.
  std::vector<std::string> unfinishedTables() const;
  // A step is making the table from now on, until it declares it finished or
  // the stage ends (forgetTablesInTheMaking).
  void beginMaking(const std::string& fileName);
  // The table holds all it is to hold, though it may stay open.
  void finishMaking(const std::string& fileName);
  // The stage ended: what it made is finished.
  void forgetTablesInTheMaking();

  // Puts a table into the current area, closing what it held; with an alias
  // when `withAlias` (raising "Alias already in use" as openTable does).
  void placeTable(std::unique_ptr<Table> table, bool withAlias);
  // The current area's table (null when the area is empty), brought in step
  // with its relation first.
  Table* table();
  Table* table(int area);
  // The table a record command needs: the current area's, or the given
  // area's. An empty area raises "Workarea not in use" naming the command (the
  // given area is selected first, so the report names it); null when the
  // handling let the run go on all the same.
  Table* tableFor(const char* command);
  Table* tableFor(int area, const char* command);

  // --- records ("Workarea not in use" in an empty area)
  void appendBlank();
  void goTop();
  void goBottom();
  void goTo(std::int64_t recordNumber);
  void skip(std::int64_t count = 1);  // count >= 0
  void markDeleted();
  void pack();
  // Visits every record from goTop on (in index order when an index is
  // active), running `action` on those for which `condition` holds (all when
  // it is empty). Both run with this area current. Ends at the end position.
  void forEachRecord(const std::function<void()>& action,
                     const std::function<bool()>& condition = {});

  // These raise nothing in an empty area: true, 0, 0, 0, empty text, false.
  bool atEnd();
  std::int64_t recordNumber();
  std::int64_t recordCount();
  int fieldCount();
  std::string fieldName(int position);  // from 1
  bool isDeleted();

  // --- fields by name, in any case ("Variable does not exist", retry, for a
  // name the table lacks or in an empty area)
  FieldValue getField(std::string_view name);
  // Another area's field, the current area restored afterwards.
  FieldValue getField(std::string_view area, std::string_view name);
  // A numeric field takes a Number ("Data width error", default, leaves
  // asterisks when it does not fit); a character field takes text, cut or
  // padded. The wrong kind raises "Data type error" (default) and leaves the
  // field as it was.
  void putField(std::string_view name, const Number& value);
  void putField(std::string_view name, std::string_view text);
  void putField(std::string_view name, const char* text) { putField(name, std::string_view(text)); }
  void putField(std::string_view name, const std::string& text) {
    putField(name, std::string_view(text));
  }
  void putField(std::string_view name, const FieldValue& value);

  // --- relations by record number
  // Ties the child area's pointer to the current area's record number.
  void setRelation(std::string_view childArea);
  void clearRelations();

  // --- sorted index (word.ntx)
  // Builds an index over every record on the upper case of `keyField`, writes
  // it to the file (".ntx" added) and makes it the area's order; the pointer
  // goes to the first entry. Raises "Create error" (TABLES/1006, retry,
  // default) when the file cannot be written; after a default the area keeps
  // record order.
  void createIndex(const std::string& fileName, const std::string& keyField);
  void clearIndexes();

 private:
  struct Area;
  Area& area(int number);
  Area& current() { return area(current_); }
  void inStep(int number);
  int fieldOrRaise(Table* table, std::string_view name);
  void closeTableOf(int number, bool quietly);
  bool aliasInUse(const std::string& alias, int except) const;
  void step(Area& a);

  std::vector<Area> areas_;  // index 0 unused
  int current_ = 1;
  std::vector<std::string> making_;  // paths, in the order the steps began them
};

// The work areas of the run.
WorkAreas& workAreas();

// ".dbf" (or the given extension) added to a file name without one.
std::string withExtension(const std::string& fileName, const std::string& extension);
// The alias a file name gives: its base name without extension, upper case;
// empty text when that is no valid alias.
std::string aliasOf(const std::string& fileName);

}  // namespace coword
