#include "reference_stage.h"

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

Number sumOver(WorkAreas& db, int area, const std::string& field, bool absolute) {
  db.selectArea(area);
  Number sum = integer(0);
  db.forEachRecord([&] {
    const Number value = db.getField(field).number();
    sum = sum + (absolute ? coword::absolute(value) : value);
  });
  return sum;
}

void structureWithWidths(WorkAreas& db, int width, int decimals) {
  copyStructureExtended(db, "temp");
  db.openTable("temp");
  db.forEachRecord([&] {
    db.putField("FIELD_LEN", integer(width));
    db.putField("FIELD_DEC", integer(decimals));
  });
}

}  // namespace

void referenceObservedTables() {
  WorkAreas& db = workAreas();
  db.selectArea(1);
  db.openTable("matrix");
  const Number D = integer(db.recordCount());
  const Number L = naturalLog(D) / naturalLog(integer(2));
  disk().remove("temp.dbf");
  structureWithWidths(db, 12, 6);
  db.appendBlank();
  db.putField("FIELD_NAME", "ROWMARGIN");
  db.putField("FIELD_LEN", integer(8));
  db.putField("FIELD_TYPE", "n");
  createFromStructure(db, "chisq", "temp");
  db.closeArea();
  db.selectArea(2);
  db.openTable("chisq");
  appendFrom(db, "matrix");
  db.forEachRecord([&] {
    Number sum = integer(0);
    for (int i = 1; i <= db.fieldCount(); ++i) sum = sum + db.getField(db.fieldName(i)).number();
    db.putField("ROWMARGIN", sum);
  });
  Number T = integer(0);
  db.forEachRecord([&] { T = T + db.getField("ROWMARGIN").number(); });
  disk().remove("expected.dbf");
  for (const char* copy : {"expected", "obs_exp", "tfidf", "obsexp"}) copyTable(db, copy);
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
    const Number C = sumOver(db, 1, w, false);
    auto pass = [&](int area, auto change) {
      db.selectArea(area);
      db.forEachRecord([&] {
        const Number e = db.getField("ROWMARGIN").number() * C / T;
        change(db.getField(w).number(), e);
      });
    };
    pass(2, [&](const Number& cell, const Number& e) {
      if (e > zero) db.putField(w, (cell - e) * (cell - e) / e);
    });
    pass(3, [&](const Number& cell, const Number& e) { db.putField(w, cell - e); });
    pass(6, [&](const Number&, const Number& e) { db.putField(w, e); });
    pass(7, [&](const Number& cell, const Number& e) { db.putField(w, e > zero ? cell / e : zero); });
    db.selectArea(1);
    Number df = zero;
    db.forEachRecord([&] {
      if (db.getField(w).number() > zero) df = df + integer(1);
    });
    db.selectArea(4);
    if (df == zero) {
      db.forEachRecord([&] { db.putField(w, zero); });
      continue;
    }
    const Number idf = L - naturalLog(df) / naturalLog(integer(2));
    db.forEachRecord([&] { db.putField(w, db.getField(w).number() * idf); });
  }

  // Word statistics.
  db.selectArea(5);
  db.openTable("words");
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
    std::string w = db.getField("VARNAME").text();
    while (!w.empty() && w.back() == ' ') w.pop_back();
    const Number frequency = sumOver(db, 1, w, false);
    const Number chiSquare = sumOver(db, 2, w, false);
    const Number difference = sumOver(db, 3, w, true);
    const Number tfidf = sumOver(db, 4, w, false);
    const Number ratio = sumOver(db, 7, w, false);
    db.selectArea(5);
    db.putField("WORDFRQ", frequency);
    db.putField("CHI_SQ", chiSquare);
    db.putField("OBS_EXP", difference);
    db.putField("TFIDF", tfidf);
    db.putField("OBSEXP", ratio);
  }
}

void referenceRemoveEmptyDocuments() {
  WorkAreas& db = workAreas();
  db.closeAllAreas();
  disk().remove("obsexp.dbf");
  disk().remove("obs_exp.dbf");
  db.selectArea(1);
  db.openTable("matrix");
  db.selectArea(2);
  db.openTable("expected");
  const Number zero = Number::integer(0);
  db.forEachRecord([&] { db.markDeleted(); },
                   [&] { return db.getField("ROWMARGIN").number() == zero; });
  db.selectArea(1);
  db.setRelation("2");
  db.forEachRecord([&] { db.markDeleted(); },
                   [&] { return db.getField("B", "ROWMARGIN").number() == zero; });
  db.clearRelations();
  db.pack();
  db.selectArea(2);
  db.pack();
  db.closeAllAreas();
}

void referenceRatioTable() {
  WorkAreas& db = workAreas();
  db.selectArea(1);
  db.openTable("matrix");
  const std::int64_t K = db.recordCount();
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
  db.setRelation("1");
  db.selectArea(3);
  db.setRelation("2");
  const int n = db.fieldCount();
  db.forEachRecord([&] {
    for (int i = 1; i <= n; ++i) {
      const std::string name = db.fieldName(i);
      db.putField(name, db.getField("A", name).number() / db.getField("B", name).number());
    }
  });
}

WordStatistics referenceWordStatistics() {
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
    for (const int position : positions) row.emplace_back(withoutBlanks(words->text(position)));
  }
  return statistics;
}

}  // namespace coword::testing
