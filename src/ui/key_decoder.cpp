/*
 * Decodes terminal bytes into keys, holding the pending bytes in a buffer read from a start
 * offset. next() decodes from that offset, drops the bytes it used and returns the key. The decode
 * methods choose by the first byte between plain bytes, ESC sequences, control sequences, mouse
 * reports and single-shift sequences. An incomplete sequence stays in the buffer until more bytes
 * are fed or next() is called with final. A CR LF pair gives one Enter.
 */
#include "ui/key_decoder.h"

#include <charconv>
#include <vector>

namespace coword {
namespace {

constexpr char kEsc = 0x1B;
constexpr char kBreakByte = 0x1C;  // Ctrl+backslash
// A control sequence longer than this is garbage, not a key.
constexpr std::size_t kLongestSequence = 32;

Key plain(int code) {
  return Key{code, -1, -1};
}

// Splits at semicolons; a field that is empty or not a number gives 0, so "1;5" gives {1, 5} and
// "" gives {0}, and the result always holds at least one value.
std::vector<int> numbers(std::string_view parameters) {
  std::vector<int> values;
  std::size_t from = 0;
  for (;;) {
    const std::size_t to = std::min(parameters.find(';', from), parameters.size());
    int value = 0;
    std::from_chars(parameters.data() + from, parameters.data() + to, value);
    values.push_back(value);
    if (to == parameters.size()) return values;
    from = to + 1;
  }
}

// The key of a control sequence ESC [ parameters final.
std::optional<Key> controlSequenceKey(std::string_view parameters, char final) {
  const std::vector<int> values = numbers(parameters);
  // A second parameter of 5 is the Ctrl modifier: ESC [ 1 ; 5 C gives Ctrl+Right.
  const bool withCtrl = values.size() >= 2 && values[1] == 5;
  switch (final) {
    case 'A':
      return plain(keys::kUp);
    case 'B':
      return plain(keys::kDown);
    case 'C':
      return plain(withCtrl ? keys::kCtrlRight : keys::kRight);
    case 'D':
      return plain(withCtrl ? keys::kCtrlLeft : keys::kLeft);
    case 'H':
      return plain(withCtrl ? keys::kCtrlHome : keys::kHome);
    case 'F':
      return plain(withCtrl ? keys::kCtrlEnd : keys::kEnd);
    case 'Z':
      return plain(keys::kShiftTab);
    case '~':
      break;
    default:
      return plain(keys::kOther);
  }
  // Only '~' sequences get here, and the first parameter picks the key: ESC [ 3 ~ is Delete.
  switch (values[0]) {
    case 1:
    case 7:
      return plain(withCtrl ? keys::kCtrlHome : keys::kHome);
    case 4:
    case 8:
      return plain(withCtrl ? keys::kCtrlEnd : keys::kEnd);
    case 2:
      return plain(keys::kInsert);
    case 3:
      return plain(keys::kDelete);
    case 5:
      return plain(keys::kPageUp);
    case 6:
      return plain(keys::kPageDown);
    default:
      return plain(keys::kOther);
  }
}

// A mouse report: only a press of the left button is a key.
std::optional<Key> mouseKey(int button, int column, int row, bool press) {
  // Low two bits of 0 mean the left button; bit 32 marks motion and bit 64 the wheel, and neither
  // is a click.
  const bool leftButton = (button & 3) == 0 && (button & (32 | 64)) == 0;
  if (!press || !leftButton) return std::nullopt;
  // The report counts rows and columns from 1; the key holds them from 0.
  return Key{keys::kMouseClick, row - 1, column - 1};
}

// The mouse report of the extended form: ESC [ < button ; column ; row M|m.
std::optional<Key> extendedMouseKey(std::string_view parameters, char final) {
  // Skips the '<': ESC [ < 0 ; 10 ; 5 M is a press at column 10, row 5, giving a click at row 4,
  // column 9.
  const std::vector<int> values = numbers(parameters.substr(1));
  if (values.size() != 3 || (final != 'M' && final != 'm')) return plain(keys::kOther);
  return mouseKey(values[0], values[1], values[2], final == 'M');
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  // Once every held byte is used, the buffer starts over; otherwise the unread tail keeps its
  // offset so a partial sequence continues with the new bytes.
  if (start_ == pending_.size()) {
    pending_.clear();
    start_ = 0;
  }
  pending_.append(bytes);
}

std::optional<Key> KeyDecoder::next(bool final) {
  while (waiting()) {
    const std::string_view bytes = std::string_view(pending_).substr(start_);
    Decoded decoded = decode(bytes);
    if (!decoded.complete) {
      if (!final) return std::nullopt;
      // Cut short: the ESC stands alone and the fragment is dropped.
      drop(bytes.size());
      afterCarriageReturn_ = false;
      return plain(keys::kEscape);
    }
    // The flag lasts across calls and feeds, so a CR ending one feed and an LF starting the next
    // still give one Enter.
    const bool carriageReturn = bytes[0] == '\r';
    const bool swallowedLineFeed = bytes[0] == '\n' && afterCarriageReturn_;
    drop(decoded.length);
    afterCarriageReturn_ = carriageReturn;
    if (swallowedLineFeed) continue;
    // Bytes that decode to no key, such as a mouse release, are used up and the loop goes on.
    if (decoded.key) return decoded.key;
  }
  return std::nullopt;
}

void KeyDecoder::drop(std::size_t length) {
  start_ += length;
}

KeyDecoder::Decoded KeyDecoder::decode(std::string_view bytes) const {
  const char byte = bytes[0];
  switch (byte) {
    case kEsc:
      return decodeEscape(bytes);
    case '\r':
    case '\n':
      return {true, 1, plain(keys::kEnter)};
    case 0x7F:
    case 0x08:
      return {true, 1, plain(keys::kBackspace)};
    case 0x09:
      return {true, 1, plain(keys::kTab)};
    case kBreakByte:
      return {true, 1, plain(keys::kBreak)};
    case 0x13:
      return {true, 1, plain(keys::kCtrlS)};
    default:
      return {true, 1, plain(static_cast<unsigned char>(byte))};
  }
}

KeyDecoder::Decoded KeyDecoder::decodeEscape(std::string_view bytes) const {
  if (bytes.size() < 2) return {false, 1, std::nullopt};
  switch (bytes[1]) {
    case '[':
      return decodeControlSequence(bytes);
    case 'O':
      return decodeSingleShift(bytes);
    case 'c':
    case 'C':
      return {true, 2, plain(keys::kAltC)};
    // Anything else after an ESC is not part of it: Esc, then that byte.
    default:
      return {true, 1, plain(keys::kEscape)};
  }
}

KeyDecoder::Decoded KeyDecoder::decodeControlSequence(std::string_view bytes) const {
  // ESC [ M begins the legacy mouse report; since 'M' is in the final byte range, the scan below
  // would otherwise end the sequence there.
  if (bytes.size() >= 3 && bytes[2] == 'M') return decodeLegacyMouse(bytes);
  std::size_t i = 2;
  while (i < bytes.size() && i < kLongestSequence) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x40 && byte <= 0x7E) {
      const std::string_view parameters = bytes.substr(2, i - 2);
      const char final = bytes[i];
      const bool extendedMouse = !parameters.empty() && parameters[0] == '<';
      return {true, i + 1,
              extendedMouse ? extendedMouseKey(parameters, final)
                            : controlSequenceKey(parameters, final)};
    }
    // The length stops before the offending byte, so that byte is decoded on its own at the next
    // call.
    if (byte < 0x20 || byte > 0x3F) return {true, i, plain(keys::kOther)};  // malformed
    ++i;
  }
  // After 32 bytes with no final byte, all of them are dropped as one unknown key.
  if (i >= kLongestSequence) return {true, i, plain(keys::kOther)};
  return {false, bytes.size(), std::nullopt};
}

