// UTF-8 text of words, labels and spellings as XML character data.
//
// The text is UTF-8 (base/utf8_text.h). A byte that begins no well-formed
// character, and the characters XML 1.0 cannot carry at all (control
// characters other than tab, line feed and carriage return, U+FFFE and
// U+FFFF), become U+FFFD, so the document always parses.
#pragma once

#include <string>
#include <string_view>

namespace coword {

// Appends the text escaped for element content and for attribute values in
// either kind of quotes: & < > " ' as entity references, tab, line feed and
// carriage return as character references so that parsers keep them.
void appendXmlText(std::string& out, std::string_view utf8Text);

std::string xmlText(std::string_view utf8Text);

// The text with every byte that begins no well-formed character as U+FFFD,
// without escaping: well-formed text stays as it is.
std::string wellFormedUtf8(std::string_view utf8Text);

}  // namespace coword
