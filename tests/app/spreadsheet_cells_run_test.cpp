// Words spelt like spreadsheet formulas reach themes.csv as text: a cell of
// the user's that begins with =, +, -, @ gets a leading quote mark, which a
// spreadsheet shows instead of running (=HYPERLINK(...) could send the
// sheet's contents away).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "program_runner.h"
#include "support/file_bytes.h"
#include "support/scratch_directory.h"

namespace coword {
namespace {

using testing_support::Finished;
using testing_support::runWithPipes;

using SpreadsheetCellsRun = testing::ScratchDirectoryTest;

TEST_F(SpreadsheetCellsRun, TheUsersFormulasAreTextInTheThemesTable) {
  // Each formula normalises to a word (@ is kept) that one document holds
  // alone, so that each is a theme of its own, named by it.
  testing::writeFileBytes("words.txt", "=network\n+science\n@sum(1)\n-citation\n");
  testing::writeFileBytes("text1.txt", "network\n");
  testing::writeFileBytes("text2.txt", "science science\n");
  testing::writeFileBytes("text3.txt", "@sum(1) @sum(1) @sum(1)\n");
  testing::writeFileBytes("text4.txt", "citation citation citation citation\n");
  const Finished finished = runWithPipes({"--words", "words.txt", "--documents", "4"}, "");
  ASSERT_EQ(finished.status, 0) << finished.err;

  // The names and members columns; a member list starts with its first word.
  const std::string table = testing::fileBytes("themes.csv");
  std::istringstream rows(table);
  std::string row;
  std::getline(rows, row);
  ASSERT_EQ(row, "theme,name,words,frequency,centrality,density,quadrant,members,documents");
  std::vector<std::string> cells;
  while (std::getline(rows, row)) {
    const std::size_t nameStart = row.find(',') + 1;
    cells.push_back(row.substr(nameStart, row.find(',', nameStart) - nameStart));
    const std::size_t documentsStart = row.rfind(',');
    const std::size_t membersStart = row.rfind(',', documentsStart - 1) + 1;
    cells.push_back(row.substr(membersStart, documentsStart - membersStart));
  }
  // The document-theme table's names (its fourth column) alike.
  std::istringstream documentRows(testing::fileBytes("document_themes.csv"));
  std::getline(documentRows, row);
  ASSERT_EQ(row, "document,record,theme,name,occurrences,share,dominant");
  while (std::getline(documentRows, row)) {
    std::size_t nameStart = 0;
    for (int comma = 0; comma < 3; ++comma) nameStart = row.find(',', nameStart) + 1;
    cells.push_back(row.substr(nameStart, row.find(',', nameStart) - nameStart));
  }
  ASSERT_FALSE(cells.empty()) << table;
  for (const std::string& cell : cells) {
    EXPECT_EQ(std::string("=+-@").find(cell.front()), std::string::npos) << cell << "\n" << table;
  }
  for (const char* guarded : {"'=network", "'+science", "'@sum(1)", "'-citation"}) {
    EXPECT_NE(table.find(guarded), std::string::npos) << guarded << "\n" << table;
  }
}

}  // namespace
}  // namespace coword
