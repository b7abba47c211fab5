/*
 * Checks the occurrence matrix, which has one record per document and one numeric field of width 7
 * per word, named V1, V2 and so on. Each field holds the count of that word in that document's
 * line table. The fixture's prepare runs the phases in the program's order, feeding the documents
 * taken as empty into the line tables and the documents with long lines into the counting. It
 * returns the CountedMatrix. Tests compare whole files through tableBytes, read records at
 * computed offsets, and recheck every count with countOccurrences over the line tables.
 */
#include "corpus/occurrence_matrix.h"

#include <gtest/gtest.h>

#include <random>

#include "corpus/line_tables.h"
#include "corpus/occurrence_counting.h"
#include "corpus/word_list.h"
#include "corpus_directory.h"
#include "support/recording_failures.h"
#include "table_bytes.h"

namespace coword {
namespace {

using testing::rightAligned;
using testing::tableBytes;

class OccurrenceMatrix : public testing::CorpusDirectory {
 protected:
  // The preparation as the run does it, from a word file and documents 1 .. n.
  CountedMatrix prepare(const std::string& wordFile, std::int64_t documents) {
    writeFile("words.txt", wordFile);
    setUpWordList();
    // Conversion comes first because its result feeds prepareLineTables, and the matrix is created
    // before countOccurrencesForAll fills it.
    const DocumentsTakenAsEmpty empty = convertDocuments(documents);
    prepareWordList("words.txt");
    const DocumentsWithLongLines longLines = prepareLineTables(documents, empty);
    createOccurrenceMatrix();
    CountedMatrix counted = countOccurrencesForAll(documents, longLines);
    workAreas().closeAllAreas();
    return counted;
  }

