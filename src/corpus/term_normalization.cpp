#include "corpus/term_normalization.h"

#include "base/trailing_blanks.h"

namespace coword {
namespace {

unsigned char upperCase(unsigned char byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

void dropTrailingS(std::string& text) {
  while (!text.empty() && text.back() == 'S') text.pop_back();
}

// Upper case, trailing blanks cut, the filter, one blank appended, and the
// ending S. Deleting the S of the leftmost "S " over and over removes exactly
// the run of S before each blank, in whatever order, so the S-run is dropped
// as each blank arrives.
void filterWithoutEndingS(std::string_view text, std::string& out) {
  text = withoutTrailingBlanks(text);
  out.clear();
  out.reserve(text.size() + 1);
  for (char c : text) {
    const unsigned char byte = upperCase(static_cast<unsigned char>(c));
    if (!isKeptCharacter(byte)) continue;
    if (byte == ' ') dropTrailingS(out);
    out.push_back(static_cast<char>(byte));
  }
  dropTrailingS(out);
  out.push_back(' ');
}

// Deleting the EN of the leftmost "EN " can only make a new "EN " end at the
// same blank, so working left to right with the kept part as a stack visits
// the occurrences in the same order as searching from the start each time.
// The search stops for good once the leftmost occurrence opens the text.
void withoutEndingEN(std::string& text) {
  std::size_t kept = 0;  // text[0, kept) is the result so far
  for (std::size_t next = 0; next < text.size(); ++next) {
    if (text[next] == ' ') {
      while (kept >= 2 && text[kept - 2] == 'E' && text[kept - 1] == 'N') {
        if (kept == 2) {
          text.erase(kept, next - kept);  // the rest stays as it is
          return;
        }
        kept -= 2;
      }
    }
    text[kept++] = text[next];
  }
  text.resize(kept);
}

}  // namespace

bool isKeptCharacter(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == ' ' ||
         byte == '#' || byte == '&' || byte == '@';
}

std::string normalizeTerm(std::string_view text) {
  std::string result;
  normalizeTermInto(text, result);
  return result;
}

void normalizeTermInto(std::string_view text, std::string& out) {
  filterWithoutEndingS(text, out);
  withoutEndingEN(out);
}

}  // namespace coword
