// Whole runs on a small corpus whose counts the test chose: the map page
// lists each word's and each theme's documents with the most occurrences, by
// title and year when the folder holds documents.csv, else by file name.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/stage_fixture.h"

namespace coword {
namespace {

using Json = nlohmann::json;

// The word file lists the words in this order, so a word's index here is its index in the page's
// ofWord and themeOfWord arrays.
const std::vector<std::string> kWords = {"alpha", "beta", "gamma", "delta"};
// Occurrences of each word in documents 1 .. 12; document 5 holds none of
// them, so the tables without empty documents number the later ones anew.
const std::vector<std::vector<int>> kCounts = {
    {3, 1, 0, 0}, {1, 4, 0, 0}, {2, 2, 0, 0}, {0, 0, 5, 1}, {0, 0, 0, 0}, {0, 0, 1, 3},
    {6, 0, 0, 0}, {1, 1, 1, 1}, {2, 0, 0, 0}, {4, 3, 0, 0}, {1, 0, 2, 2}, {2, 2, 0, 1},
};

void writeText(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

void writeCorpus() {
  std::string wordFile;
  for (const std::string& word : kWords) wordFile += word + "\n";
  writeText("words.txt", wordFile);
  for (std::size_t d = 0; d < kCounts.size(); ++d) {
    // Every document starts with a line that holds none of the words, so document 5 still has text
    // although it holds no word.
    std::string text = "filler\n";
    for (std::size_t w = 0; w < kWords.size(); ++w) {
      // One line per occurrence: document 1 gets three "alpha and" lines, then one "beta and".
      for (int n = 0; n < kCounts[d][w]; ++n) text += kWords[w] + " and\n";
    }
    // Files are numbered from 1: kCounts[0] becomes text1.txt.
    writeText("text" + std::to_string(d + 1) + ".txt", text);
  }
}

// Titles "Paper k", each published in 2000 + k, but document 3 without a year
// and document 7's title guarded as a spreadsheet formula.
void writeDocumentsCsv() {
  std::string csv = "document,file,year,title,authors,source,doi,database,record_id,export_file,export_record\n";
  for (std::size_t k = 1; k <= kCounts.size(); ++k) {
    // Document 3 gets an empty year field; every other document gets 2000 + k, e.g. 2007 for k =
    // 7.
    const std::string year = k == 3 ? "" : std::to_string(2000 + k);
    // Document 7's title carries a leading apostrophe, which the map is expected to drop ("=Paper
    // 7") while document_themes.csv keeps it. Every other title holds a comma and doubled quotes,
    // so it is written as a quoted CSV field.
    const std::string title = k == 7 ? "'=Paper 7" : "\"Paper " + std::to_string(k) + ", \"\"quoted\"\"\"";
    csv += std::to_string(k) + ",text" + std::to_string(k) + ".txt," + year + "," + title +
           ",\"Doe, J.\",Journal,,openalex,W" + std::to_string(k) + ",works.json," + std::to_string(k) + "\n";
  }
  writeText("documents.csv", csv);
}

int runScripted() {
  // Output and errors go to out.txt and err.txt in the working directory, and standard input is
  // empty, as a scripted run needs no keys.
  const std::string command = std::string("'") + COWORD_BINARY +
                              "' --words words.txt --documents 12 --ratio no >out.txt 2>err.txt </dev/null";
  const int status = std::system(command.c_str());
  // A run ended by a signal gives -1, which fails every status check.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Json mapData(const std::string& page) {
  const std::string open = "<script type=\"application/json\" id=\"map-data\">";
  // The page is expected to hold the map-data script; its JSON is the text up to the next closing
  // script tag.
  const std::size_t from = page.find(open) + open.size();
  return Json::parse(page.substr(from, page.find("</script>", from) - from));
}

// The ten documents (numbers, 1 ..) with the largest value, the lower number
// among equals, each with its value.
std::vector<std::pair<int, int>> topTen(const std::vector<int>& valueOfDocument) {
  std::vector<std::pair<int, int>> ranked;
  for (std::size_t d = 0; d < valueOfDocument.size(); ++d) {
    // Documents with no occurrences are left out, and each index becomes a number from 1.
    if (valueOfDocument[d] > 0) ranked.emplace_back(static_cast<int>(d + 1), valueOfDocument[d]);
  }
  // The documents come in ascending order, so the stable sort keeps the lower number first among
  // equals: for alpha that gives 7 (6), 10 (4), 1 (3), then 3, 9, 12 (2).
  std::stable_sort(ranked.begin(), ranked.end(), [](auto a, auto b) { return a.second > b.second; });
  if (ranked.size() > 10) ranked.resize(10);
  return ranked;
}

// A ranking of the page as (document number, occurrences), and each listed
// document as the panel would name it.
std::vector<std::pair<int, int>> rankingOf(const Json& documents, const Json& ranking,
                                           std::vector<std::string>* names = nullptr) {
  std::vector<std::pair<int, int>> read;
  // A ranking is a flat array of pairs: an index into documents.listed, then the occurrences as a
  // string. They are taken two at a time, and an odd element left at the end is ignored.
  for (std::size_t k = 0; k + 1 < ranking.size(); k += 2) {
    const Json& listed = documents["listed"][ranking[k].get<std::size_t>()];
    const std::string file = listed[0];
    // The number is read from the file name after "text", so "text10.txt" gives 10, as stoi stops
    // at the dot.
    read.emplace_back(std::stoi(file.substr(4)), std::stoi(ranking[k + 1].get<std::string>()));
    // Each name is title|year|file.
    if (names) names->push_back(listed[1].get<std::string>() + "|" + listed[2].get<std::string>() + "|" + file);
  }
  return read;
}

void expectTheDocumentsOfEveryWordAndTheme(const Json& documents) {
  // Themes count from 1 in themeOfWord, so ofTheme is indexed by theme minus 1.
  const std::vector<std::size_t> themeOf = documents["themeOfWord"].get<std::vector<std::size_t>>();
  ASSERT_EQ(themeOf.size(), kWords.size());
  for (std::size_t w = 0; w < kWords.size(); ++w) {
    std::vector<int> counts;
    for (const std::vector<int>& document : kCounts) counts.push_back(document[w]);
    EXPECT_EQ(rankingOf(documents, documents["ofWord"][w]), topTen(counts)) << kWords[w];
  }
  const std::size_t themes = documents["themes"].size();
  ASSERT_GE(themes, 1u);
  for (std::size_t t = 1; t <= themes; ++t) {
    std::vector<int> sums;
    for (const std::vector<int>& document : kCounts) {
      int sum = 0;
      // A theme's value in a document is the sum of its words' counts: if alpha and beta shared a
      // theme, document 10 would give 4 + 3 = 7.
      for (std::size_t w = 0; w < kWords.size(); ++w) sum += themeOf[w] == t ? document[w] : 0;
      sums.push_back(sum);
    }
    EXPECT_EQ(rankingOf(documents, documents["ofTheme"][t - 1]), topTen(sums)) << "theme " << t;
  }
}

TEST(DocumentThemesRun, TheMapListsTheDocumentsOfAWordAndAThemeByTitleAndYear) {
  testing::WorkingDirectory directory;
  writeCorpus();
  writeDocumentsCsv();
  ASSERT_EQ(runScripted(), 0) << testing::fileBytes("err.txt");
  EXPECT_EQ(testing::fileBytes("err.txt"), "");
  const Json documents = mapData(testing::fileBytes("map.html"))["documents"];
  expectTheDocumentsOfEveryWordAndTheme(documents);
  // alpha: documents 7 (6), 10 (4), 1 (3), 3, 9, 12 (2), 2, 8, 11 (1).
  std::vector<std::string> names;
  rankingOf(documents, documents["ofWord"][0], &names);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "=Paper 7|2007|text7.txt", "Paper 10, \"quoted\"|2010|text10.txt",
                       "Paper 1, \"quoted\"|2001|text1.txt", "Paper 3, \"quoted\"||text3.txt",
                       "Paper 9, \"quoted\"|2009|text9.txt", "Paper 12, \"quoted\"|2012|text12.txt",
                       "Paper 2, \"quoted\"|2002|text2.txt", "Paper 8, \"quoted\"|2008|text8.txt",
                       "Paper 11, \"quoted\"|2011|text11.txt"}));
  // The table leads back from records to documents: document 6 is record 5.
  const std::string table = testing::fileBytes("document_themes.csv");
  // The header holds title and year because documents.csv was read.
  EXPECT_EQ(table.rfind("document,title,year,record,theme,name,occurrences,share,dominant\n", 0), 0u);
  // Document 5 holds no word, so no row starts with its number.
  EXPECT_EQ(table.find("\n5,"), std::string::npos);
  // Document 6 is record 5 because the empty document 5 has no record; its title keeps the CSV
  // quoting.
  EXPECT_NE(table.find("\n6,\"Paper 6, \"\"quoted\"\"\",2006,5,"), std::string::npos);
  EXPECT_NE(table.find("\n7,'=Paper 7,2007,6,"), std::string::npos);
}

