// BibTeX values as the text they stand for.
#include "prepare/latex_text.h"

#include <gtest/gtest.h>

namespace coword {
namespace {

// Accents are undone braced or bare, over \i or a letter, and a command's argument or protective
// braces are dropped. Unknown commands keep their name, blanks collapse and are trimmed, and a
// lone trailing backslash vanishes.
TEST(LatexText, UndoesTheEscapesOfExportedTitlesAndAbstracts) {
  const struct {
    const char* latex;
    const char* text;
  } cases[] = {
      {R"({\"u}ber M\"{u}ller \"o)", "über Müller ö"},
      {R"(caf{\'e} \'{E}cole \`a \^o \~n)", "café École à ô ñ"},
      {R"(Garc{\'\i}a \c{c}a \v{S}koda \H{o} \r{a} \k{e} \u{g})", "García ça Škoda ő å ę ğ"},
      {R"(\ss{} {\o} \O{} {\ae} \L{}\'od\'z)", "ß ø Ø æ Łódź"},
      {R"(\o \AE x)", "øÆx"},  // TeX drops the blanks after a command's name
      {R"(R\&D 50\% \$5 \#1 a\_b)", "R&D 50% $5 #1 a_b"},
      {R"(2019--2020 a---b x {\textendash} y \textendash{} z)", "2019–2020 a—b x – y – z"},
      {R"({{COVID}-19} in {T}okyo)", "COVID-19 in Tokyo"},
      {"two\n   lines\tand  blanks ", "two lines and blanks"},
      {R"(\emph{very} \textbf{bold} $\alpha$-helix $\pm$ 2)", "very bold α-helix ± 2"},
      {R"(non~breaking)", "non breaking"},
      {R"(\"y \'y \"{\i})", "ÿ ý ï"},
      {R"(\v{q})", "q\u030C"},  // no precomposed letter: the combining mark follows
      {R"(\unknowncommand{x})", "\\unknowncommand x"},
      {"trailing backslash \\", "trailing backslash"},
  };
  // Each failure message names the LaTeX input that produced it.
  for (const auto& c : cases) EXPECT_EQ(textOfLatex(c.latex), c.text) << c.latex;
}

TEST(LatexText, LeavesTheDashesOfADoiAlone) {
  // Unlike textOfLatex, which turns "--" into an en dash, plainOfLatex keeps both hyphens while
  // still unescaping \_ and dropping the braces.
  EXPECT_EQ(plainOfLatex(R"({10.1002/(SICI)1097--4571\_x})"), "10.1002/(SICI)1097--4571_x");
}

}  // namespace
}  // namespace coword
