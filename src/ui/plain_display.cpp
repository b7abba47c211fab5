/*
 * Writes the screen's plain text to the descriptor unless it repeats the text printed last.
 */
#include "ui/plain_display.h"

#include "base/error_output.h"

namespace coword {

void PlainDisplay::print(const Screen& screen) {
  std::string text = screen.plainText();
  if (anyPrinted_ && text == printed_) return;
  writeAll(fd_, text);
  printed_ = std::move(text);
  anyPrinted_ = true;
}

}  // namespace coword
