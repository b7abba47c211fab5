// Whole runs of the real program on documents whose lines the fixed-width
// import alone would get wrong: lines ended by CR alone (classic Mac text) and
// paragraphs written as one line of thousands of characters. The records of
// every line table are computed here from the documents themselves, without
// the program's conversion or import: lines split at CR, LF or CR LF, each
// line longer than the field cut into pieces after the last blank among the
// field's width of what remains (or at the width without a blank there), and
// every piece normalised.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/trailing_blanks.h"
#include "corpus/term_normalization.h"
#include "support/scratch_directory.h"
#include "support/table_files.h"

namespace coword {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLineWidth = 1360;

int runProgram(const std::string& arguments) {
  const std::string command = std::string(COWORD_BINARY) + " " + arguments + " >out.log 2>err.log";
  return std::system(command.c_str());
}


// The document's lines, whatever ends them (CR LF, LF or CR alone); a line
// end at the very end adds no line.
std::vector<std::string> linesOf(const std::string& document) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t at = 0; at < document.size(); ++at) {
    const char c = document[at];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (c == '\r' && at + 1 < document.size() && document[at + 1] == '\n') ++at;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The records a line table must hold for the document, as stored (without
// trailing blanks).
std::vector<std::string> expectedRecords(const std::string& document) {
  std::vector<std::string> records;
  for (std::string rest : linesOf(document)) {
    std::vector<std::string> pieces;
    while (rest.size() > kLineWidth) {
      std::size_t cut = kLineWidth;
      for (std::size_t i = kLineWidth; i > 0; --i) {
        if (rest[i - 1] == ' ') {
          cut = i;
          break;
        }
      }
      pieces.push_back(rest.substr(0, cut));
      rest.erase(0, cut);
    }
    pieces.push_back(rest);
    for (std::string& piece : pieces) {
      piece.resize(kLineWidth, ' ');
      std::string normalised = normalizeTerm(piece);
      if (normalised.size() > kLineWidth) normalised.resize(kLineWidth);
      records.emplace_back(withoutTrailingBlanks(normalised));
    }
  }
  return records;
}

std::vector<std::string> storedRecords(const std::string& table) {
  std::vector<std::string> records;
  for (const std::vector<std::string>& fields : testing::storedTexts(table)) {
    records.emplace_back(withoutTrailingBlanks(fields.at(0)));
  }
  return records;
}

// Words of plain letters between single blanks, `length` characters in all.
std::string prose(std::mt19937& random, std::size_t length) {
  static const char* const kWords[] = {"ALPHA", "NETWORK", "GRAPH", "CORPUS", "ANALYSIS",
                                       "WORD",  "CITATION", "IT",   "OFTEN",  "MAPPING"};
  std::string text;
  while (text.size() < length) {
    if (!text.empty()) text += ' ';
    text += kWords[random() % std::size(kWords)];
  }
  text.resize(length);
  if (text.back() == ' ') text.back() = 'X';
  return text;
}

// The count of the word in the document's record of the occurrence matrix.
std::string countOf(std::size_t document, std::size_t wordNumber) {
  const std::string field = testing::storedTexts("matrix.dbf").at(document - 1).at(wordNumber - 1);
  return std::string(withoutLeadingBlanks(field));
}

class LineRecordsRun : public testing::ScratchDirectoryTest {};

TEST_F(LineRecordsRun, CarriageReturnLinesInDocumentsAndWordFileAreLinesOfTheirOwn) {
  // OFTEN ends one line and IT begins the next: joined, they would make
  // OFTENIT, a word in no line.
  const std::string macDocument = "THE MAP IS OFTEN\rIT SHOWS A NETWORK\r\rZEBRA GRAPHS\r";
  std::string mixed = "CR LF LINE\r\nLF LINE\nCR LINE\rLAST LINE QUOKKA";
  writeFile("TEXT1.TXT", macDocument);
  writeFile("TEXT2.TXT", mixed);
  writeFile("words.txt", "often\rit\rzebra\rquokka\rnetwork\r");
  ASSERT_EQ(runProgram("--words words.txt --documents 2"), 0) << readFile("err.log");

  EXPECT_EQ(storedRecords("text1.dbf"), expectedRecords(macDocument));
  EXPECT_EQ(storedRecords("text2.dbf"), expectedRecords(mixed));
  EXPECT_EQ(readFile("t1.txt"), "THE MAP IS OFTEN\r\nIT SHOWS A NETWORK\r\n\r\nZEBRA GRAPHS\r\n");
  EXPECT_EQ(readFile("t2.txt"), "CR LF LINE\r\nLF LINE\r\nCR LINE\r\nLAST LINE QUOKKA");

  const std::vector<std::vector<std::string>> words = testing::storedTexts("words.dbf");
  ASSERT_EQ(words.size(), 5u);
  const char* const expected[] = {"OFTEN", "IT", "ZEBRA", "QUOKKA", "NETWORK"};
  for (std::size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(withoutTrailingBlanks(words[i][0]), withoutTrailingBlanks(normalizeTerm(expected[i])));
  }
  EXPECT_EQ(countOf(1, 1), "1");  // OFTEN
  EXPECT_EQ(countOf(1, 2), "1");  // IT
  EXPECT_EQ(countOf(1, 3), "1");  // ZEBRA
  EXPECT_EQ(countOf(2, 4), "1");  // QUOKKA
  EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});
}

