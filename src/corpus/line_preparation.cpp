#include "corpus/line_preparation.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <array>
#include <memory>

#include "base/utf8_text.h"

namespace coword {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr bool isSeparator(unsigned char byte) {
  return byte == '\t' || byte == '/' || byte == '\\' || byte == '|';
}

// The bytes that make a line more than plain ASCII text: separators, and
// every byte of a character beyond ASCII.
constexpr std::array<bool, 256> kNeedsPreparation = [] {
  std::array<bool, 256> needs{};
  for (int byte = 0; byte < 256; ++byte) {
    needs[static_cast<std::size_t>(byte)] = byte >= 0x80 || isSeparator(static_cast<unsigned char>(byte));
  }
  return needs;
}();

bool needsPreparation(std::string_view line) {
  for (const char c : line) {
    if (kNeedsPreparation[static_cast<unsigned char>(c)]) return true;
  }
  return false;
}

// U+2012 to U+2015 in UTF-8: E2 80 92 to E2 80 95.
bool isDashAt(std::string_view text, std::size_t at) {
  return at + 2 < text.size() && text[at] == '\xE2' && text[at + 1] == '\x80' &&
         text[at + 2] >= '\x92' && text[at + 2] <= '\x95';
}

// The dashes of a UTF-8 line as single blanks.
void replaceDashes(std::string& text) {
  std::size_t kept = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (isDashAt(text, at)) {
      text[kept++] = ' ';
      at += 2;
    } else {
      text[kept++] = text[at];
    }
  }
  text.resize(kept);
}

// ICU's "Latin-ASCII" transform, made the first time a line needs it and kept
// for the rest of the run: making it reads ICU's rule data, which costs far
// more than transliterating a line. None when ICU cannot make it; the
// characters it would have changed are then deleted by the normalisation.
// One per thread: a prepare counts words on two threads, and a transform
// object of its own spares each the question of ICU's locking.
const icu::Transliterator* latinToAscii() {
  static thread_local const std::unique_ptr<icu::Transliterator> transform = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(
        icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  return transform.get();
}

void transliterate(const std::string& text, std::string& out) {
  const icu::Transliterator* transform = latinToAscii();
  if (transform == nullptr) {
    out = text;
    return;
  }
  icu::UnicodeString characters =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  transform->transliterate(characters);
  out.clear();
  characters.toUTF8String(out);
}

}  // namespace

std::string_view withoutByteOrderMark(std::string_view firstLine) {
  if (firstLine.starts_with(kByteOrderMark)) firstLine.remove_prefix(kByteOrderMark.size());
  return firstLine;
}

std::string_view LinePreparation::prepared(std::string_view line) {
  if (!needsPreparation(line)) return line;
  return prepared(line, isWellFormedUtf8(line));
}

std::string_view LinePreparation::prepared(std::string_view line, bool wholeLineIsUtf8) {
  if (!needsPreparation(line)) return line;
  room_.assign(line);
  for (char& c : room_) {
    if (isSeparator(static_cast<unsigned char>(c))) c = ' ';
  }
  if (!wholeLineIsUtf8 || !hasNonAsciiByte(room_)) return room_;
  replaceDashes(room_);
  if (!hasNonAsciiByte(room_)) return room_;
  transliterate(room_, transliterated_);
  return transliterated_;
}

}  // namespace coword
