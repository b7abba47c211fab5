// The fixed-width import on any bytes, two ways:
// - into a small table whose record cuts each line (from the file, from
//   memory), checked against a plain split at CR LF;
// - as a document through the corpus text preparation (line end conversion,
//   import into a line table, normalisation of every line), checked against
//   the converted text split, each line prepared whole, long lines cut into
//   their pieces, and normalised piece by piece.
// The first input byte picks the small table's field widths and, when it is
// 0xE0 to 0xE7, puts the text behind a long first line that takes it across
// the import's block boundary (the small table only: that long line makes a
// run slow, so it stays rare).
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corpus/document_files.h"
#include "corpus/line_end_conversion.h"
#include "corpus/line_preparation.h"
#include "corpus/line_tables.h"
#include "corpus/term_normalization.h"
#include "fuzz_support.h"
#include "support/test_disk.h"
#include "table/record_scanner.h"
#include "table/structure_tables.h"
#include "table/text_transfer.h"
#include "table/work_areas.h"

namespace coword::fuzzing {
namespace {

constexpr std::size_t kImportBlock = std::size_t{1} << 20;
constexpr std::size_t kLineWidth = 1360;

// The lines of a text: every CR LF ends one, a last line without it counts
// unless it is empty, and a 0x1A that ends the text is no data.
std::vector<std::string> linesOf(std::string_view text) {
  if (!text.empty() && text.back() == 0x1A) text.remove_suffix(1);
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = std::min(text.find("\r\n", from), text.size());
    lines.emplace_back(text.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

std::string fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A line as the line tables store it: while longer than the field, a piece
// up to and including the last blank among the field's width of it (the
// whole width without a blank there), then the rest.
std::vector<std::string> piecesOf(std::string line) {
  std::vector<std::string> pieces;
  while (line.size() > kLineWidth) {
    const std::size_t blank = line.rfind(' ', kLineWidth - 1);
    const std::size_t piece = blank == std::string::npos ? kLineWidth : blank + 1;
    pieces.push_back(line.substr(0, piece));
    line.erase(0, piece);
  }
  pieces.push_back(line);
  return pieces;
}

// Every record of the current area's table, deletion mark first.
std::vector<std::string> recordsOf(WorkAreas& areas) {
  std::vector<std::string> records;
  Table* table = areas.table();
  require(table != nullptr, "no table in the area");
  RecordScanner scanner(*table);
  while (const char* record = scanner.next()) records.emplace_back(record, table->recordLength());
  return records;
}

void importIntoSmallTable(testing::TestDisk& disk, const std::string& text, std::uint8_t shape) {
  const int textWidth = 1 + shape % 7;
  const int numberWidth = 1 + (shape >> 3) % 4;
  std::vector<std::string> expected;
  for (const std::string& line : linesOf(text)) {
    expected.push_back(" " + fitted(line, static_cast<std::size_t>(textWidth + numberWidth)));
  }
  disk.put("in.txt", text);
  WorkAreas areas;
  const std::vector<FieldSpec> fields{{"T", FieldType::Character, textWidth, 0},
                                      {"N", FieldType::Numeric, numberWidth, 0}};
  areas.placeTable(Table::create("file.dbf", fields), true);
  importFixedWidth(areas, "in");
  require(recordsOf(areas) == expected, "records imported from the file");
  require(areas.table()->atEnd() == expected.empty(), "pointer after the import");

  areas.selectArea(2);
  areas.placeTable(Table::create("memory.dbf", fields), true);
  const std::optional<std::string> source = readImportSource("in");
  require(source && *source == text, "import source read back");
  importFixedWidthText(areas, *source);
  require(recordsOf(areas) == expected, "records imported from memory");
}

void prepareAsDocument(testing::TestDisk& disk, const std::string& text) {
  disk.put(documentFileName(1), text);
  WorkAreas& areas = workAreas();
  areas.selectArea(1);
  createStructureTable(areas, "wftemp1.dbf");
  areas.closeAllAreas();
  const DocumentsTakenAsEmpty empty = convertDocuments(1);
  const std::string converted = convertedLineEnds(text);
  const std::optional<std::string> copy = disk.bytes(convertedCopyName(1));
  require(copy && *copy == converted, "converted copy differs from the conversion in memory");
  const DocumentsWithLongLines longLines = prepareLineTables(1, empty);
  areas.closeAllAreas();

  std::vector<std::string> expected;
  DocumentLinePreparation preparation;
  bool anyLong = false;
  for (const std::string& line : linesOf(converted)) {
    const std::vector<std::string> pieces = piecesOf(std::string(preparation.prepared(line)));
    anyLong = anyLong || pieces.size() > 1;
    for (const std::string& piece : pieces) {
      expected.push_back(" " + fitted(normalizeTerm(fitted(piece, kLineWidth)) + " ", kLineWidth));
    }
  }
  areas.openTable(lineTableName(1));
  require(recordsOf(areas) == expected, "line table records");
  require(longLines.contains(1) == anyLong, "document with long lines");
  areas.closeAllAreas();
}

}  // namespace
}  // namespace coword::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace coword;
  using namespace coword::fuzzing;
  if (size == 0) return 0;
  const std::uint8_t shape = data[0];
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool acrossBlocks = (shape & 0xF8) == 0xE0;
  if (acrossBlocks) text.insert(0, kImportBlock - (shape & 0x7) - 1, 'p');

  testing::TestDisk disk(testing::TestDisk::Files::InMemory);
  RecordedFailures failures;
  importIntoSmallTable(disk, text, shape);
  if (!acrossBlocks) prepareAsDocument(disk, text);
  failures.requireNone("importing");
  return 0;
}