// The mouse report of the original form: ESC [ M, then button, column and row
// as single bytes offset by 32.
KeyDecoder::Decoded KeyDecoder::decodeLegacyMouse(std::string_view bytes) const {
  if (bytes.size() < 6) return {false, bytes.size(), std::nullopt};
  const auto value = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]) - 32; };
  // Low bits of 3 mean a release in this form; the bytes ' ', '!', '!' give button 0 at column 1,
  // row 1, a click at row 0, column 0.
  const bool release = (value(3) & 3) == 3;
  return {true, 6, mouseKey(value(3), value(4), value(5), !release)};
}

KeyDecoder::Decoded KeyDecoder::decodeSingleShift(std::string_view bytes) {
  if (bytes.size() < 3) return {false, bytes.size(), std::nullopt};
  switch (bytes[2]) {
    case 'A':
      return {true, 3, plain(keys::kUp)};
    case 'B':
      return {true, 3, plain(keys::kDown)};
    case 'C':
      return {true, 3, plain(keys::kRight)};
    case 'D':
      return {true, 3, plain(keys::kLeft)};
    case 'H':
      return {true, 3, plain(keys::kHome)};
    case 'F':
      return {true, 3, plain(keys::kEnd)};
    case 'M':
      return {true, 3, plain(keys::kEnter)};
    default:
      return {true, 3, plain(keys::kOther)};
  }
}

}  // namespace coword
