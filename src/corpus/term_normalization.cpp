#include "corpus/term_normalization.h"

namespace coword {
namespace {

unsigned char upperCase(unsigned char byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

// Upper case, trailing blanks removed, every character outside the kept set
// deleted, one blank appended.
std::string filtered(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  std::string out;
  out.reserve(end + 1);
  for (std::size_t i = 0; i < end; ++i) {
    const unsigned char byte = upperCase(static_cast<unsigned char>(text[i]));
    if (isKeptCharacter(byte)) out.push_back(static_cast<char>(byte));
  }
  out.push_back(' ');
  return out;
}

// Deleting the S of the leftmost "S " over and over removes exactly the run
// of S that stands before each blank, whatever the order; one pass does it.
std::string withoutEndingS(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == ' ') {
      while (!out.empty() && out.back() == 'S') out.pop_back();
    }
    out.push_back(c);
  }
  return out;
}

bool endsWithEN(const std::string& text) {
  const std::size_t n = text.size();
  return n >= 2 && text[n - 2] == 'E' && text[n - 1] == 'N';
}

// Deleting the EN of the leftmost "EN " can only make a new "EN " end at the
// same blank, so working left to right with the output as a stack visits the
// occurrences in the same order as searching from the start each time. The
// search stops for good once the leftmost occurrence opens the text.
std::string withoutEndingEN(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') {
      while (endsWithEN(out)) {
        if (out.size() == 2) {
          out.append(text, i, std::string::npos);
          return out;
        }
        out.resize(out.size() - 2);
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

bool isKeptCharacter(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == ' ' ||
         byte == '#' || byte == '&' || byte == '@';
}

std::string normalizeTerm(std::string_view text) {
  return withoutEndingEN(withoutEndingS(filtered(text)));
}

}  // namespace coword