  static std::string counts(std::initializer_list<int> values) {
    // The leading blank is the live-record deletion mark. Each count follows right-aligned in
    // seven characters, matching the N 7 fields.
    std::string record = " ";
    for (int value : values) record += rightAligned(std::to_string(value), 7);
    return record;
  }
};

TEST_F(OccurrenceMatrix, OneRecordPerDocumentAndOneFieldPerWord) {
  // After normalisation, NETWORK appears twice in text1's first line and once in its second,
  // giving 3, 1 and 0.
  writeFile("text1.txt", "Networks of networks\nnetwork analysis\n");
  writeFile("text2.txt", "Social network analysis is a network analysis.\r\n");
  prepare("network\r\nanalysis\r\nsocial network\r\n", 2);

  const std::string matrix = readFile("matrix.dbf");
  EXPECT_EQ(matrix, tableBytes({{"V1", 'N', 7}, {"V2", 'N', 7}, {"V3", 'N', 7}},
                               {counts({3, 1, 0}), counts({2, 2, 1})}, matrix));
  // temp.dbf lists the matrix's fields in lower case, all numeric.
  EXPECT_EQ(column("temp.dbf", "FIELD_NAME"), (std::vector<std::string>{"v1", "v2", "v3"}));
  EXPECT_EQ(column("temp.dbf", "FIELD_TYPE"), (std::vector<std::string>{"N", "N", "N"}));
}

TEST_F(OccurrenceMatrix, CountingExamples) {
  writeFile("text1.txt", "aa aa aa\nab ab ab\nnetwork analysis\n");
  // In text2, SOCIAL and NETWORK stand on separate lines, so the phrase counts 0, while WORD
  // counts 6.
  writeFile("text2.txt", "social\nnetwork\nword x word\nword word\ny word z word\n");
  prepare("aa\r\nab ab\r\nnet\r\nsocial network\r\nword\r\nanalysis\r\n", 2);
  const std::string matrix = readFile("matrix.dbf");
  // The 32 header bytes, 32 bytes per descriptor for six words and the 2-byte terminator give 226.
  // Each record is 1 + 6 × 7 = 43 bytes.
  const std::size_t header = 32 + 6 * 32 + 2;
  EXPECT_EQ(matrix.substr(header, 43), counts({3, 2, 0, 0, 0, 1}));
  EXPECT_EQ(matrix.substr(header + 43, 43), counts({0, 0, 0, 0, 6, 0}));
}

TEST_F(OccurrenceMatrix, DocumentsWithoutFileOrLinesGetZeros) {
  writeFile("text2.txt", "word\n");
  // text1.txt is absent and text3.txt is empty. Like text4 with no listed term, both still get an
  // all-zero record.
  writeFile("text3.txt", "");
  writeFile("text4.txt", "no listed term here\n");
  writeFile("text5.txt", "other\n");
  const CountedMatrix counted = prepare("word\r\nother\r\n", 5);
  const std::string matrix = readFile("matrix.dbf");
  EXPECT_EQ(matrix, tableBytes({{"V1", 'N', 7}, {"V2", 'N', 7}},
                               {counts({0, 0}), counts({1, 0}), counts({0, 0}), counts({0, 0}),
                                counts({0, 1})},
                               matrix));
  // What later joins the records left after the empty ones go to documents.
  EXPECT_EQ(counted.documentsWithWords, (std::vector<std::int64_t>{2, 5}));
}

TEST_F(OccurrenceMatrix, NoDocumentsGiveFieldsWithoutRecords) {
  prepare("one\r\ntwo\r\nthree\r\n", 0);
  const std::string matrix = readFile("matrix.dbf");
  EXPECT_EQ(matrix, tableBytes({{"V1", 'N', 7}, {"V2", 'N', 7}, {"V3", 'N', 7}}, {}, matrix));
}

TEST_F(OccurrenceMatrix, EmptyWordListGivesRecordsWithoutFields) {
  writeFile("text1.txt", "anything\n");
  // The one failure expected is answered with the default decision, and preparation goes on to
  // build the matrix.
  testing::RecordingFailures failures({Decision::Default});  // "Word file holds no words"
  prepare("a\r\n", 2);
  ASSERT_EQ(failures.raised().size(), 1u);
  EXPECT_EQ(failures.raised()[0].genericCode, kNoWords);
  const std::string matrix = readFile("matrix.dbf");
  // With no fields, each record is only its deletion mark, and two documents still give two
  // records.
  EXPECT_EQ(matrix, tableBytes({}, {" ", " "}, matrix));
  // 34 header bytes (32 plus the terminator), two one-byte records and the end mark.
  EXPECT_EQ(matrix.size(), 34u + 2 + 1);
}

// Every count of the matrix equals the one-word-at-a-time search over the
// line tables, on documents with many repeats, overlaps and blank runs.
TEST_F(OccurrenceMatrix, AgreesWithOneSearchPerWordOverTheLineTables) {
  std::mt19937 random(99);
  // Phrases with one and two blanks and a three-word phrase make shared-word and overlapping
  // matches likely.
  const std::vector<std::string> vocabulary = {"aa", "ab", "aa ab", "ab  ab", "ba", "ab aa ab"};
  std::string wordFile;
  for (const std::string& word : vocabulary) wordFile += word + "\r\n";
  const int documents = 12;
  for (int k = 1; k <= documents; ++k) {
    std::string text;
    for (int line = random() % 6; line > 0; --line) {
      for (int token = random() % 12; token > 0; --token) {
        // Two thirds of the tokens are aa or ab and the rest are ba. A quarter of the separators
        // are double blanks, and line ends mix LF and CR LF.
        text += random() % 3 ? vocabulary[random() % 2] : std::string("ba");
        text += random() % 4 ? " " : "  ";
      }
      text += random() % 2 ? "\n" : "\r\n";
    }
    writeFile(testing::numbered("text", k, ".txt"), text);
  }
  prepare(wordFile, documents);

  // The stored, normalised words serve as search targets, not the vocabulary as written.
  const std::vector<std::string> words = column("words.dbf", "WORD");
  WorkAreas& db = workAreas();
  db.openTable("matrix.dbf");
  // One record per document.
  ASSERT_EQ(db.recordCount(), documents);
  for (int k = 1; k <= documents; ++k) {
    const std::vector<std::string> lines = column(testing::numbered("text", k, ".dbf"), "LINE");
    db.selectArea(1);
    // Record k belongs to document k. Field r+1 holds the count of word r of words.dbf, checked
    // against a search over that document's LINE column.
    db.goTo(k);
    for (std::size_t r = 0; r < words.size(); ++r) {
      EXPECT_EQ(db.getField(db.fieldName(static_cast<int>(r + 1))).number().integerValue(),
                countOccurrences(targetOf(words[r]), lines))
          << "document " << k << ", word " << words[r];
    }
  }
}

}  // namespace
}  // namespace coword
