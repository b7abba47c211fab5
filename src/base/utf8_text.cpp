/*
 * Judges, decodes and writes UTF-8 by the Unicode rules for well-formed sequences. One table,
 * leadOf, gives each lead byte its count of continuation bytes and the narrower range allowed for
 * the first of them. Three parts share that table: the byte-at-a-time checker, the decoder of one
 * character, and the search for a cut-short sequence at the end of a text. Utf8Check keeps its
 * state between calls, so a text can be judged across several add calls. Call wellFormed only
 * after the last byte has been added.
 */
#include "base/utf8_text.h"

namespace coword {
namespace {

// The continuation bytes a lead byte asks for and the bounds of the first of
// them (which rule out overlong forms, surrogates and values above U+10FFFF);
// 0 continuation bytes and a lead byte above 0x7F: no lead byte at all.
struct Lead {
  int continuations = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  bool valid = true;
};

// Most lead bytes allow the full 0x80 to 0xBF for their first continuation, and only four narrow
// it: E0 and F0 drop the overlong forms, ED drops the surrogates, and F4 stops at U+10FFFF. C0,
// C1, F5 to FF and a continuation byte with no lead byte before it all fall to the last line as
// invalid.
Lead leadOf(unsigned char byte) {
  if (byte < 0x80) return {};
  if (byte >= 0xC2 && byte <= 0xDF) return {1};
  if (byte == 0xE0) return {2, 0xA0};
  if (byte == 0xED) return {2, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {2};
  if (byte == 0xF0) return {3, 0x90};
  if (byte >= 0xF1 && byte <= 0xF3) return {3};
  if (byte == 0xF4) return {3, 0x80, 0x8F};
  return {0, 0x80, 0xBF, false};
}

bool isContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

}  // namespace

void Utf8Check::add(unsigned char byte) {
  if (pending_ > 0) {
    if (byte < low_ || byte > high_) {
      broken_ = true;
      pending_ = 0;
      add(byte);  // the byte may begin the next character
      return;
    }
    --pending_;
    // Only the first continuation byte has narrowed bounds. For E0 A0 80, E0 asks for 2 bytes with
    // low 0xA0; A0 passes and the bounds widen again, so 80 passes too.
    low_ = 0x80;
    high_ = 0xBF;
    return;
  }
  const Lead lead = leadOf(byte);
  // An invalid byte opens no sequence, so pending_ stays 0 and the next byte is judged as a lead
  // byte.
  if (!lead.valid) {
    broken_ = true;
    return;
  }
  pending_ = lead.continuations;
  low_ = lead.low;
  high_ = lead.high;
}

bool isWellFormedUtf8(std::string_view text) {
  Utf8Check check;
  check.add(text);
  return check.wellFormed();
}

bool hasNonAsciiByte(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char32_t nextCharacter(std::string_view text, std::size_t& at) {
  const auto byte = static_cast<unsigned char>(text[at++]);
  const Lead lead = leadOf(byte);
  // On any of these returns only the lead byte has been consumed, so the caller goes on one byte
  // later.
  if (!lead.valid) return kReplacementCharacter;
  if (lead.continuations == 0) return byte;
  if (at + static_cast<std::size_t>(lead.continuations) > text.size()) return kReplacementCharacter;
  const auto first = static_cast<unsigned char>(text[at]);
  if (first < lead.low || first > lead.high) return kReplacementCharacter;
  // The mask keeps the lead byte's payload bits: 0x1F for one continuation, 0x0F for two and 0x07
  // for three. For C3 A9 this gives 3, then (3 << 6) | 0x29 = 0xE9.
  char32_t c = byte & (0x3F >> lead.continuations);
  for (int i = 0; i < lead.continuations; ++i) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if (!isContinuation(next)) return kReplacementCharacter;
    c = (c << 6) | (next & 0x3F);
  }
  // The continuation bytes are skipped only once all of them have passed.
  at += static_cast<std::size_t>(lead.continuations);
  return c;
}

std::size_t endOfWholeCharacters(std::string_view text) {
  // A character takes at most four bytes: its lead byte is among the last four.
  for (std::size_t back = 1; back <= 4 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if (isContinuation(byte)) continue;
    const Lead lead = leadOf(byte);
    // If the text ends in E2 82, then at back 2 the lead byte E2 asks for 2 continuations, 2 >= 2,
    // and the end moves to size - 2. If it ends in E2 82 AC, E2 is found at back 3 and the
    // sequence is whole. A text whose last four bytes are all continuations keeps its full size.
    const bool cutShort = lead.valid && static_cast<std::size_t>(lead.continuations) >= back;
    return cutShort ? text.size() - back : text.size();
  }
  return text.size();
}

}  // namespace coword
