/*
 * Keeps a fixed set of numbered work areas, each holding at most one open table with its alias,
 * the area it follows, an optional sorted index and a finished flag, and a current area that most
 * calls act on. Areas are named by number, by letter or by alias through areaOf. Every table
 * lookup goes through table(number), which first brings a following area in step with the area it
 * follows, using the move counts the tables keep. Records are visited in index order when an index
 * is set, and paths are tracked from beginMaking to finishMaking for unfinishedTables.
 */
#include "table/work_areas.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <limits>

#include "base/trailing_blanks.h"
#include "table/sorted_index.h"
#include "table/store_failures.h"

namespace coword {
namespace {

// Stored as the parent's move count when a relation is made, so that the next inStep finds the
// counts differ and moves the child.
constexpr std::uint64_t kOutOfStep = std::numeric_limits<std::uint64_t>::max();

// Empty text gives false, so a blank designator is never read as an area number.
bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

std::string trimmed(std::string_view text) { return std::string(withoutBlanks(text)); }

// Only '/' separates directories here; with none the base name starts at 0.
std::size_t baseNameStart(const std::string& fileName) {
  std::size_t slash = fileName.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// A letter or '_' first, then letters, digits or '_'; a name such as "2NDRUN" gives false, and
// aliasOf then returns no alias.
bool validAlias(const std::string& alias) {
  if (alias.empty()) return false;
  auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
  if (!letter(alias[0])) return false;
  for (char c : alias) {
    if (!letter(c) && !std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

// Area 0 of areas_ is never used, so area numbers index the vector directly; parent 0 means the
// area follows no other.
struct WorkAreas::Area {
  std::unique_ptr<Table> table;
  std::string alias;
  int parent = 0;                         // the area whose pointer this one follows
  std::uint64_t parentMoves = kOutOfStep; // the parent's move count when last in step
  std::unique_ptr<SortedIndex> index;
  bool finished = false;                  // declared finished while open
};

// The dot is looked for only in the base name: "old.v2/data" becomes "old.v2/data.dbf", while
// "data.bak" stays as it is.
std::string withExtension(const std::string& fileName, const std::string& extension) {
  if (fileName.find('.', baseNameStart(fileName)) != std::string::npos) return fileName;
  return fileName + extension;
}

// "dir/sales.dbf" gives "SALES"; a base name that is no valid alias gives an empty alias, and the
// table is then opened without one.
std::string aliasOf(const std::string& fileName) {
  std::string base = fileName.substr(baseNameStart(fileName));
  std::string alias = upper(base.substr(0, base.find('.')));
  return validAlias(alias) ? alias : std::string();
}

WorkAreas& workAreas() {
  static WorkAreas areas;
  return areas;
}

WorkAreas::WorkAreas() : areas_(kAreaCount + 1) {}

WorkAreas::~WorkAreas() { closeAllAreasQuietly(); }

WorkAreas::Area& WorkAreas::area(int number) {
  assert(number >= 1 && number <= kAreaCount);
  return areas_[static_cast<std::size_t>(number)];
}

// --- areas

int WorkAreas::areaOf(std::string_view designator) {
  // The designator is tried as a number of up to three digits in 1..kAreaCount, then as a letter A
  // to K for areas 1 to 11, then as the alias of an area holding a table. A one-letter alias is
  // therefore never reached by its name. After raiseNoAlias the same lookup repeats, so a retry
  // succeeds only if the failure handling changed the areas.
  for (int tries = 0;; ++tries) {
    std::string name = upper(trimmed(designator));
    if (allDigits(name) && name.size() <= 3) {
      int number = std::stoi(name);
      if (number >= 1 && number <= kAreaCount) return number;
    }
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'K') return name[0] - 'A' + 1;
    for (int number = 1; number <= kAreaCount; ++number) {
      if (area(number).table && area(number).alias == name) return number;
    }
    raiseNoAlias(std::string(designator), tries);
  }
}

void WorkAreas::selectArea(std::string_view designator) { current_ = areaOf(designator); }

void WorkAreas::selectArea(int number) {
  assert(number >= 1 && number <= kAreaCount);
  current_ = number;
}

// The lowest-numbered empty area, or 0 when every area holds a table.
int WorkAreas::freeArea() const {
  for (int number = 1; number <= kAreaCount; ++number) {
    if (!areas_[static_cast<std::size_t>(number)].table) return number;
  }
  return 0;
}

// `except` lets the area being refilled keep its own alias without a clash.
bool WorkAreas::aliasInUse(const std::string& alias, int except) const {
  for (int number = 1; number <= kAreaCount; ++number) {
    const Area& a = areas_[static_cast<std::size_t>(number)];
    if (number != except && a.table && a.alias == alias) return true;
  }
  return false;
}

void WorkAreas::openTable(const std::string& fileName) {
  // The area is emptied first, so after an alias clash or a failed open it stays empty.
  closeArea();
  std::string path = withExtension(fileName, ".dbf");
  std::string alias = aliasOf(path);
  // The alias is checked before the file is opened, so a clash never opens the file.
  if (!alias.empty() && aliasInUse(alias, current_)) {
    raiseAliasInUse(alias);
    return;
  }
  std::unique_ptr<Table> opened = Table::open(path);
  if (!opened) return;
  current().table = std::move(opened);
  current().alias = alias;
}

void WorkAreas::placeTable(std::unique_ptr<Table> table, bool withAlias) {
  closeArea();
  if (!table) return;
  // Without an alias the table never clashes and can be reached only by number or letter.
  std::string alias = withAlias ? aliasOf(table->path()) : std::string();
  if (!alias.empty() && aliasInUse(alias, current_)) {
    raiseAliasInUse(alias);
    return;  // the table closes here; the area stays empty
  }
  current().table = std::move(table);
  current().alias = alias;
}

void WorkAreas::closeTableOf(int number, bool quietly) {
  Area& a = area(number);
  // Relations that follow this area are cut even when it holds no table, and its index and
  // finished flag go with it.
  for (Area& other : areas_) {
    if (other.parent == number) other.parent = 0;
  }
  a.parent = 0;
  a.index.reset();
  a.finished = false;
  if (!a.table) return;
  // Quietly, close() is skipped and the table's destructor closes it without raising failures.
  if (!quietly) a.table->close();
  a.table.reset();
  a.alias.clear();
}

void WorkAreas::closeArea() { closeTableOf(current_, false); }

void WorkAreas::closeAllAreas() {
  for (int number = 1; number <= kAreaCount; ++number) closeTableOf(number, false);
  current_ = 1;
}

void WorkAreas::closeAllAreasQuietly() {
  for (int number = 1; number <= kAreaCount; ++number) closeTableOf(number, true);
  current_ = 1;
}

// Paths from beginMaking, plus each open table that was written to and not declared finished, each
// path listed once.
std::vector<std::string> WorkAreas::unfinishedTables() const {
  std::vector<std::string> paths = making_;
  for (const Area& a : areas_) {
    if (!a.table || !a.table->written() || a.finished) continue;
    if (std::find(paths.begin(), paths.end(), a.table->path()) == paths.end()) {
      paths.push_back(a.table->path());
    }
  }
  return paths;
}

void WorkAreas::beginMaking(const std::string& fileName) {
  const std::string path = withExtension(fileName, ".dbf");
  if (std::find(making_.begin(), making_.end(), path) == making_.end()) making_.push_back(path);
  for (Area& a : areas_) {
    if (a.table && a.table->path() == path) a.finished = false;
  }
}

void WorkAreas::finishMaking(const std::string& fileName) {
  const std::string path = withExtension(fileName, ".dbf");
  making_.erase(std::remove(making_.begin(), making_.end(), path), making_.end());
  for (Area& a : areas_) {
    if (a.table && a.table->path() == path) a.finished = true;
  }
}

void WorkAreas::forgetTablesInTheMaking() { making_.clear(); }

Table* WorkAreas::table(int number) {
  // The pointer is lined up with the area this one follows before the table is handed out.
  inStep(number);
  return area(number).table.get();
}

Table* WorkAreas::table() { return table(current_); }

Table* WorkAreas::tableFor(const char* command) {
  Table* t = table();
  if (!t) raiseWorkareaNotInUse(command);
  return t;
}

Table* WorkAreas::tableFor(int area, const char* command) {
  if (Table* t = table(area)) return t;
  // The area is selected only when it is empty, so the "Workarea not in use" raise reports it, and
  // it stays the current area afterwards.
  selectArea(area);
  return tableFor(command);
}

// A child follows its parent lazily: it is moved only when it is used after
// the parent's table moved. Bringing a child in step first brings its own
// parent in step, so a chain lines up from its head.
void WorkAreas::inStep(int number) {
  Area& child = area(number);
  if (child.parent == 0 || !child.table) return;
  inStep(child.parent);
  Table* parent = area(child.parent).table.get();
  if (!parent || parent->moves() == child.parentMoves) return;
  // The child goes to the parent's record number, not to a matching key; a parent at its end
  // position sends goTo(0), which puts the child at its own end position. The recursion ends
  // because setRelation refuses cycles.
  child.table->goTo(parent->atEnd() ? 0 : parent->recordNumber());
  child.parentMoves = parent->moves();
}

// --- records

void WorkAreas::appendBlank() {
  if (Table* t = tableFor("appendBlank")) t->appendBlank();
}

void WorkAreas::goTop() {
  Table* t = tableFor("goTop");
  if (!t) return;
  const SortedIndex* index = current().index.get();
  // On an empty table goTo(1) lies outside 1..recordCount and lands at the end position.
  t->goTo(index ? index->first() : 1);
}

void WorkAreas::goBottom() {
  Table* t = tableFor("goBottom");
  if (!t) return;
  const SortedIndex* index = current().index.get();
  // With no records this is goTo(0), the end position.
  t->goTo(index ? index->last() : t->recordCount());
}

void WorkAreas::goTo(std::int64_t recordNumber) {
  if (Table* t = tableFor("goTo")) t->goTo(recordNumber);
}

void WorkAreas::step(Area& a) {
  Table& t = *a.table;
  if (t.atEnd()) return;
  // Without an index, the last record steps to recordCount + 1, the end position; at the end
  // position the pointer stays.
  t.goTo(a.index ? a.index->next(t.recordNumber()) : t.recordNumber() + 1);
}

void WorkAreas::skip(std::int64_t count) {
  assert(count >= 0);
  if (!tableFor("skip")) return;
  // Only forward; the area is brought in step once by tableFor, not before each step.
  for (std::int64_t i = 0; i < count; ++i) step(current());
}

void WorkAreas::markDeleted() {
  if (Table* t = tableFor("markDeleted")) t->markDeleted();
}

void WorkAreas::pack() {
  Table* t = tableFor("pack");
  if (!t) return;
  t->pack();
  Area& a = current();
  if (!a.index) return;
  // Pack renumbers the records, so the index is rebuilt; if the rebuild fails the index is dropped
  // and the pointer stays on record 1 as pack left it.
  if (!a.index->build(*t)) {
    a.index.reset();
    return;
  }
  t->goTo(a.index->first());
}

void WorkAreas::forEachRecord(const std::function<void()>& action,
                              const std::function<bool()>& condition) {
  if (!tableFor("forEachRecord")) return;
  const int home = current_;
  goTop();
  while (true) {
    // The condition and the action may select other areas, so the home area is restored before
    // each of them and before each step; an action that closes the home table ends the walk.
    current_ = home;
    Table* t = table();
    if (!t || t->atEnd()) break;
    if (!condition || condition()) {
      current_ = home;
      action();
    }
    current_ = home;
    if (!current().table) break;
    step(current());
  }
  current_ = home;
}

bool WorkAreas::atEnd() {
  Table* t = table();
  return !t || t->atEnd();
}

std::int64_t WorkAreas::recordNumber() {
  Table* t = table();
  return t ? t->recordNumber() : 0;
}

std::int64_t WorkAreas::recordCount() {
  Table* t = table();
  return t ? t->recordCount() : 0;
}

int WorkAreas::fieldCount() {
  Table* t = table();
  return t ? t->fieldCount() : 0;
}

std::string WorkAreas::fieldName(int position) {
  Table* t = table();
  if (!t || position < 1 || position > t->fieldCount()) return {};
  return t->fields()[static_cast<std::size_t>(position - 1)].name;
}

bool WorkAreas::isDeleted() {
  Table* t = table();
  return t && t->isDeleted();
}

// --- fields

int WorkAreas::fieldOrRaise(Table* t, std::string_view name) {
  for (int tries = 0;; ++tries) {
    int field = t ? t->findField(name) : -1;
    if (field >= 0) return field;
    raiseNoVariable(std::string(name), tries);
    // A retry looks again in the current area's table, which the failure handling may have
    // changed, so callers fetch table() again afterwards.
    t = table();
  }
}

FieldValue WorkAreas::getField(std::string_view name) {
  Table* t = table();
  int field = fieldOrRaise(t, name);
  t = table();
  // Numeric fields come back as Number; other fields come back as stored text, trailing blanks
  // included.
  if (t->fields()[static_cast<std::size_t>(field)].isNumeric()) return t->number(field);
  return std::string(t->text(field));
}

FieldValue WorkAreas::getField(std::string_view areaDesignator, std::string_view name) {
  const int home = current_;
  current_ = areaOf(areaDesignator);
  // The destructor restores the current area also when getField leaves by an exception.
  struct Restore {
    WorkAreas& areas;
    int home;
    ~Restore() { areas.current_ = home; }
  } restore{*this, home};
  return getField(name);
}

void WorkAreas::putField(std::string_view name, const Number& value) {
  Table* t = table();
  int field = fieldOrRaise(t, name);
  t = table();
  const Field& f = t->fields()[static_cast<std::size_t>(field)];
  // At the end position nothing is stored and nothing is raised, and the type check comes after
  // this.
  if (t->atEnd()) return;
  if (!f.isNumeric()) {
    raiseDataTypeError(f.name);
    return;
  }
  // After a failed store the field holds asterisks, as setNumber leaves it.
  if (!t->setNumber(field, value)) raiseDataWidthError(f.name);
}

void WorkAreas::putField(std::string_view name, std::string_view text) {
  Table* t = table();
  int field = fieldOrRaise(t, name);
  t = table();
  const Field& f = t->fields()[static_cast<std::size_t>(field)];
  if (t->atEnd()) return;
  if (f.isNumeric()) {
    raiseDataTypeError(f.name);
    return;
  }
  t->setText(field, text);
}

void WorkAreas::putField(std::string_view name, const FieldValue& value) {
  if (value.isNumber()) {
    putField(name, value.number());
  } else {
    putField(name, std::string_view(value.text()));
  }
}

// --- relations

void WorkAreas::setRelation(std::string_view childArea) {
  if (!tableFor("setRelation")) return;
  int child = areaOf(childArea);
  // A relation that would make an area follow itself is not made.
  for (int above = current_; above != 0; above = area(above).parent) {
    if (above == child) return;
  }
  area(child).parent = current_;
  area(child).parentMoves = kOutOfStep;
}

void WorkAreas::clearRelations() {
  // Only the relations in which the current area is the parent are cut.
  for (Area& a : areas_) {
    if (a.parent == current_) a.parent = 0;
  }
}

// --- sorted index

void WorkAreas::createIndex(const std::string& fileName, const std::string& keyField) {
  Table* t = tableFor("createIndex");
  if (!t) return;
  int field = fieldOrRaise(t, keyField);
  // The key is stored as lower-case text of the form upper(name), where name is the field name as
  // storedFieldName gives it.
  std::string keyText = "upper(" + storedFieldName(keyField) + ")";
  for (char& c : keyText) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The old index is dropped before the build, so a failed build leaves the area without an index
  // and the pointer where it stood.
  current().index.reset();
  auto index = std::make_unique<SortedIndex>(withExtension(fileName, ".ntx"), field, keyText);
  if (!index->build(*t)) return;
  current().index = std::move(index);
  t->goTo(current().index->first());
}

void WorkAreas::clearIndexes() {
  if (tableFor("clearIndexes")) current().index.reset();
}

}  // namespace coword