TEST(DocumentThemesRun, WithoutDocumentsCsvTheMapNamesTheFilesAndAMalformedOneIsNamedInAWarning) {
  // The run is made once without documents.csv and once with a file that holds only four of its
  // columns.
  for (const bool malformed : {false, true}) {
    SCOPED_TRACE(malformed);
    testing::WorkingDirectory directory;
    writeCorpus();
    if (malformed) writeText("documents.csv", "document,file,year,title\n1,text1.txt,2001,Paper\n");
    ASSERT_EQ(runScripted(), 0) << testing::fileBytes("err.txt");
    EXPECT_EQ(testing::fileBytes("err.txt"),
              malformed ? "coword: warning: documents.csv is not a table of documents (no header row "
                          "of its own); the documents go without their titles\n"
                        : "");
    const Json documents = mapData(testing::fileBytes("map.html"))["documents"];
    expectTheDocumentsOfEveryWordAndTheme(documents);
    // Without titles, every listed document has an empty title and year and is named only by its
    // file.
    for (const Json& listed : documents["listed"]) {
      EXPECT_EQ(listed[1], "");
      EXPECT_EQ(listed[2], "");
    }
    // Without titles, the table has no title or year columns and starts with document,record.
    EXPECT_EQ(testing::fileBytes("document_themes.csv").rfind("document,record,theme,name,", 0), 0u);
  }
}

}  // namespace
}  // namespace coword
