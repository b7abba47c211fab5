#include "prepare/export_text.h"

#include <cstdint>
#include <cstring>

#include "base/utf8_text.h"
#include "corpus/single_byte_text.h"

namespace coword {
namespace {

enum class Utf16 { No, LittleEndian, BigEndian };

std::uint8_t byteAt(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]);
}

// A BOM names UTF-16; without one, a zero second byte does: the first
// character of every export is ASCII, which UTF-16 LE writes as a byte and a 0.
Utf16 utf16Of(std::string_view bytes, std::size_t& bomSize) {
  bomSize = 0;
  if (bytes.size() < 2) return Utf16::No;
  if (byteAt(bytes, 0) == 0xFF && byteAt(bytes, 1) == 0xFE) {
    bomSize = 2;
    return Utf16::LittleEndian;
  }
  if (byteAt(bytes, 0) == 0xFE && byteAt(bytes, 1) == 0xFF) {
    bomSize = 2;
    return Utf16::BigEndian;
  }
  return byteAt(bytes, 1) == 0 ? Utf16::LittleEndian : Utf16::No;
}

std::string utf8OfUtf16(std::string_view bytes, Utf16 order) {
  std::string text;
  text.reserve(bytes.size());
  const auto unitAt = [&](std::size_t at) -> char32_t {
    return order == Utf16::LittleEndian ? byteAt(bytes, at) | (byteAt(bytes, at + 1) << 8)
                                        : (byteAt(bytes, at) << 8) | byteAt(bytes, at + 1);
  };
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    char32_t unit = unitAt(at);
    if (unit >= 0xD800 && unit <= 0xDBFF && at + 3 < bytes.size()) {
      const char32_t low = unitAt(at + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        appendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        at += 2;
        continue;
      }
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) unit = kReplacementCharacter;  // a lone half of a pair
    if (unit < 0x80) {
      text += static_cast<char>(unit);
    } else {
      appendUtf8(text, unit);
    }
  }
  return text;
}

// Exports are mostly ASCII: eight such bytes at a time are passed over before
// the full check looks at the rest.
bool isUtf8(std::string_view text) {
  Utf8Check check;
  std::size_t at = 0;
  while (at < text.size()) {
    if (at + 8 <= text.size() && check.wellFormed()) {
      std::uint64_t chunk;
      std::memcpy(&chunk, text.data() + at, 8);
      if ((chunk & 0x8080808080808080ull) == 0) {
        at += 8;
        continue;
      }
    }
    check.add(static_cast<unsigned char>(text[at++]));
  }
  return check.wellFormed();
}

void noteSingleByteLines(std::vector<ExportProblem>& problems, std::int64_t lines) {
  if (lines <= static_cast<std::int64_t>(kReportedSingleByteLines)) return;
  problems.push_back(
      {0, 0,
       "... and " + std::to_string(lines - static_cast<std::int64_t>(kReportedSingleByteLines)) +
           " more lines read as Windows-1252"});
}

// Each line that is not UTF-8 read as Windows-1252; the others as they are.
std::string mendedText(std::string_view text, std::vector<ExportProblem>& problems) {
  std::string mended;
  mended.reserve(text.size() + text.size() / 8);
  std::int64_t singleByteLines = 0;
  std::int64_t lineNumber = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t lineEnd = text.find('\n', at);
    const std::size_t end = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
    const std::string_view whole = text.substr(at, end - at);  // with its line end
    at = end;
    ++lineNumber;
    if (isUtf8(whole)) {
      mended += whole;
      continue;
    }
    mended += utf8OfSingleByteText(whole);
    if (++singleByteLines <= static_cast<std::int64_t>(kReportedSingleByteLines)) {
      problems.push_back({lineNumber, 0, "not UTF-8: read as Windows-1252"});
    }
  }
  noteSingleByteLines(problems, singleByteLines);
  return mended;
}

}  // namespace

ExportText decodeExport(std::string_view bytes) {
  ExportText decoded;
  std::size_t bomSize = 0;
  const Utf16 utf16 = utf16Of(bytes, bomSize);
  if (utf16 != Utf16::No) {
    decoded.converted = true;
    decoded.converted_text = utf8OfUtf16(bytes.substr(bomSize), utf16);
    return decoded;
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  decoded.unchanged = bytes;
  if (isUtf8(bytes)) return decoded;
  decoded.converted = true;
  decoded.converted_text = mendedText(bytes, decoded.problems);
  return decoded;
}

}  // namespace coword
