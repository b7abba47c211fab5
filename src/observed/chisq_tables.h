// The chi-square, difference, expected-value, first ratio and tf-idf tables,
// computed from the occurrence counts in one pass per table instead of one per
// word, and the word statistics summed over their stored cells.
//
// The plain way (the reference loops, tests/observed/reference_loops.cpp) walks
// the tables once per word and rounds every cell into its field before anything
// reads it again. This computes the same stored texts record by record: the
// column totals first (one pass over the counts), then every table's record d
// from its own row total (a second pass, so that no per-document state is
// kept), while the column sums of the stored (rounded) values are kept in
// record order, so each sum adds the same doubles in the same order. Cells of a
// document with no count for a word depend on the document's row total only;
// their texts are made once per distinct row total.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/number.h"
#include "observed/occurrence_counts.h"
#include "table/overflowed_cells.h"

namespace coword {

// The tables in the order the per-word loop fills them.
enum class ObservedTable : std::uint8_t { ChiSquare, Difference, Expected, FirstRatio, TfIdf };
inline constexpr int kObservedTables = 5;

// A value that did not fit its field, placed where the reference loops meet
// it: copying the counts in (record, word), the row totals (record), then the
// cells (word, table, record). Its value is what every later step reads in
// place of the asterisks.
struct WidthOverflow {
  enum class Step : std::uint8_t { CountCopy, RowTotal, Cell };
  Step step = Step::Cell;
  ObservedTable table = ObservedTable::ChiSquare;  // for Step::Cell
  int word = -1;                                    // -1 for the row total
  std::int64_t record = 0;                          // from 0
  double value = 0.0;
};
bool operator<(const WidthOverflow& a, const WidthOverflow& b);

// The word statistics in the order they are stored into a word's record.
enum class WordStatistic : std::uint8_t { Frequency, ChiSquare, Difference, TfIdf, FirstRatio };
inline constexpr int kWordStatistics = 5;
struct StatisticText {
  std::string text;  // the field's stored text, asterisks when it did not fit
  bool fits = true;
};
// Stored field name, width and decimals of a statistic in the word list.
const char* statisticFieldName(WordStatistic statistic);
int statisticWidth(WordStatistic statistic);
int statisticDecimals(WordStatistic statistic);

class ChisqTables {
 public:
  // Reads the counts once here and once more as the records are formatted.
  explicit ChisqTables(DocumentCounts& counts);
  ~ChisqTables();

  std::int64_t documents() const { return documents_; }
  int words() const { return counts_.words(); }
  // Deletion mark, one 12-character cell per word, the 8-character row total.
  std::size_t recordLength() const;

  // Writes record d (from 0) of every table into out[table], recordLength()
  // bytes each. Call for d = 0, 1, ... in order.
  void formatRecords(std::int64_t d, const std::array<char*, kObservedTables>& out);

  // Every value that did not fit, in the order the loops would raise them.
  // Complete once every record was formatted.
  std::vector<WidthOverflow> overflowsInLoopOrder() const;
  // The cells of one table that did not fit, the row total as the field after
  // the words, with the values they stand for.
  OverflowedCells keptCells(ObservedTable table) const;

  // A word statistic of word w, after every record was formatted: the count
  // total, or a column sum of stored cells added in record order (a cell too
  // narrow for its value adds the value).
  Number statistic(int w, WordStatistic statistic) const;
  // All five as their fields store them.
  std::array<StatisticText, kWordStatistics> statistics(int w) const;

  std::int64_t grandTotal() const { return grandTotal_; }
  std::int64_t columnTotal(int w) const { return columnTotal_[static_cast<std::size_t>(w)]; }

 private:
  struct ZeroCountRow;
  void sumColumns();
  // R(d) as read back from its field, whose text goes to `margin`, or the sum
  // itself when it did not fit; what did not fit goes to `overflows` when
  // given.
  std::int64_t rowTotalOf(std::int64_t d, char* margin, std::vector<WidthOverflow>* overflows) const;
  const ZeroCountRow& zeroCountRow(std::int64_t rowTotal);
  void buildZeroCountRow(std::int64_t rowTotal, ZeroCountRow& row) const;
  void formatCountCell(std::int64_t d, int w, std::int64_t count, std::int64_t rowTotal,
                       const std::array<char*, kObservedTables>& cells);

  DocumentCounts& counts_;
  std::int64_t documents_ = 0;
  std::vector<WordCount> document_;             // the counts of the document being read
  std::vector<std::int64_t> columnTotal_;        // C(w), over the counts as read
  std::vector<std::int64_t> documentFrequency_;  // df(w)
  std::vector<double> inverseFrequency_;         // idf(w) where df(w) > 0
  std::int64_t grandTotal_ = 0;

  std::vector<WidthOverflow> overflows_;
  // Column sums of the stored cells, in record order.
  std::vector<double> chiSquareSum_, differenceSum_, ratioSum_, tfidfSum_;
  std::vector<double> chiSquareRow_, differenceRow_;  // the current record's stored values

  std::unordered_map<std::int64_t, std::size_t> zeroRowIndex_;
  std::vector<std::unique_ptr<ZeroCountRow>> zeroRows_;
  std::unique_ptr<ZeroCountRow> scratchRow_;
};

}  // namespace coword
