// Single-byte text of the word lists as UTF-8 XML character data.
//
// Words and labels are raw bytes without an encoding of their own. Bytes below
// 128 are ASCII; bytes 128 to 255 are read as Windows-1252, the single-byte
// code page of Western text files (Latin-1 with printable characters in place
// of the C1 controls at 128 to 159), and become the UTF-8 of that character.
// Bytes that stand for no character there, and the control bytes XML 1.0
// cannot carry at all, become U+FFFD, so the document always parses.
#pragma once

#include <string>
#include <string_view>

namespace coword {

// Appends the text escaped for element content and for attribute values in
// either kind of quotes: & < > " ' as entity references, tab, line feed and
// carriage return as character references so that parsers keep them.
void appendXmlText(std::string& out, std::string_view singleByteText);

std::string xmlText(std::string_view singleByteText);

// The text as UTF-8 by the same reading of its bytes, without escaping: bytes
// below 128 stay as they are.
std::string utf8Text(std::string_view singleByteText);

}  // namespace coword
