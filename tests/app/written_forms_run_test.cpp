// The real program on text written the ways real word files and documents
// are: accented letters in UTF-8 (with a byte order mark, or in Windows-1252),
// words joined by slashes, tabs and dashes, indented word file lines, and
// paragraphs written as one line longer than a line table's record. Every
// count below is worked out by hand from the purpose-built corpus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/trailing_blanks.h"
#include "program_runner.h"
#include "support/scratch_directory.h"
#include "support/table_files.h"

namespace coword {
namespace {

using testing_support::Finished;
using testing_support::runWithPipes;
using Rows = std::vector<std::vector<std::string>>;

class WrittenFormsRun : public testing::ScratchDirectoryTest {
 protected:
  void run(int documents) {
    const Finished finished =
        runWithPipes({"--words", "words.txt", "--documents", std::to_string(documents)}, "");
    ASSERT_EQ(finished.status, 0) << finished.err;
    errors = finished.err;
  }

  // The stored words of the word list, in order.
  static std::vector<std::string> words() {
    std::vector<std::string> stored;
    for (const std::vector<std::string>& record : testing::storedTexts("words.dbf")) {
      stored.emplace_back(withoutTrailingBlanks(record.at(0)));
    }
    return stored;
  }

  // The occurrence matrix: one row of counts per document.
  static Rows counts() {
    Rows rows;
    for (const std::vector<std::string>& record : testing::storedTexts("matrix.dbf")) {
      rows.emplace_back();
      for (const std::string& field : record) rows.back().emplace_back(withoutBlanks(field));
    }
    return rows;
  }

