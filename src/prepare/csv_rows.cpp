/*
 * Splits delimited text into rows of cells, one row per call to next. next starts each cell, sends
 * a cell that opens with a double quote to readQuotedCell and any other cell to readPlainCell,
 * then steps over the delimiter or line end that stopped it. The readers share the position at_.
 * The quoted reader also counts line ends inside the cell, so rowLine and quoteLeftOpen describe
 * the row just returned.
 */
#include "prepare/csv_rows.h"

#include <algorithm>

namespace coword {

bool DelimitedRowReader::next(std::vector<std::string>& cells) {
  if (at_ >= text_.size()) return false;
  rowLine_ = line_;
  quoteLeftOpen_ = false;
  std::size_t count = 0;
  while (true) {
    // The caller's vector is reused: slots are added only past its size, and the resize below
    // drops slots a shorter row leaves over.
    if (count == cells.size()) cells.emplace_back();
    std::string& cell = cells[count++];
    cell.clear();
    if (at_ < text_.size() && text_[at_] == '"') {
      readQuotedCell(cell);
    } else {
      readPlainCell(cell);
    }
    // readPlainCell leaves the position on the CR of a CR LF; stepping over it lets the LF below
    // end the row.
    if (at_ < text_.size() && text_[at_] == '\r' && at_ + 1 < text_.size() &&
        text_[at_ + 1] == '\n')
      ++at_;
    // Text without a final line end ends the last row here; "a," still gives two cells, the second
    // empty, because the loop ran once more.
    if (at_ >= text_.size()) break;
    const char stop = text_[at_++];
    if (stop == '\n') {
      ++line_;
      break;
    }
  }
  cells.resize(count);
  return true;
}

void DelimitedRowReader::readQuotedCell(std::string& cell) {
  ++at_;
  while (true) {
    const std::size_t quote = text_.find('"', at_);
    const std::string_view piece =
        text_.substr(at_, quote == std::string_view::npos ? std::string_view::npos : quote - at_);
    cell += piece;
    // Line ends inside the quoted cell advance the line count, so the next row's rowLine stays
    // right.
    line_ += std::count(piece.begin(), piece.end(), '\n');
    if (quote == std::string_view::npos) {
      at_ = text_.size();
      quoteLeftOpen_ = true;
      return;
    }
    at_ = quote + 1;
    // A doubled quote stands for one quote: "a""b" gives a"b.
    if (at_ < text_.size() && text_[at_] == '"') {
      cell += '"';
      ++at_;
      continue;
    }
    break;
  }
  // Anything between the closing quote and the delimiter is kept, as most
  // readers do with such a cell.
  readPlainCell(cell);
}

void DelimitedRowReader::readPlainCell(std::string& cell) {
  const std::size_t start = at_;
  while (at_ < text_.size() && text_[at_] != delimiter_ && text_[at_] != '\n') ++at_;
  std::size_t end = at_;
  if (end > start && text_[end - 1] == '\r' && at_ < text_.size() && text_[at_] == '\n') --end;
  cell.append(text_.substr(start, end - start));
  at_ = end;
}

}  // namespace coword