TEST_F(LineRecordsRun, LongLinesContinueInTheNextRecordsAndKeepEveryWord) {
  std::mt19937 random(13);
  // Paragraphs of 1,500 to 3,000 characters, each a line; a word planted
  // across column 1,360 and one far beyond it.
  std::string straddling = prose(random, 1356) + " ZEBRA " + prose(random, 900);
  std::string far = prose(random, 2500) + " QUOKKA " + prose(random, 300);
  std::string noBlank = std::string(1400, 'Z') + " QUOKKA";
  std::string exact = prose(random, kLineWidth);
  std::string blankAtTheEdge = prose(random, kLineWidth - 1) + " ZEBRA";
  const std::string crLfDocument = straddling + "\r\n" + exact + "\r\n" + far + "\r\n";
  const std::string lfDocument = far + "\n" + noBlank + "\n" + blankAtTheEdge + "\n" + straddling;
  const std::string macDocument = straddling + "\r" + far + "\r";
  std::string paragraphs;
  for (int i = 0; i < 40; ++i) paragraphs += prose(random, 1500 + random() % 1500) + "\n";
  writeFile("TEXT1.TXT", crLfDocument);
  writeFile("TEXT2.TXT", lfDocument);
  writeFile("TEXT3.TXT", macDocument);
  writeFile("TEXT4.TXT", paragraphs);
  writeFile("words.txt", "zebra\r\nquokka\r\nnetwork\r\n");
  ASSERT_EQ(runProgram("--words words.txt --documents 4"), 0) << readFile("err.log");

  EXPECT_EQ(storedRecords("text1.dbf"), expectedRecords(crLfDocument));
  EXPECT_EQ(storedRecords("text2.dbf"), expectedRecords(lfDocument));
  EXPECT_EQ(storedRecords("text3.dbf"), expectedRecords(macDocument));
  EXPECT_EQ(storedRecords("text4.dbf"), expectedRecords(paragraphs));
  EXPECT_GT(storedRecords("text1.dbf").size(), 3u);  // more records than lines
  // The converted copies keep their long lines whole.
  EXPECT_EQ(readFile("t1.txt"), crLfDocument);
  EXPECT_EQ(countOf(1, 1), "1");  // ZEBRA across column 1,360
  EXPECT_EQ(countOf(1, 2), "1");  // QUOKKA at column 2,500
  EXPECT_EQ(countOf(2, 1), "2");
  EXPECT_EQ(countOf(2, 2), "2");
  EXPECT_EQ(countOf(3, 1), "1");
  EXPECT_EQ(countOf(3, 2), "1");
  EXPECT_EQ(testing::tableProblemsIn("."), std::vector<std::string>{});
}

}  // namespace
}  // namespace coword
