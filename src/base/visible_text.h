// Text from the user's files and paths made safe to print on a terminal.
//
// A word or a file name can hold any byte; printed as it is, an ESC would set
// the terminal's title or clear its screen, and a line end would split a
// message into a line without the program's name. In messages every control
// byte is therefore written as an escape: LF, CR and tab as \n, \r and \t,
// the other bytes below 0x20 and DEL as \xHH, and the C1 controls as \xHH for
// each of their bytes, whether they come as UTF-8 (U+0080 to U+009F, C2 80 to
// C2 9F) or as single bytes 0x80 to 0x9F outside a UTF-8 sequence. Every other
// byte, UTF-8 letters among them, stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace coword {

std::string visibleText(std::string_view text);

}  // namespace coword