  std::string errors;
};

TEST_F(WrittenFormsRun, AccentedLettersMatchTheirPlainLettersAndLabelsKeepTheUsersSpelling) {
  // UTF-8 with a byte order mark, and one line in Windows-1252 (r\xE9seau).
  writeFile("words.txt",
            "\xEF\xBB\xBF" "caf\xC3\xA9\r\nStra\xC3\x9F" "e\r\nna\xC3\xAFve model\r\n"
            "\xC3\x98rsted\r\nr\xE9seau\r\n");
  writeFile("TEXT1.TXT",
            "\xEF\xBB\xBF" "Caf\xC3\xA9 life on the Stra\xC3\x9F" "e.\r\n"
            "A na\xC3\xAFve model of the cafe\r\n");
  writeFile("TEXT2.TXT", "\xC3\xB8rsted and the CAF\xC3\x89\nstrasse, naive model\n");
  // Windows-1252: the line is not UTF-8, so its accented letters go.
  writeFile("TEXT3.TXT", "r\xE9seau caf\xE9 \xD8rsted na\xEFve model\r\n");
  run(3);

  EXPECT_EQ(words(), (std::vector<std::string>{"CAFE", "STRASSE", "NAIVE MODEL", "ORSTED", "RSEAU"}));
  //                 CAFE STRASSE NAIVE MODEL ORSTED RSEAU
  EXPECT_EQ(counts(), (Rows{{"2", "1", "1", "0", "0"},
                            {"1", "1", "1", "1", "0"},
                            {"0", "0", "0", "0", "1"}}));
  // The converted copy keeps the document's bytes, its byte order mark too.
  EXPECT_EQ(readFile("t1.txt"), readFile("TEXT1.TXT"));

  // The labels are the word file's lines as UTF-8; the Windows-1252 line is
  // read as that code page, as every line was before.
  const std::string graph = readFile("cosine.graphml");
  for (const char* label : {"caf\xC3\xA9", "Stra\xC3\x9F" "e", "na\xC3\xAFve model",
                            "\xC3\x98rsted", "r\xC3\xA9seau"}) {
    EXPECT_NE(graph.find(std::string("<data key=\"label\">") + label + "</data>"), std::string::npos)
        << label;
  }
  EXPECT_EQ(graph.find("\xC3\x83"), std::string::npos);  // no UTF-8 read as Windows-1252 ("Ã")
  EXPECT_EQ(graph.find("\xEF\xBB\xBF"), std::string::npos);
  const std::string themes = readFile("themes.csv");
  for (const char* spelling : {"caf\xC3\xA9", "Stra\xC3\x9F" "e", "\xC3\x98rsted", "r\xC3\xA9seau"}) {
    EXPECT_NE(themes.find(spelling), std::string::npos) << spelling << "\n" << themes;
  }
  EXPECT_NE(readFile("map.html").find("caf\\u00e9"), std::string::npos);
}

TEST_F(WrittenFormsRun, SlashesTabsBarsAndDashesSeparateWordsAndIndentedWordsAreWords) {
  writeFile("words.txt",
            "science/technology\r\ninput\toutput\r\n  network\r\n\tpolicy\r\nco-word\r\nscience\r\n");
  writeFile("TEXT1.TXT",
            "Science/technology and input\toutput\r\n"
            "science\xE2\x80\x93technology, science\xE2\x80\x94technology\r\n");  // en and em dash
  writeFile("TEXT2.TXT", "network policy | research\\policy\r\nco-word network\r\n");
  // Windows-1252 en dash (0x96): not UTF-8, so no dash, and it is deleted.
  writeFile("TEXT3.TXT", "science\x96technology/science\r\n");
  run(3);

  EXPECT_EQ(words(), (std::vector<std::string>{"SCIENCE TECHNOLOGY", "INPUT OUTPUT", "NETWORK",
                                                "POLICY", "COWORD", "SCIENCE"}));
  //                 SCIENCE TECHNOLOGY, INPUT OUTPUT, NETWORK, POLICY, COWORD, SCIENCE
  EXPECT_EQ(counts(), (Rows{{"3", "1", "0", "0", "0", "3"},
                            {"0", "0", "2", "2", "1", "0"},
                            {"0", "0", "0", "0", "0", "1"}}));
  EXPECT_EQ(readFile("t2.txt"), readFile("TEXT2.TXT"));
  // The labels show the lines as written, without the indentation.
  const std::string graph = readFile("cosine.graphml");
  for (const char* label : {"science/technology", "input&#9;output", "network", "policy"}) {
    EXPECT_NE(graph.find(std::string("<data key=\"label\">") + label + "</data>"), std::string::npos)
        << label;
  }
}

// A line of `filler` words up to column `column` (a blank there), so that
// what follows begins a line table's next record.
std::string fillerUpTo(std::size_t column) {
  std::string line;
  while (line.size() < column) line += "alpha beta gamma delta ";
  line.resize(column - 1);
  if (line.back() == ' ') line.back() = 'x';
  return line + " ";
}

TEST_F(WrittenFormsRun, PhrasesAcrossTheEndOfALineTablesRecordCountAsInTheWholeLine) {
  // RESEARCH ends the first record (its blank is column 1,360) and POLICY
  // begins the second; in the second line the next record begins with the
  // word "en", which alone would keep WOMEN from losing its ending.
  const std::string first = fillerUpTo(1351) + "research policy and more alpha";
  const std::string second = fillerUpTo(1351) + "research en women of science alpha";
  ASSERT_EQ(first.substr(1351, 9), "research ");
  writeFile("words.txt", "research policy\r\nresearch\r\nwomen\r\npolicy\r\nscience\r\n");
  writeFile("TEXT1.TXT", first + "\r\n" + second + "\r\n");
  writeFile("TEXT2.TXT", "research policy of science\r\n");
  run(2);

  EXPECT_EQ(words(), (std::vector<std::string>{"RESEARCH POLICY", "RESEARCH", "WOM", "POLICY", "SCIENCE"}));
  //                 RESEARCH POLICY, RESEARCH, WOM, POLICY, SCIENCE
  EXPECT_EQ(counts(), (Rows{{"1", "2", "1", "1", "1"}, {"1", "1", "0", "1", "1"}}));

  // The line table still holds each long line in two records, cut after the
  // last blank among the first 1,360 characters.
  std::vector<std::string> records;
  for (const std::vector<std::string>& record : testing::storedTexts("text1.dbf")) {
    records.emplace_back(withoutTrailingBlanks(record.at(0)));
  }
  ASSERT_EQ(records.size(), 4u);
  EXPECT_TRUE(records[0].ends_with(" RESEARCH")) << records[0];
  EXPECT_EQ(records[1], "POLICY AND MORE ALPHA");
  EXPECT_EQ(records[3], "EN WOMEN OF SCIENCE ALPHA");
  EXPECT_EQ(readFile("t1.txt"), readFile("TEXT1.TXT"));
}

}  // namespace
}  // namespace coword
