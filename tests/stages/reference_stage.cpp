/*
 * Runs the observed tables step, the removal of empty documents and the ratio table step the long
 * way, record by record through the work areas, so tests can compare the files they leave with
 * those the stage leaves. KeptFields carries each value whose cell was written as asterisks, keyed
 * by table, record number and field name in upper case. A later read therefore gets the value
 * itself, and the loops go on past each overflow. The three steps must run in the order written,
 * since each opens tables the one before leaves, and the packing renumbers the kept values to
 * match the packed records.
 */
#include "reference_stage.h"

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "base/disk.h"
#include "base/number.h"
#include "base/trailing_blanks.h"
#include "table/structure_tables.h"
#include "table/table.h"
#include "table/work_areas.h"

namespace coword::testing {
namespace {

Number integer(std::int64_t value) { return Number::integer(value); }

std::string upper(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// Walks every record of the table in the given area and adds the field's value as kept, taking
// absolute values when asked; it leaves that area selected.
Number sumOver(WorkAreas& db, int area, const std::string& table, const std::string& field,
               bool absolute, const KeptFields& kept) {
  db.selectArea(area);
  Number sum = integer(0);
  db.forEachRecord([&] {
    const Number value = kept.read(db, table, field);
    sum = sum + (absolute ? coword::absolute(value) : value);
  });
  return sum;
}

// Copies the open table's structure into temp, which it then opens, and gives every field there
// the same width and decimals, so each numeric cell of the table made from temp is alike.
void structureWithWidths(WorkAreas& db, int width, int decimals) {
  copyStructureExtended(db, "temp");
  db.openTable("temp");
  db.forEachRecord([&] {
    db.putField("FIELD_LEN", integer(width));
    db.putField("FIELD_DEC", integer(decimals));
  });
}

}  // namespace

// Count cells carry a zero-based column, so column 0 becomes field V1 of table matrix; the record
// number is used as given.
KeptFields KeptFields::ofCounts(const OverflowedCells& counts) {
  KeptFields kept;
  for (const auto& [cell, value] : counts) {
    std::string field = std::to_string(cell.second + 1);
    field.insert(field.begin(), 'V');
    kept.values_.emplace(std::tuple{std::string("matrix"), cell.first, field}, value);
  }
  return kept;
}

// A kept value takes precedence over the cell; otherwise the cell is read from the current record
// of the selected area.
Number KeptFields::read(WorkAreas& db, const std::string& table, const std::string& field) const {
  const auto found =
      values_.find({table, static_cast<std::uint32_t>(db.recordNumber()), upper(field)});
  return found != values_.end() ? found->second : db.getField(field).number();
}

// Writes the value, then checks what the cell holds. Only a cell made entirely of asterisks keeps
// the value; any other text drops an earlier kept value for that cell, so a value that fits is
// read from the cell again. A field the table lacks reads as empty and keeps nothing.
void KeptFields::store(WorkAreas& db, const std::string& table, const std::string& field,
                       const Number& value) {
  db.putField(field, value);
  const std::tuple key{table, static_cast<std::uint32_t>(db.recordNumber()), upper(field)};
  Table* shown = db.table();
  const int position = shown != nullptr ? shown->findField(field) : -1;
  const std::string_view stored = position >= 0 ? shown->text(position) : std::string_view();
  if (!stored.empty() && stored.find_first_not_of('*') == std::string_view::npos) {
    values_.insert_or_assign(key, value);
  } else {
    values_.erase(key);
  }
}

// Turns kept values back into cells, for example field V12 of record 5 becomes column 11 of record
// 5.
OverflowedCells KeptFields::cellsOf(const std::string& table) const {
  OverflowedCells cells;
  for (const auto& [key, value] : values_) {
    const auto& [name, record, field] = key;
    // Handed on only for tables of word fields V1, V2, ... (the matrix and the ratio table).
    if (name != table || field.front() != 'V') continue;
    cells.keep(record, std::stoul(field.substr(1)) - 1, value);
  }
  return cells;
}

// Walks a copy of the map, so entries added under the new table name never join the walk; kept
// values of the target table with no counterpart in the source stay as they are.
void KeptFields::copy(const std::string& from, const std::string& to) {
  for (const auto& [key, value] : std::map(values_)) {
    if (std::get<0>(key) == from) values_.insert_or_assign({to, std::get<1>(key), std::get<2>(key)}, value);
  }
}

// Drops the kept values of removed records and moves each later record up by the number removed
// before it. Record numbers start at 1, so record r is checked at removed[r - 1]. With removed =
// {false, true, false}, record 2 goes and record 3 becomes 2; records past the end of the list
// stay.
void KeptFields::pack(const std::string& table, const std::vector<bool>& removed) {
  std::map<std::tuple<std::string, std::uint32_t, std::string>, Number> packed;
  for (const auto& [key, value] : values_) {
    const auto& [name, record, field] = key;
    if (name != table) {
      packed.emplace(key, value);
      continue;
    }
    if (record - 1 < removed.size() && removed[record - 1]) continue;
    std::uint32_t gone = 0;
    for (std::uint32_t r = 1; r < record; ++r) gone += r - 1 < removed.size() && removed[r - 1];
    packed.emplace(std::tuple{name, record - gone, field}, value);
  }
  values_ = std::move(packed);
}

// WORDFRQ is shown without decimals; every other kept value is shown with 6.
std::string KeptFields::text(const std::string& table, std::uint32_t record,
                             const std::string& field) const {
  return keptValueText(values_.at({table, record, upper(field)}),
                       field == "WORDFRQ" ? 0 : 6);
}

bool KeptFields::holds(const std::string& table, std::uint32_t record, const std::string& field) const {
  return values_.count({table, record, upper(field)}) != 0;
}

void referenceObservedTables(KeptFields& kept) {
  WorkAreas& db = workAreas();
  db.selectArea(1);
  db.openTable("matrix");
  // L is log2 of the number of documents and is the base of every idf below: 3 documents give
  // 1.584963.
  const Number D = integer(db.recordCount());
  const Number L = naturalLog(D) / naturalLog(integer(2));
  disk().remove("temp.dbf");
  // chisq gets every word field 12 wide with 6 decimals, plus ROWMARGIN, 8 wide.
  structureWithWidths(db, 12, 6);
  db.appendBlank();
  db.putField("FIELD_NAME", "ROWMARGIN");
  db.putField("FIELD_LEN", integer(8));
  db.putField("FIELD_TYPE", "n");
  createFromStructure(db, "chisq", "temp");
  db.closeArea();
  db.selectArea(2);
  db.openTable("chisq");
  // The counts appended field by field, each read as the matrix keeps it.
  db.selectArea(1);
  db.openTable("matrix");
  db.forEachRecord([&] {
    db.selectArea(2);
    db.appendBlank();
    db.selectArea(1);
    for (int i = 1; i <= db.fieldCount(); ++i) {
      const std::string name = db.fieldName(i);
      const Number count = kept.read(db, "matrix", name);
      db.selectArea(2);
      kept.store(db, "chisq", name, count);
      db.selectArea(1);
    }
  });
  db.closeArea();
  db.selectArea(2);
  // The row total of each document is summed from the counts just written.
  db.forEachRecord([&] {
    Number sum = integer(0);
    for (int i = 1; i <= db.fieldCount(); ++i) sum = sum + kept.read(db, "chisq", db.fieldName(i));
    kept.store(db, "chisq", "ROWMARGIN", sum);
  });
  Number T = integer(0);
  // T, the total of all counts, is summed from the row totals.
  db.forEachRecord([&] { T = T + kept.read(db, "chisq", "ROWMARGIN"); });
  disk().remove("expected.dbf");
  // expected, obs_exp, tfidf and obsexp start as copies of chisq, holding counts and row totals
  // along with their kept values, so each pass below rewrites one word column in place. The areas
  // are 1 matrix, 2 chisq, 3 obs_exp, 4 tfidf, 6 expected and 7 obsexp.
  for (const char* copy : {"expected", "obs_exp", "tfidf", "obsexp"}) {
    copyTable(db, copy);
    kept.copy("chisq", copy);
  }
  db.selectArea(6);
  db.openTable("expected");
  db.selectArea(7);
  db.openTable("obsexp");
  db.selectArea(3);
  db.openTable("obs_exp");
  db.selectArea(4);
  db.openTable("tfidf");
  db.selectArea(1);
  db.openTable("matrix");

  const Number zero = integer(0);
  const int words = db.fieldCount();
  for (int i = 1; i <= words; ++i) {
    db.selectArea(1);
    const std::string w = db.fieldName(i);
    const Number C = sumOver(db, 1, "matrix", w, false, kept);
    // Each pass reads its table's own copy of the row total and its current cell for word w, with
    // e = row total x column total / T; in the worked example the first document and word give 2 x
    // 3 / 4 = 1.5.
    auto pass = [&](int area, const char* table, auto change) {
      db.selectArea(area);
      db.forEachRecord([&] {
        const Number e = kept.read(db, table, "ROWMARGIN") * C / T;
        change(table, kept.read(db, table, w), e);
      });
    };
    pass(2, "chisq", [&](const char* t, const Number& cell, const Number& e) {
      // Where e is 0, the chi-square cell keeps the count it was copied with.
      if (e > zero) kept.store(db, t, w, (cell - e) * (cell - e) / e);
    });
    pass(3, "obs_exp", [&](const char* t, const Number& cell, const Number& e) {
      kept.store(db, t, w, cell - e);
    });
    pass(6, "expected", [&](const char* t, const Number&, const Number& e) { kept.store(db, t, w, e); });
    pass(7, "obsexp", [&](const char* t, const Number& cell, const Number& e) {
      // A ratio whose e is 0 is written as 0.
      kept.store(db, t, w, e > zero ? cell / e : zero);
    });
    db.selectArea(1);
    // df counts the documents in which the word occurs at all.
    Number df = zero;
    db.forEachRecord([&] {
      if (kept.read(db, "matrix", w) > zero) df = df + integer(1);
    });
    db.selectArea(4);
    // A word in no document gets 0 throughout. Otherwise each copied count is multiplied by log2 D
    // - log2 df, for example 1 x (1.584963 - 1) = 0.584963 for a word in 2 of 3 documents.
    if (df == zero) {
      db.forEachRecord([&] { kept.store(db, "tfidf", w, zero); });
      continue;
    }
    const Number idf = L - naturalLog(df) / naturalLog(integer(2));
    db.forEachRecord([&] { kept.store(db, "tfidf", w, kept.read(db, "tfidf", w) * idf); });
  }

  // Word statistics.
  db.selectArea(5);
  db.openTable("words");
  // words is rebuilt: its records go to words2, its structure gains the five numeric fields, and
  // the records come back through appendFrom before words2 is deleted.
  disk().remove("words2.dbf");
  copyTable(db, "words2");
  disk().remove("temp.dbf");
  copyStructureExtended(db, "temp");
  db.openTable("temp");
  const struct {
    const char* name;
    int width;
    int decimals;
  } added[] = {{"WordFrq", 8, -1}, {"chi_sq", 12, 6}, {"obs_exp", 12, 6}, {"obsexp", 12, 6}, {"tfidf", 12, 6}};
  for (const auto& field : added) {
    db.appendBlank();
    db.putField("FIELD_NAME", field.name);
    db.putField("FIELD_TYPE", "n");
    db.putField("FIELD_LEN", integer(field.width));
    if (field.decimals >= 0) db.putField("FIELD_DEC", integer(field.decimals));
  }
  createFromStructure(db, "words", "temp");
  appendFrom(db, "words2");
  disk().remove("words2.dbf");
  db.selectArea(5);
  for (db.goTop(); !db.atEnd(); db.skip()) {
    // VARNAME, trimmed of trailing blanks, names the word's field in every table.
    std::string w = db.getField("VARNAME").text();
    while (!w.empty() && w.back() == ' ') w.pop_back();
    const Number frequency = sumOver(db, 1, "matrix", w, false, kept);
    const Number chiSquare = sumOver(db, 2, "chisq", w, false, kept);
    // The differences are summed as absolute values, so positive and negative ones do not cancel.
    const Number difference = sumOver(db, 3, "obs_exp", w, true, kept);
    const Number tfidf = sumOver(db, 4, "tfidf", w, false, kept);
    const Number ratio = sumOver(db, 7, "obsexp", w, false, kept);
    db.selectArea(5);
    kept.store(db, "words", "WORDFRQ", frequency);
    kept.store(db, "words", "CHI_SQ", chiSquare);
    kept.store(db, "words", "OBS_EXP", difference);
    kept.store(db, "words", "TFIDF", tfidf);
    kept.store(db, "words", "OBSEXP", ratio);
  }
}

void referenceRemoveEmptyDocuments(KeptFields& kept) {
  WorkAreas& db = workAreas();
  db.closeAllAreas();
  disk().remove("obsexp.dbf");
  disk().remove("obs_exp.dbf");
  db.selectArea(1);
  db.openTable("matrix");
  db.selectArea(2);
  db.openTable("expected");
  const Number zero = Number::integer(0);
  std::vector<bool> removedExpected, removedMatrix;
  db.forEachRecord([&] {
    // An expected record is deleted when its row total reads as 0.
    removedExpected.push_back(kept.read(db, "expected", "ROWMARGIN") == zero);
    if (removedExpected.back()) db.markDeleted();
  });
  // The matrix record goes with the expected record of the same number; one
  // beyond the last of those meets a row total that reads as 0.
  db.selectArea(1);
  db.forEachRecord([&] {
    const auto k = static_cast<std::size_t>(db.recordNumber() - 1);
    removedMatrix.push_back(k >= removedExpected.size() || removedExpected[k]);
    if (removedMatrix.back()) db.markDeleted();
  });
  // Both tables are packed and their kept values are renumbered the same way, so later reads by
  // record number still meet their own values.
  db.pack();
  db.selectArea(2);
  db.pack();
  db.closeAllAreas();
  kept.pack("matrix", removedMatrix);
  kept.pack("expected", removedExpected);
}

void referenceRatioTable(KeptFields& kept) {
  WorkAreas& db = workAreas();
  db.selectArea(1);
  db.openTable("matrix");
  const std::int64_t K = db.recordCount();
  // obsexp takes the matrix structure with every word field 11 wide with 3 decimals, and gets one
  // blank record per matrix record.
  structureWithWidths(db, 11, 3);
  disk().remove("obsexp.dbf");
  createFromStructure(db, "obsexp", "temp");
  for (std::int64_t k = 0; k < K; ++k) db.appendBlank();
  db.openTable("matrix");
  db.selectArea(2);
  db.openTable("expected");
  db.selectArea(3);
  db.openTable("obsexp");
  db.selectArea(2);
  // The loop below walks only obsexp and never moves areas 1 and 2 itself; it relies on these
  // relations to keep matrix and expected on the matching record.
  db.setRelation("1");
  db.selectArea(3);
  db.setRelation("2");
  const int n = db.fieldCount();
  db.forEachRecord([&] {
    for (int i = 1; i <= n; ++i) {
      const std::string name = db.fieldName(i);
      db.selectArea(1);
      const Number count = kept.read(db, "matrix", name);
      db.selectArea(2);
      const Number expected = kept.read(db, "expected", name);
      db.selectArea(3);
      // Each cell is the count over its expected value, stored through kept, so a ratio written as
      // asterisks stays exact for later reads.
      kept.store(db, "obsexp", name, count / expected);
    }
  });
}

// Reads words.dbf as it was left; a missing file gives no fields and no rows. Fields are taken in
// this order where they exist. A cell with a kept value shows that value's text, and any other
// cell shows its stored text with blanks removed.
WordStatistics referenceWordStatistics(const KeptFields& kept) {
  WordStatistics statistics;
  const std::unique_ptr<Table> words = Table::open("words.dbf", TableAccess::ReadOnly);
  if (!words) return statistics;
  std::vector<int> positions;
  for (const char* name : {"WORDFRQ", "CHI_SQ", "OBS_EXP", "OBSEXP", "TFIDF"}) {
    const int position = words->findField(name);
    if (position < 0) continue;
    statistics.fields.push_back(name);
    positions.push_back(position);
  }
  for (std::uint32_t r = 1; r <= words->recordCount(); ++r) {
    words->goTo(r);
    std::vector<std::string>& row = statistics.rows.emplace_back();
    for (std::size_t f = 0; f < positions.size(); ++f) {
      const std::string& field = statistics.fields[f];
      row.emplace_back(kept.holds("words", r, field) ? kept.text("words", r, field)
                                                     : std::string(withoutBlanks(words->text(positions[f]))));
    }
  }
  return statistics;
}

}  // namespace coword::testing
