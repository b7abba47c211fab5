/*
 * Turns LaTeX markup into plain text with a single left-to-right reader. LatexReader steps through
 * the input, appending to its output, and hands each backslash to command handling. That handling
 * tries accent commands, then the named-character table, then the style commands that simply
 * vanish, and keeps any other command as written. Braces and dollar signs are dropped, runs of
 * blanks and ties collapse into one blank, and TeX's quote and dash ligatures become their
 * characters. plainOfLatex is a lighter pass that only drops braces and the backslash before a
 * non-letter.
 */
#include "prepare/latex_text.h"

#include "base/utf8_text.h"
#include "prepare/latex_accents.h"

namespace coword {
namespace {

struct NamedCharacter {
  std::string_view name;
  char32_t character;
};

// The commands that stand for a character in titles and abstracts.
constexpr NamedCharacter kNamedCharacters[] = {
    {"ss", U'ß'},
    {"o", U'ø'},
    {"O", U'Ø'},
    {"ae", U'æ'},
    {"AE", U'Æ'},
    {"oe", U'œ'},
    {"OE", U'Œ'},
    {"aa", U'å'},
    {"AA", U'Å'},
    {"l", U'ł'},
    {"L", U'Ł'},
    {"i", U'ı'},
    {"textendash", U'–'},
    {"textemdash", U'—'},
    {"textquoteright", U'’'},
    {"textquoteleft", U'‘'},
    {"textquotedblleft", U'“'},
    {"textquotedblright", U'”'},
    {"textregistered", U'®'},
    {"texttrademark", U'™'},
    {"textcopyright", U'©'},
    {"textdegree", U'°'},
    {"textbullet", U'•'},
    {"textperiodcentered", U'·'},
    {"texttimes", U'×'},
    {"textsection", U'§'},
    {"textdagger", U'†'},
    {"thinspace", U'\u2009'},
    {"enspace", U'\u2002'},
    {"quad", U'\u2003'},
    {"textasciitilde", U'~'},
    {"textbackslash", U'\\'},
    {"textless", U'<'},
    {"textgreater", U'>'},
    {"textpm", U'±'},
    {"textmu", U'µ'},
    {"pm", U'±'},
    {"times", U'×'},
    {"leq", U'≤'},
    {"geq", U'≥'},
    {"le", U'≤'},
    {"ge", U'≥'},
    {"neq", U'≠'},
    {"approx", U'≈'},
    {"infty", U'∞'},
    {"degree", U'°'},
    {"alpha", U'α'},
    {"beta", U'β'},
    {"gamma", U'γ'},
    {"delta", U'δ'},
    {"epsilon", U'ε'},
    {"varepsilon", U'ε'},
    {"zeta", U'ζ'},
    {"eta", U'η'},
    {"theta", U'θ'},
    {"kappa", U'κ'},
    {"lambda", U'λ'},
    {"mu", U'μ'},
    {"nu", U'ν'},
    {"xi", U'ξ'},
    {"pi", U'π'},
    {"rho", U'ρ'},
    {"sigma", U'σ'},
    {"tau", U'τ'},
    {"phi", U'φ'},
    {"varphi", U'φ'},
    {"chi", U'χ'},
    {"psi", U'ψ'},
    {"omega", U'ω'},
    {"Gamma", U'Γ'},
    {"Delta", U'Δ'},
    {"Theta", U'Θ'},
    {"Lambda", U'Λ'},
    {"Pi", U'Π'},
    {"Sigma", U'Σ'},
    {"Phi", U'Φ'},
    {"Psi", U'Ψ'},
    {"Omega", U'Ω'},
};

// Commands that only style their argument, or stand for nothing to read
// (\null, an empty box): the argument stays, they go.
constexpr std::string_view kStyleCommands[] = {
    "emph",   "textit",     "textbf",     "textsc",  "textrm",          "textsf",
    "texttt", "textup",     "textnormal", "mathrm",  "mathit",          "mathbf",
    "mathsf", "mathcal",    "text",       "mbox",    "textsuperscript", "textsubscript",
    "url",    "ensuremath", "relax",      "protect", "noopsort",        "null",
};

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class LatexReader {
 public:
  explicit LatexReader(std::string_view latex) : in_(latex) { out_.reserve(latex.size()); }

  // Rvalue-qualified, so the reader is used up and its output moved out. Trailing blanks are
  // trimmed here because blank() only prevents leading and doubled ones.
  std::string text() && {
    while (at_ < in_.size()) step();
    while (!out_.empty() && out_.back() == ' ') out_.pop_back();
    return std::move(out_);
  }

 private:
  void step() {
    const char c = in_[at_];
    if (c == '\\') {
      ++at_;
      command();
    } else if (c == '{' || c == '}' || c == '$') {
      ++at_;  // grouping and math mode: nothing of their own to show
    } else if (isBlank(c) || c == '~') {
      ++at_;
      blank();
    } else if (c == '`' && in_.substr(at_).starts_with("``")) {
      at_ += 2;
      appendUtf8(out_, U'“');
    } else if (c == '\'' && in_.substr(at_).starts_with("''")) {
      at_ += 2;
      appendUtf8(out_, U'”');
    } else if (c == '-' && in_.substr(at_).starts_with("---")) {
      at_ += 3;
      appendUtf8(out_, U'—');
    } else if (c == '-' && in_.substr(at_).starts_with("--")) {
      at_ += 2;
      appendUtf8(out_, U'–');
    } else {
      out_ += c;
      ++at_;
    }
  }

  void blank() {
    // Never starts the output with a blank or writes two in a row, so "a \n ~b" gives "a b".
    if (!out_.empty() && out_.back() != ' ') out_ += ' ';
  }

  void command() {
    if (at_ >= in_.size()) return;
    const char first = in_[at_];
    if (!isLetter(first)) {
      ++at_;
      if (isLatexAccent(first)) {
        accent(first);
      } else if (first == '\\' || first == ',' || first == ';' || first == ' ') {
        blank();
      } else {
        out_ += first;  // \& \% \$ \# \_ \{ \}
      }
      return;
    }
    const std::size_t start = at_;
    while (at_ < in_.size() && isLetter(in_[at_])) ++at_;
    const std::string_view name = in_.substr(start, at_ - start);
    // Letter accents such as \c or \v arrive as a one-letter name and take their argument the same
    // way as the symbol accents.
    if (name.size() == 1 && isLatexAccent(name[0])) {
      skipBlanks();
      accent(name[0]);
      return;
    }
    skipBlanks();  // TeX drops the blanks after a command's name
    // Both tables are scanned linearly; a name in neither falls through to the literal output
    // below.
    for (const NamedCharacter& named : kNamedCharacters) {
      if (named.name == name) {
        appendUtf8(out_, named.character);
        return;
      }
    }
    for (const std::string_view style : kStyleCommands) {
      if (style == name) return;
    }
    // An unknown command is shown as written rather than lost.
    out_ += '\\';
    out_ += name;
    // The trailing blank keeps the kept command apart from the next word, whose leading blanks
    // were skipped above.
    out_ += ' ';
  }

  void skipBlanks() {
    while (at_ < in_.size() && isBlank(in_[at_])) ++at_;
  }

  // The letter an accent stands on: "u", "{u}", "\i" or "{\i}".
  void accent(char accent) {
    // For \"{u}, the brace is consumed, the letter is u, the closing brace is consumed, and
    // accentedLetter gives ü.
    const bool braced = at_ < in_.size() && in_[at_] == '{';
    if (braced) ++at_;
    skipBlanks();
    char32_t letter = 0;
    // \i and \j are taken as the plain byte i or j after the backslash, so the accent lands on
    // that letter.
    if (in_.substr(at_).starts_with("\\i") || in_.substr(at_).starts_with("\\j")) {
      letter = static_cast<unsigned char>(in_[at_ + 1]);
      at_ += 2;
    } else if (at_ < in_.size() && in_[at_] != '}') {
      letter = nextCharacter(in_, at_);
    }
    if (braced && at_ < in_.size() && in_[at_] == '}') ++at_;
    // With no letter, at the end of input or with an empty {}, only the combining mark is written.
    if (letter == 0) {
      appendUtf8(out_, combiningMarkOf(accent));
      return;
    }
    if (const char32_t accented = accentedLetter(accent, letter)) {
      appendUtf8(out_, accented);
      return;
    }
    // With no precomposed form, the letter is followed by the accent's combining mark.
    appendUtf8(out_, letter);
    appendUtf8(out_, combiningMarkOf(accent));
  }

  std::string_view in_;
  std::size_t at_ = 0;
  std::string out_;
};

}  // namespace

std::string textOfLatex(std::string_view latex) {
  return LatexReader(latex).text();
}

std::string plainOfLatex(std::string_view latex) {
  std::string plain;
  plain.reserve(latex.size());
  for (std::size_t at = 0; at < latex.size(); ++at) {
    const char c = latex[at];
    if (c == '{' || c == '}') continue;
    // A backslash before a non-letter is dropped and the escaped character kept, so "\%" gives
    // "%". One before a letter stays, so "\alpha" stays as written.
    if (c == '\\' && at + 1 < latex.size() && !isLetter(latex[at + 1])) continue;
    plain += c;
  }
  return plain;
}

}  // namespace coword
