// The accents LaTeX puts on letters (\"u, \'e, \c{c}, \v{s}, ...), as the
// Unicode characters they make.
#pragma once

namespace coword {

// Whether a character after a backslash is an accent command: one of
// " ' ` ^ ~ = . and the letters c v u H r k.
bool isLatexAccent(char accent);

// The one character the accent makes of the letter (ü of " and u); where
// Unicode has none, 0.
char32_t accentedLetter(char accent, char32_t letter);

// The combining mark of the accent, to follow a letter that has no
// precomposed form with it.
char32_t combiningMarkOf(char accent);

}  // namespace coword
