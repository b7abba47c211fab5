/*
 * Tests writeGraphml and writeGraphmlOfTable: the exact GraphML bytes for a word list and a matrix
 * of stored cell text, which cells become edges, and empty inputs. It also checks that streaming a
 * table gives the same file as its matrix read into memory, and how create and write failures are
 * raised and leave no file behind. Every test runs in a scratch directory.
 */
#include "export/graphml_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "base/failure.h"
#include "base/number.h"
#include "table/table.h"
#include "support/recording_failures.h"
#include "support/test_disk.h"
#include "support/scratch_directory.h"

namespace coword {
namespace {

using GraphmlFile = testing::ScratchDirectoryTest;

// Reads rows.size() cells from each row, so each row must be at least that long. Cells hold text
// as stored, not parsed numbers.
StoredMatrix matrixOf(const std::vector<std::vector<std::string>>& rows) {
  StoredMatrix matrix(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows.size(); ++c) matrix.set(r, c, rows[r][c]);
  }
  return matrix;
}

// From the expected bytes: the second field becomes the label, the third the word, then come the
// varname, the frequency text and the theme. The first field does not appear in the output.
const std::vector<NetworkWord> kWords = {
    {"Network", "network", "NETWORK", "v1", "10", 1},
    {"R&d", "R&d", "R&D", "v2", "4", 1},
    {"3D", "3D", "3D", "v3", "1", 2},
};

// The keys each data element refers to. The graph is undirected, so each word pair gives at most
// one edge.
constexpr const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://graphml.graphdrawing.org/xmlns "
    "http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd\">\n"
    "  <key id=\"label\" for=\"node\" attr.name=\"label\" attr.type=\"string\"/>\n"
    "  <key id=\"word\" for=\"node\" attr.name=\"word\" attr.type=\"string\"/>\n"
    "  <key id=\"varname\" for=\"node\" attr.name=\"varname\" attr.type=\"string\"/>\n"
    "  <key id=\"frequency\" for=\"node\" attr.name=\"frequency\" attr.type=\"double\"/>\n"
    "  <key id=\"theme\" for=\"node\" attr.name=\"theme\" attr.type=\"int\"/>\n"
    "  <key id=\"weight\" for=\"edge\" attr.name=\"weight\" attr.type=\"double\"/>\n"
    "  <graph id=\"G\" edgedefault=\"undirected\">\n";

TEST_F(GraphmlFile, CountUseGoldenBytes) {
  // Only cells above the diagonal are read, so 4 at (1,2) and 1 at (1,3) give the two edges, and
  // the zero at (2,3) gives none. The & in "R&d" is escaped in both label and word.
  writeGraphml("coocc.graphml", kWords, matrixOf({{"0", "4", "1"}, {"4", "0", "0"}, {"1", "0", "0"}}));
  EXPECT_EQ(readFile("coocc.graphml"),
            std::string(kHead) +
                "    <node id=\"n1\"><data key=\"label\">network</data><data key=\"word\">NETWORK"
                "</data><data key=\"varname\">v1</data><data key=\"frequency\">10</data><data key=\"theme\">1</data></node>\n"
                "    <node id=\"n2\"><data key=\"label\">R&amp;d</data><data key=\"word\">R&amp;D"
                "</data><data key=\"varname\">v2</data><data key=\"frequency\">4</data><data key=\"theme\">1</data></node>\n"
                "    <node id=\"n3\"><data key=\"label\">3D</data><data key=\"word\">3D"
                "</data><data key=\"varname\">v3</data><data key=\"frequency\">1</data><data key=\"theme\">2</data></node>\n"
                "    <edge source=\"n1\" target=\"n2\"><data key=\"weight\">4</data></edge>\n"
                "    <edge source=\"n1\" target=\"n3\"><data key=\"weight\">1</data></edge>\n"
                "  </graph>\n"
                "</graphml>\n");
}

TEST_F(GraphmlFile, EdgesCarryTheStoredTextOfEveryNonzeroCellAboveTheDiagonal) {
  // Stored field text as the table holds it: padded, three or six decimals,
  // asterisks for a value that did not fit (which reads as 0).
  writeGraphml("cos_oe.graphml", {{"A", "A", "A", "v1", "0.900"}, {"B", "B", "B", "v2", "12.500"},
                                  {"C", "C", "C", "v3", "3.000"}, {"D", "D", "D", "v4", "1.250"}},
               matrixOf({{"  0.000000", "  0.816497", "  0.000000", "**********"},
                         {"  0.816497", "  0.000000", "  0.000001", "  1.000000"},
                         {"  0.000000", "  0.000001", "  0.000000", " -0.250000"},
                         {"**********", "  1.000000", " -0.250000", "  0.000000"}}));
  // The expected weights keep the stored text without its padding. The asterisk cell reads as 0
  // and gives no edge, 0.000001 is nonzero and does, and -0.250000 stays negative.
  const std::string text = readFile("cos_oe.graphml");
  // Everything from the first edge to the end is compared, leaving the nodes out.
  const std::string edges = text.substr(text.find("    <edge"));
  EXPECT_EQ(edges,
            "    <edge source=\"n1\" target=\"n2\"><data key=\"weight\">0.816497</data></edge>\n"
            "    <edge source=\"n2\" target=\"n3\"><data key=\"weight\">0.000001</data></edge>\n"
            "    <edge source=\"n2\" target=\"n4\"><data key=\"weight\">1.000000</data></edge>\n"
            "    <edge source=\"n3\" target=\"n4\"><data key=\"weight\">-0.250000</data></edge>\n"
            "  </graph>\n</graphml>\n");
  // A node's frequency is its stored text too, with the trailing zeros of its decimals.
  EXPECT_NE(text.find("<data key=\"frequency\">0.900</data>"), std::string::npos);
}

TEST_F(GraphmlFile, WordsWithoutEdgesAndEmptyLists) {
  // A single word with a zero cell still gets its node, but no edge.
  writeGraphml("one.graphml", {{"Network", "Network", "NETWORK", "v1", "3"}}, matrixOf({{"0"}}));
  const std::string one = readFile("one.graphml");
  EXPECT_NE(one.find("<node id=\"n1\">"), std::string::npos);
  EXPECT_EQ(one.find("<edge"), std::string::npos);
  // No words and an empty matrix give only the head and the closing tags.
  writeGraphml("none.graphml", {}, StoredMatrix(0));
  EXPECT_EQ(readFile("none.graphml"), std::string(kHead) + "  </graph>\n</graphml>\n");
}

// Streamed from a table, the graph is the one its cells give in memory; a
// table short of records gives no edges for the rows it lacks.
TEST_F(GraphmlFile, ATablesGraphIsItsCellsGraph) {
  // A symmetric matrix written into numeric fields of width 8 with 3 decimals, first with all
  // three records and then with only the first.
  const double cells[3][3] = {{0, 4, 1}, {4, 0, 2.5}, {1, 2.5, 0}};
  for (const int records : {3, 1}) {
    std::vector<FieldSpec> fields;
    for (const char* name : {"V1", "V2", "V3"}) fields.push_back({name, FieldType::Numeric, 8, 3});
    auto table = Table::create("coocc.dbf", fields);
    ASSERT_NE(table, nullptr);
    for (int r = 0; r < records; ++r) {
      table->appendBlank();
      for (int c = 0; c < 3; ++c) table->setNumber(c, Number::real(cells[r][c], 3));
    }
    // Pending records are written out before both writers read the table.
    table->flush();
    writeGraphmlOfTable("streamed.graphml", kWords, *table);
    writeGraphml("held.graphml", kWords, storedMatrixOf(*table));
    // The table is closed before the .dbf is removed, so the next pass creates it afresh.
    table.reset();
    const std::string streamed = readFile("streamed.graphml");
    EXPECT_EQ(streamed, readFile("held.graphml")) << records;
    EXPECT_NE(streamed.find("target=\"n3\"><data key=\"weight\">1.000</data>"), std::string::npos);
    // With one record only row 1 exists: n1 to n2 and n1 to n3 still appear, but no edge leaves
    // n2. With three records, n2 to n3 (2.5) does.
    EXPECT_EQ(streamed.find("source=\"n2\"") != std::string::npos, records == 3) << records;
    ASSERT_TRUE(std::filesystem::remove("coocc.dbf"));
  }
}

// Runs `write` with a failure handling that answers Default; the last failure raised.
std::optional<Failure> failureOf(const std::function<void()>& write) {
  // The recorder answers each raised failure with Default and keeps the failures in the order they
  // were raised.
  const testing::RecordingFailures failures({Decision::Default});
  write();
  if (failures.raised().empty()) return std::nullopt;
  return failures.raised().back();
}

// A file that cannot be made raises "Create error" with a retry; one whose
// writes fail raises "Write error" and is removed, so no half document stays.
TEST_F(GraphmlFile, FileTroubleIsRaisedAndLeavesNoFile) {
  const struct {
    bool createFails;
    int genericCode;
    bool canRetry;
  } cases[] = {{true, kCreateError, true}, {false, kWriteError, false}};
  const auto matrix = matrixOf({{"0", "4", "1"}, {"4", "0", "0"}, {"1", "0", "0"}});
  for (const auto& c : cases) {
    std::optional<Failure> raised;
    {
      testing::TestDisk disk;
      if (c.createFails) {
        // A refused create: opens for writing fail with EACCES.
        disk.failWritableOpens(EACCES);
      } else {
        // From the first write on, every write fails, so the file is created but its content is
        // never written.
        disk.failWritesAfter(0);
      }
      raised = failureOf([&] { writeGraphml("coocc.graphml", kWords, matrix); });
    }
    ASSERT_TRUE(raised.has_value()) << c.genericCode;
    EXPECT_EQ(raised->genericCode, c.genericCode);
    EXPECT_EQ(raised->subsystem, "TERM");
    EXPECT_EQ(raised->fileName, "coocc.graphml");
    // The failure reports 5 for the refused create and 112 for the failed write, rather than the
    // EACCES the disk returned.
    EXPECT_EQ(raised->systemCode, c.createFails ? 5 : 112) << c.genericCode;
    // Only the create failure offers a retry, while both offer Default.
    EXPECT_EQ(raised->canRetry, c.canRetry);
    EXPECT_TRUE(raised->canDefault);
    // In both cases no coocc.graphml remains afterwards.
    EXPECT_FALSE(fileExists("coocc.graphml"));
  }
}

}  // namespace
}  // namespace coword
