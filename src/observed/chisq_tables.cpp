/*
 * Builds the five observed tables record by record, and the word statistics from them. The
 * constructor reads every document's counts once (sumColumns) to get column totals, document
 * frequencies, the grand total and idf. formatRecords then reads the counts again, one document
 * per call and in order. It writes each table's record and adds the stored cell values to the
 * column sums. Cells for words a document lacks come from a ZeroCountRow cached by row total, and
 * its counted words are written over them. Values too wide for their field are logged in
 * overflows_, later sorted into loop order or handed out per table by keptCells.
 */
#include "observed/chisq_tables.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <string_view>
#include <tuple>

#include "base/number.h"
#include "observed/observed_values.h"

namespace coword {
namespace {

constexpr std::size_t kCell = kCellWidth;
// Rows of cell texts for documents without a count are kept for at most this
// many bytes (about 150 rows of 1,023 words); a corpus with more distinct row
// totals computes the rest afresh, so that memory stays within bounds.
constexpr std::size_t kZeroRowBudget = std::size_t{8} << 20;

std::size_t index(int i) { return static_cast<std::size_t>(i); }

// A real stored into a 12-character cell with 6 decimals; false for asterisks.
bool storeCell(double value, char* out) {
  // The value goes through the same field text the table stores, so readCell returns the rounded
  // value that later steps read.
  return numberToField(Number::real(value, kCellDecimals), kCellWidth, kCellDecimals, out);
}

double readCell(const char* text) { return readStoredCell(text); }

// The integer 0 (and a count) as a cell stores it: "    0.000000".
bool storeCount(std::int64_t count, char* out) {
  return numberToField(Number::integer(count, 7), kCellWidth, kCellDecimals, out);
}

struct CellValues {
  // The values later steps read: as stored, or as computed where they did
  // not fit.
  std::array<double, kObservedTables> value{};
  // When fits[t] is false, value[t] holds the unrounded computed value instead of a read-back.
  std::array<bool, kObservedTables> fits{};
};

}  // namespace

bool operator<(const WidthOverflow& a, const WidthOverflow& b) {
  if (a.step != b.step) return a.step < b.step;
  if (a.step == WidthOverflow::Step::Cell) {
    return std::tie(a.word, a.table, a.record) < std::tie(b.word, b.table, b.record);
  }
  // Row-total entries carry word -1, so among them the (record, word) comparison orders by record
  // alone.
  return std::tie(a.record, a.word) < std::tie(b.record, b.word);
}

const char* statisticFieldName(WordStatistic statistic) {
  switch (statistic) {
    case WordStatistic::Frequency: return "WORDFRQ";
    case WordStatistic::ChiSquare: return "CHI_SQ";
    case WordStatistic::Difference: return "OBS_EXP";
    case WordStatistic::TfIdf: return "TFIDF";
    case WordStatistic::FirstRatio: return "OBSEXP";
  }
  return "";
}

int statisticWidth(WordStatistic statistic) {
  // Frequency is an integer count in the wider margin field; the other statistics use a cell with
  // the cell decimals.
  return statistic == WordStatistic::Frequency ? kMarginWidth : kCellWidth;
}

int statisticDecimals(WordStatistic statistic) {
  return statistic == WordStatistic::Frequency ? 0 : kCellDecimals;
}

// The cells of every table for one document and a count of 0, by word: they
// depend on the document's row total alone.
struct ChisqTables::ZeroCountRow {
  std::string chiSquare, difference, expected;  // words × 12 characters
  std::vector<double> chiSquareValue, differenceMagnitude;
  struct Overflow {
    int word;
    ObservedTable table;
    double value;
  };
  std::vector<Overflow> overflows;  // words ascending
};

ChisqTables::ChisqTables(DocumentCounts& counts) : counts_(counts) { sumColumns(); }

std::int64_t ChisqTables::rowTotalOf(std::int64_t d, char* margin,
                                     std::vector<WidthOverflow>* overflows) const {
  // The counts arrive in the wider cells (a count of 100000 or more does not
  // fit, and is added as it is), and the row total adds the cells as stored.
  double sum = 0.0;
  for (const WordCount& count : document_) {
    char text[kCell];
    if (storeCount(count.count, text)) {
      // Adding the read-back texts rather than the raw counts keeps the row total equal to the sum
      // of the stored cells.
      sum += readCell(text);
    } else {
      sum += static_cast<double>(count.count);
      if (overflows != nullptr) {
        overflows->push_back({WidthOverflow::Step::CountCopy, ObservedTable::ChiSquare, count.word,
                              d, static_cast<double>(count.count)});
      }
    }
  }
  // The total is stored with 0 decimals; when it overflows, the unrounded sum is truncated to an
  // integer and returned.
  if (!numberToField(Number::real(sum, kCellDecimals), kMarginWidth, 0, margin)) {
    if (overflows != nullptr) {
      overflows->push_back({WidthOverflow::Step::RowTotal, ObservedTable::ChiSquare, -1, d, sum});
    }
    return static_cast<std::int64_t>(sum);
  }
  // Example: counts 3 and 5 add to 8.0, which is stored as 8 in the margin and read back as 8.
  return static_cast<std::int64_t>(
      fieldToNumber(std::string_view(margin, kMarginWidth), kMarginWidth, 0).toDouble());
}

void ChisqTables::sumColumns() {
  const std::size_t n = index(counts_.words());
  columnTotal_.assign(n, 0);
  documentFrequency_.assign(n, 0);
  // Rewinding before and after the pass makes formatRecords' reads start at document 0, in step
  // with the record numbers.
  counts_.rewind();
  while (counts_.next(document_)) {
    for (const WordCount& count : document_) {
      columnTotal_[index(count.word)] += count.count;
      if (count.count > 0) ++documentFrequency_[index(count.word)];
    }
    char margin[kMarginWidth];
    // documents_ is still this document's record number here. Count-copy and row-total overflows
    // are logged only in this pass; formatRecords passes nullptr so they are not logged twice.
    grandTotal_ += rowTotalOf(documents_, margin, &overflows_);
    ++documents_;
  }
  counts_.rewind();

  const double binaryLogOfDocuments = binaryLog(documents_);
  inverseFrequency_.assign(n, 0.0);
  for (std::size_t w = 0; w < n; ++w) {
    // A word absent from every document keeps idf 0, and formatCells forces its tf-idf cells to 0.
    if (documentFrequency_[w] > 0) {
      inverseFrequency_[w] = inverseDocumentFrequency(binaryLogOfDocuments, documentFrequency_[w]);
    }
  }
  chiSquareSum_.assign(n, 0.0);
  differenceSum_.assign(n, 0.0);
  ratioSum_.assign(n, 0.0);
  tfidfSum_.assign(n, 0.0);
  chiSquareRow_.assign(n, 0.0);
  differenceRow_.assign(n, 0.0);
  // The scratch row is reused for every row total beyond the budget, so its contents hold only
  // until the next zeroCountRow call.
  scratchRow_ = std::make_unique<ZeroCountRow>();
}

ChisqTables::~ChisqTables() = default;

std::size_t ChisqTables::recordLength() const {
  // Example: 3 words give 1 + 3 × 12 + 8 = 45 bytes.
  return 1 + index(words()) * kCell + kMarginWidth;
}

namespace {

// One cell of every table, from the cell's count s (its stored text is kept
// by the chi-square table when e is 0) and the expected value e.
CellValues formatCells(double s, const char* storedCountText, double e, bool occursNowhere,
                       double idf, const std::array<char*, kObservedTables>& out) {
  CellValues v;
  // Values are rounded through the cell text when they fit, so the sums add the same doubles a
  // reader of the table would see.
  auto store = [&](ObservedTable table, double value) {
    const std::size_t t = index(static_cast<int>(table));
    char* cell = out[t];
    v.fits[t] = storeCell(value, cell);
    v.value[t] = v.fits[t] ? readCell(cell) : value;
  };
  if (e > 0) {
    // Example: s = 3 and e = 2 give (1 × 1) / 2 = 0.5, stored as "    0.500000".
    store(ObservedTable::ChiSquare, quotient((s - e) * (s - e), e));
  } else {
    // Left as copied in (e is 0 only where the count is 0): no new value.
    char* cell = out[index(static_cast<int>(ObservedTable::ChiSquare))];
    std::memcpy(cell, storedCountText, kCell);
    // Slot 0 is ChiSquare by the enum's order.
    v.fits[0] = true;
    v.value[0] = s;
  }
  store(ObservedTable::Difference, s - e);
  store(ObservedTable::Expected, e);
  // Both ratio and tf-idf are 0 where e is 0 or the word occurs nowhere.
  store(ObservedTable::FirstRatio, e > 0 ? quotient(s, e) : 0.0);
  store(ObservedTable::TfIdf, occursNowhere ? 0.0 : s * idf);
  return v;
}

}  // namespace

void ChisqTables::buildZeroCountRow(std::int64_t rowTotal, ZeroCountRow& row) const {
  const std::size_t n = index(words());
  // Filled with blanks first; formatCells then overwrites every cell.
  row.chiSquare.assign(n * kCell, ' ');
  row.difference.assign(n * kCell, ' ');
  row.expected.assign(n * kCell, ' ');
  row.chiSquareValue.assign(n, 0.0);
  row.differenceMagnitude.assign(n, 0.0);
  row.overflows.clear();
  char zeroText[kCell];
  storeCount(0, zeroText);
  // Throwaway buffers: for a zero count both cells are 0, and formatRecords writes the zero text
  // for these tables directly.
  char ratio[kCell], tfidf[kCell];
  for (std::size_t w = 0; w < n; ++w) {
    // e depends only on the row total and the word's column total, which is why one row serves
    // every document with this row total.
    const double e = expectedValue(rowTotal, columnTotal_[w], grandTotal_);
    const CellValues v =
        formatCells(0.0, zeroText, e, documentFrequency_[w] == 0, inverseFrequency_[w],
                    {&row.chiSquare[w * kCell], &row.difference[w * kCell], &row.expected[w * kCell],
                     ratio, tfidf});
    row.chiSquareValue[w] = v.value[0];
    row.differenceMagnitude[w] = std::fabs(v.value[1]);
    for (int t = 0; t < kObservedTables; ++t) {
      if (!v.fits[index(t)]) {
        row.overflows.push_back({static_cast<int>(w), static_cast<ObservedTable>(t), v.value[index(t)]});
      }
    }
    // A zero count gives a zero ratio and a zero tf-idf cell whatever e is.
    assert(v.value[3] == 0.0 && v.value[4] == 0.0);
  }
}

const ChisqTables::ZeroCountRow& ChisqTables::zeroCountRow(std::int64_t rowTotal) {
  if (auto found = zeroRowIndex_.find(rowTotal); found != zeroRowIndex_.end()) {
    return *zeroRows_[found->second];
  }
  // An estimate per cached row: three cell strings and two double vectors per word, plus a fixed
  // allowance. With 1,023 words and 8-byte doubles that is 1,023 × 52 + 64 = 53,260 bytes, so the
  // budget holds 157 rows.
  const std::size_t rowBytes = index(words()) * (3 * kCell + 2 * sizeof(double)) + 64;
  // Once the cache is full, each new row total is rebuilt into the scratch row every time it
  // appears and is never cached.
  if ((zeroRows_.size() + 1) * rowBytes > kZeroRowBudget) {
    buildZeroCountRow(rowTotal, *scratchRow_);
    return *scratchRow_;
  }
  auto row = std::make_unique<ZeroCountRow>();
  buildZeroCountRow(rowTotal, *row);
  zeroRowIndex_.emplace(rowTotal, zeroRows_.size());
  zeroRows_.push_back(std::move(row));
  return *zeroRows_.back();
}

void ChisqTables::formatCountCell(std::int64_t d, int w, std::int64_t count, std::int64_t rowTotal,
                                  const std::array<char*, kObservedTables>& cells) {
  const std::size_t wi = index(w);
  char countText[kCell];
  // The cells derive from the count as stored when it fits, or from the raw count when it does
  // not.
  const double s = storeCount(count, countText) ? readCell(countText) : static_cast<double>(count);
  const double e = expectedValue(rowTotal, columnTotal_[wi], grandTotal_);
  const CellValues v =
      formatCells(s, countText, e, documentFrequency_[wi] == 0, inverseFrequency_[wi], cells);
  // These overwrite the zero-row values copied in for this word, so the record's sums use the
  // counted cell.
  chiSquareRow_[wi] = v.value[0];
  differenceRow_[wi] = std::fabs(v.value[1]);
  // Ratio and tf-idf are summed here only, because their zero-count cells are always 0 and add
  // nothing.
  ratioSum_[wi] += v.value[3];
  tfidfSum_[wi] += v.value[4];
  for (int t = 0; t < kObservedTables; ++t) {
    if (!v.fits[index(t)]) {
      overflows_.push_back({WidthOverflow::Step::Cell, static_cast<ObservedTable>(t), w, d, v.value[index(t)]});
    }
  }
}

void ChisqTables::formatRecords(std::int64_t d, const std::array<char*, kObservedTables>& out) {
  const std::size_t n = index(words());
  // The stream position is the only link between d and the counts, which is why calls must come in
  // record order.
  const bool read = counts_.next(document_);
  assert(read);
  (void)read;
  char margin[kMarginWidth];
  // nullptr: this record's count-copy and row-total overflows were already logged in sumColumns.
  const std::int64_t rowTotal = rowTotalOf(d, margin, nullptr);
  const ZeroCountRow& zero = zeroCountRow(rowTotal);
  char zeroText[kCell];
  storeCount(0, zeroText);
  for (int t = 0; t < kObservedTables; ++t) {
    char* record = out[index(t)];
    record[0] = ' ';
    // Every table's record ends with the same row-total text after its n cells.
    std::memcpy(record + 1 + n * kCell, margin, kMarginWidth);
    switch (static_cast<ObservedTable>(t)) {
      case ObservedTable::ChiSquare: std::memcpy(record + 1, zero.chiSquare.data(), n * kCell); break;
      case ObservedTable::Difference: std::memcpy(record + 1, zero.difference.data(), n * kCell); break;
      case ObservedTable::Expected: std::memcpy(record + 1, zero.expected.data(), n * kCell); break;
      case ObservedTable::FirstRatio:
      case ObservedTable::TfIdf:
        // These two tables have no cached row: every zero-count cell is the zero text.
        for (std::size_t w = 0; w < n; ++w) std::memcpy(record + 1 + w * kCell, zeroText, kCell);
        break;
    }
  }
  std::copy(zero.chiSquareValue.begin(), zero.chiSquareValue.end(), chiSquareRow_.begin());
  std::copy(zero.differenceMagnitude.begin(), zero.differenceMagnitude.end(), differenceRow_.begin());

  for (const WordCount& count : document_) {
    // Counted words overwrite the zero-row cells in place, at the same offset in all five records.
    const std::size_t at = 1 + index(count.word) * kCell;
    formatCountCell(d, count.word, count.count, rowTotal,
                    {out[0] + at, out[1] + at, out[2] + at, out[3] + at, out[4] + at});
  }
  // Example: zero-row overflows for words 2 and 5, with a count for word 5, log only word 2; word
  // 5's cells were recomputed by formatCountCell. The merge walks both lists forward, so it relies
  // on the counts coming in ascending word order.
  auto next = document_.begin();  // the next word with a count, to skip its zero-row overflows
  for (auto overflowOfZeroRow = zero.overflows.begin(); overflowOfZeroRow != zero.overflows.end();
       ++overflowOfZeroRow) {
    const int w = overflowOfZeroRow->word;
    while (next != document_.end() && next->word < w) ++next;
    if (next != document_.end() && next->word == w) continue;
    overflows_.push_back({WidthOverflow::Step::Cell, overflowOfZeroRow->table, w, d, overflowOfZeroRow->value});
  }
  // Added after the counted cells replaced their zero values, so each column sum gains exactly
  // this record's stored value.
  for (std::size_t w = 0; w < n; ++w) {
    chiSquareSum_[w] += chiSquareRow_[w];
    differenceSum_[w] += differenceRow_[w];
  }
}

std::vector<WidthOverflow> ChisqTables::overflowsInLoopOrder() const {
  std::vector<WidthOverflow> ordered = overflows_;
  // The log itself stays in the order the values were found; a sorted copy is returned.
  std::stable_sort(ordered.begin(), ordered.end());
  return ordered;
}

OverflowedCells ChisqTables::keptCells(ObservedTable table) const {
  OverflowedCells kept;
  for (const WidthOverflow& overflow : overflows_) {
    // OverflowedCells numbers records from 1, while WidthOverflow counts from 0. A row total goes
    // to field index words(), the field after the last word, and count-copy entries are not kept.
    const auto record = static_cast<std::uint32_t>(overflow.record + 1);
    if (overflow.step == WidthOverflow::Step::RowTotal) {
      kept.keep(record, index(words()), Number::integer(static_cast<std::int64_t>(overflow.value)));
    } else if (overflow.step == WidthOverflow::Step::Cell && overflow.table == table) {
      kept.keep(record, index(overflow.word), Number::real(overflow.value, kCellDecimals));
    }
  }
  return kept;
}

Number ChisqTables::statistic(int w, WordStatistic statistic) const {
  const std::size_t wi = index(w);
  switch (statistic) {
    // Frequency is the exact integer column total; the others are double sums given the cell
    // decimals.
    case WordStatistic::Frequency: return Number::integer(columnTotal_[wi]);
    case WordStatistic::ChiSquare: return Number::real(chiSquareSum_[wi], kCellDecimals);
    case WordStatistic::Difference: return Number::real(differenceSum_[wi], kCellDecimals);
    case WordStatistic::TfIdf: return Number::real(tfidfSum_[wi], kCellDecimals);
    case WordStatistic::FirstRatio: return Number::real(ratioSum_[wi], kCellDecimals);
  }
  return Number::integer(0);
}

std::array<StatisticText, kWordStatistics> ChisqTables::statistics(int w) const {
  std::array<StatisticText, kWordStatistics> result;
  for (int s = 0; s < kWordStatistics; ++s) {
    const auto kind = static_cast<WordStatistic>(s);
    StatisticText& field = result[index(s)];
    // Blanks to the field width give numberToField a buffer of the right length; when fits is
    // false, the text holds the asterisks.
    field.text.assign(index(statisticWidth(kind)), ' ');
    field.fits = numberToField(statistic(w, kind), statisticWidth(kind), statisticDecimals(kind),
                               field.text.data());
  }
  return result;
}

}  // namespace coword
