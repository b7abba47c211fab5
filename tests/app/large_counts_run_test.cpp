// The real program on counts too wide for the fields that hold them: a count
// of ten million and more shows asterisks in matrix.dbf (N 7), a count of
// 100,000 and more in the observed/expected cells (N 12.6). Every later step
// takes the count itself: row totals, expected values, the removal of
// documents without any word, the ratios, the cosines and the delimited copy.
// The tables are read here byte by byte and the figures computed here from
// the counts the corpus was made with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program_launch.h"
#include "support/file_bytes.h"
#include "support/scratch_directory.h"
#include "support/table_census.h"

namespace coword {
namespace {

namespace fs = std::filesystem;
using Counts = std::vector<std::vector<std::int64_t>>;  // [document][word]

const std::vector<std::string> kWords{"xy", "zw", "qv"};

// Document d holds every word w counts[d][w] times, a thousand to a line.
void writeCorpus(const Counts& counts) {
  std::ofstream("words.txt", std::ios::binary) << "xy\r\nzw\r\nqv\r\n";
  for (std::size_t d = 0; d < counts.size(); ++d) {
    std::ofstream out("text" + std::to_string(d + 1) + ".txt", std::ios::binary);
    for (std::size_t w = 0; w < kWords.size(); ++w) {
      std::string line;
      for (int i = 0; i < 1000; ++i) line += kWords[w] + " ";
      line += "\r\n";
      std::int64_t left = counts[d][w];
      for (; left >= 1000; left -= 1000) out << line;
      for (; left > 0; --left) out << kWords[w] << ' ';
      out << "\r\n";
    }
  }
}

// The records of a table file as its cells' texts, read from the bytes as
// the file format lays them out, without the program's table code.
std::vector<std::vector<std::string>> cellsOf(const std::string& path) {
  const std::string bytes = testing::fileBytes(path);
  auto number = [&](std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value * 256 + static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
  };
  const std::uint32_t records = number(4, 4), headerLength = number(8, 2), recordLength = number(10, 2);
  std::vector<std::size_t> widths;
  for (std::size_t at = 32; bytes[at] != '\r'; at += 32) widths.push_back(static_cast<unsigned char>(bytes[at + 16]));
  std::vector<std::vector<std::string>> table;
  for (std::uint32_t r = 0; r < records; ++r) {
    std::size_t at = headerLength + std::size_t{r} * recordLength + 1;
    std::vector<std::string>& cells = table.emplace_back();
    for (std::size_t width : widths) {
      cells.push_back(bytes.substr(at, width));
      at += width;
    }
  }
  return table;
}

bool allAsterisks(const std::string& text) { return text.find_first_not_of('*') == std::string::npos; }

// The mean cosine of the columns, over the pairs of different words.
double meanCosine(const std::vector<std::vector<double>>& rows) {
  const std::size_t n = rows.empty() ? 0 : rows[0].size();
  double total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      if (i == j) continue;
      double cross = 0, squaresI = 0, squaresJ = 0;
      for (const auto& row : rows) {
        cross += row[i] * row[j];
        squaresI += row[i] * row[i];
        squaresJ += row[j] * row[j];
      }
      if (squaresI > 0 && squaresJ > 0) total += cross / std::sqrt(squaresI * squaresJ);
    }
  }
  return total / static_cast<double>(n * (n - 1));
}

double figure(const std::string& out, const std::string& label) {
  const std::size_t at = out.find(label + ": ");
  if (at == std::string::npos) return -1;
  return std::strtod(out.c_str() + at + label.size() + 2, nullptr);
}

TEST(LargeCountsRun, CountsTooWideForTheirFieldsAreReadAsTheyAre) {
  // Document 1: a count too wide for the matrix; 2 and 4: counts too wide for
  // the observed/expected cells (4 has nothing else); 5: no word at all.
  const Counts counts{{10000001, 20, 0}, {0, 150000, 30}, {5, 0, 7}, {0, 100000, 0}, {0, 0, 0}};
  testing::ScratchDirectory scratch;
  writeCorpus(counts);
  const auto ended = testing_support::launch(testing_support::Launch::scripted(
      {"--words", "words.txt", "--documents", "5", "--ratio", "yes"}));
  ASSERT_FALSE(ended.hung);
  ASSERT_EQ(ended.status, 0) << ended.err;

  // The count keeps its asterisks; nothing rewrote it as 0.
  const auto matrix = cellsOf("matrix.dbf");
  ASSERT_EQ(matrix.size(), 4u) << "only the document without any word goes";
  EXPECT_TRUE(allAsterisks(matrix[0][0])) << matrix[0][0];
  EXPECT_EQ(matrix[3][1], " 100000");
  EXPECT_NE(testing::fileBytes("matrix.txt").find("10000001,20,0\r\n"), std::string::npos)
      << testing::fileBytes("matrix.txt");

  // Expected values from the true counts: R(d) × C(w) ÷ T.
  std::vector<double> row(counts.size(), 0), column(kWords.size(), 0);
  double total = 0;
  for (std::size_t d = 0; d < counts.size(); ++d) {
    for (std::size_t w = 0; w < kWords.size(); ++w) {
      row[d] += static_cast<double>(counts[d][w]);
      column[w] += static_cast<double>(counts[d][w]);
      total += static_cast<double>(counts[d][w]);
    }
  }
  const auto expected = cellsOf("expected.dbf");
  ASSERT_EQ(expected.size(), 4u);
  std::vector<std::vector<double>> ratios;
  for (std::size_t d = 0; d < 4; ++d) {
    SCOPED_TRACE("document " + std::to_string(d + 1));
    std::vector<double>& ratioRow = ratios.emplace_back();
    for (std::size_t w = 0; w < kWords.size(); ++w) {
      const double e = row[d] * column[w] / total;
      const std::string& cell = expected[d][w];
      if (e >= 99999.9999995) {
        EXPECT_TRUE(allAsterisks(cell)) << cell;
      } else {
        EXPECT_NEAR(std::strtod(cell.c_str(), nullptr), e, 5e-7) << cell;
      }
      ratioRow.push_back(e > 0 ? static_cast<double>(counts[d][w]) / e : 0.0);
    }
    EXPECT_NEAR(std::strtod(expected[d][3].c_str(), nullptr), row[d], 0.5);
  }

  // The cosines of the counts (every document) and of the ratios (the
  // documents with a word).
  std::vector<std::vector<double>> countRows;
  for (const auto& document : counts) countRows.emplace_back(document.begin(), document.end());
  EXPECT_NEAR(figure(ended.out, "matrix mean cosine"), meanCosine(countRows), 0.0015) << ended.out;
  EXPECT_NEAR(figure(ended.out, "obsexp mean cosine"), meanCosine(ratios), 0.0015) << ended.out;

  // Each value too wide is named as it is met, the count first; every table
  // is whole.
  EXPECT_EQ(ended.err.rfind("coword: a value is too wide for the field V1;", 0), 0u) << ended.err;
  const auto census = testing::takeTableCensus(scratch.path().string());
  if (!census) GTEST_SKIP() << "dbfread is not installed";
  for (const testing::TableCensus& table : *census) EXPECT_TRUE(table.consistent()) << table.describe();
}

}  // namespace
}  // namespace coword
