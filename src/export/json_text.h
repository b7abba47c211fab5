// JSON for a data block inside an HTML page's <script> element.
//
// The text is UTF-8 (base/utf8_text.h); a byte that begins no well-formed
// character stands for U+FFFD. Every string comes out as pure ASCII: quotes,
// backslashes and control characters escaped as JSON requires, and < > & and every character beyond ASCII (U+2028 and U+2029
// among them) as \u escapes. No word can then end the script element ("</"),
// open a comment or be read as markup, whatever bytes it holds.
#pragma once

#include <string>
#include <string_view>

namespace coword {

// Appends the text as a JSON string, quotes included.
void appendJsonString(std::string& out, std::string_view utf8Text);

// Appends a finite number in fixed notation with at most `decimals`
// decimals and no trailing zeros; anything not finite as 0.
void appendJsonNumber(std::string& out, double value, int decimals);

}  // namespace coword
