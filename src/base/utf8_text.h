// UTF-8 as the program reads and writes it. Words, lines and spellings that
// reach the exports are UTF-8 (a line that was not is converted where it is
// read), and a line's words are transliterated only when the whole line is
// well-formed UTF-8. Well-formed means what Unicode says: no overlong forms,
// no surrogates, nothing above U+10FFFF, no sequence cut short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace coword {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Judges bytes that arrive a few at a time, as a file's lines do.
class Utf8Check {
 public:
  void add(unsigned char byte);
  void add(std::string_view bytes) {
    for (const char c : bytes) add(static_cast<unsigned char>(c));
  }
  // Well-formed so far, and no sequence left open.
  bool wellFormed() const { return !broken_ && pending_ == 0; }
  void reset() { *this = Utf8Check(); }

 private:
  bool broken_ = false;
  int pending_ = 0;              // continuation bytes still due
  unsigned char low_ = 0x80;     // bounds of the next continuation byte
  unsigned char high_ = 0xBF;
};

bool isWellFormedUtf8(std::string_view text);

// Whether any byte lies outside ASCII.
bool hasNonAsciiByte(std::string_view text);

void appendUtf8(std::string& out, char32_t character);

// The character that starts at `at`, which moves past it. A byte that starts
// no well-formed sequence gives U+FFFD and moves one byte on.
char32_t nextCharacter(std::string_view text, std::size_t& at);

// Where the text ends without a last sequence that is cut short: a line
// read up to a fixed number of bytes may end in the middle of a character.
std::size_t endOfWholeCharacters(std::string_view text);

}  // namespace coword
