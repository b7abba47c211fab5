/*
 * Parses comma-separated text in one forward pass, with a cursor moving row by row and cell by
 * cell. It counts line ends so that a fault can name its line. The first fault stops the pass and
 * keeps the rows finished before it.
 */
#include "base/csv_rows.h"

namespace coword {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Walks the text once, cell by cell.
class CsvParser {
 public:
  explicit CsvParser(std::string_view text) : text_(text) {
    if (text_.starts_with(kByteOrderMark)) at_ = kByteOrderMark.size();
  }

  CsvRows parse() {
    while (at_ < text_.size() && !result_.fault) readRow();
    return std::move(result_);
  }

 private:
  void readRow() {
    CsvRow row;
    for (;;) {
      row.push_back(readCell());
      if (result_.fault) return;
      if (at_ >= text_.size()) break;
      const char separator = text_[at_++];
      if (separator == ',') continue;
      // The cell stopped at this CR only because endsCell saw an LF after it, so that LF is
      // skipped here.
      if (separator == '\r') ++at_;  // the LF of CR LF; a cell never ends in a lone CR
      ++line_;
      break;
    }
    result_.rows.push_back(std::move(row));
  }

  std::string readCell() {
    if (at_ < text_.size() && text_[at_] == '"') return readQuotedCell();
    const std::size_t start = at_;
    while (at_ < text_.size() && !endsCell(at_)) ++at_;
    return std::string(text_.substr(start, at_ - start));
  }

  std::string readQuotedCell() {
    const std::size_t startLine = line_;
    std::string cell;
    for (++at_; at_ < text_.size(); ++at_) {
      const char c = text_[at_];
      if (c == '"') {
        if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
          cell += '"';
          ++at_;
          continue;
        }
        ++at_;
        // For "ab"c the quote closes after b and c follows, which is a fault.
        if (at_ < text_.size() && !endsCell(at_)) fail(line_, "text follows a quoted cell's closing quote");
        return cell;
      }
      // Line ends inside the quotes still advance the count, so later faults name the right line.
      if (c == '\n') ++line_;
      cell += c;
    }
    fail(startLine, "a quoted cell is never closed");
    return cell;
  }

  // A comma, an LF, or the CR of CR LF.
  bool endsCell(std::size_t at) const {
    const char c = text_[at];
    return c == ',' || c == '\n' || (c == '\r' && at + 1 < text_.size() && text_[at + 1] == '\n');
  }

  void fail(std::size_t line, const char* what) {
    result_.fault = "line " + std::to_string(line) + ": " + what;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  CsvRows result_;
};

}  // namespace

CsvRows csvRows(std::string_view text) { return CsvParser(text).parse(); }

std::string withoutFormulaGuard(std::string_view cell) {
  // Needs at least two characters: "'=1" becomes "=1", while "'" and "'abc" stay as they are.
  const bool guarded = cell.size() >= 2 && cell.front() == '\'' &&
                       std::string_view("=+-@\t\r").find(cell[1]) != std::string_view::npos;
  return std::string(guarded ? cell.substr(1) : cell);
}

}  // namespace coword
