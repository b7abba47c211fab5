// A BibTeX value as the text it stands for: LaTeX's accents, escaped
// characters, dashes and a few symbols written as their characters, the
// braces that only keep a word's case dropped, and every run of blanks and
// line ends one blank.
#pragma once

#include <string>
#include <string_view>

namespace coword {

std::string textOfLatex(std::string_view latex);

// A value that is no prose (a DOI, a year): only the braces and the
// backslashes of escaped characters go; "--" and "~" stay as they are.
std::string plainOfLatex(std::string_view latex);

}  // namespace coword
