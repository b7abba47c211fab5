/*
 * Tests KeyDecoder, which turns raw terminal bytes into Key codes, and TypeAhead, the bounded key
 * queue. feed appends bytes and next returns one key when the bytes so far decide it. When next is
 * passed true, no more bytes will come, so a pending Escape or a cut-short sequence is resolved.
 */
#include "ui/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/type_ahead.h"

namespace coword {
namespace {

// Feeds all bytes and drains keys until next returns nothing; final is passed to every next call.
std::vector<int> decodeAll(std::string_view bytes, bool final = true) {
  KeyDecoder decoder;
  decoder.feed(bytes);
  std::vector<int> codes;
  while (std::optional<Key> key = decoder.next(final)) codes.push_back(key->code);
  return codes;
}

TEST(KeyDecoder, SequencesOfTheCommonTerminals) {
  using namespace keys;
  const struct {
    std::string bytes;
    std::vector<int> codes;
  } cases[] = {
      {"a", {'a'}},
      {"\xE9", {0xE9}},
      {"\r", {kEnter}},
      {"\n", {kEnter}},
      {"\r\n", {kEnter}},  // CR LF is one Enter
      {"\r\r", {kEnter, kEnter}},
      {"\n\n", {kEnter, kEnter}},
      {"\x7f", {kBackspace}},
      {"\x08", {kBackspace}},
      {"\t", {kTab}},
      {"\x1b", {kEscape}},
      {"\x1b\x1b", {kEscape, kEscape}},
      {"\x1bx", {kEscape, 'x'}},
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {kUp, kDown, kRight, kLeft}},
      {"\x1bOA\x1bOB\x1bOC\x1bOD", {kUp, kDown, kRight, kLeft}},
      {"\x1b[H\x1b[F\x1bOH\x1bOF", {kHome, kEnd, kHome, kEnd}},
      {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {kHome, kEnd, kHome, kEnd}},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {kInsert, kDelete, kPageUp, kPageDown}},
      {"\x1b[Z", {kShiftTab}},
      {"\x1b[1;5D\x1b[1;5C\x1b[1;5H", {kCtrlLeft, kCtrlRight, kCtrlHome}},
      {"\x1b[1;2A", {kUp}},
      {"\x1b[15~\x1bOP", {kOther, kOther}},
      {"\x1b"
       "c\x1b"
       "C",
       {kAltC, kAltC}},
      {"\x1c", {kBreak}},
      {"\x03", {3}},  // Ctrl+C is an ordinary key
      {std::string("\x17\x19\x14\x15"), {ctrl('W'), ctrl('Y'), ctrl('T'), ctrl('U')}},
      {"\x13", {kCtrlS}},
      {"\x1b[<0;10;5M\x1b[<0;10;5m", {kMouseClick}},  // the release is no key
      {"\x1b[<2;10;5M\x1b[<64;1;1M", {}},             // right button, wheel
      {"\x1b[M !!\x1b[M#!!", {kMouseClick}},          // original form
  };
  // Escape sequences map to named keys, and modifier parameters other than Ctrl are dropped (1;2A
  // is just Up). Unknown sequences give kOther. Only Esc followed by c or C gives Alt+C. Mouse
  // input gives a key only for a left-button press, in both the SGR form and the three-byte form.
  for (const auto& c : cases)
    EXPECT_EQ(decodeAll(c.bytes), c.codes) << testing::PrintToString(c.bytes);
}

TEST(KeyDecoder, MouseClickCarriesItsPlaceFromZero) {
  KeyDecoder decoder;
  decoder.feed("\x1b[<0;33;14M");
  const std::optional<Key> key = decoder.next();
  ASSERT_TRUE(key);
  EXPECT_EQ(key->code, keys::kMouseClick);
  // SGR reports column then row, counted from 1, so 33;14 becomes row 13 and column 32.
  EXPECT_EQ(key->row, 13);
  EXPECT_EQ(key->column, 32);
}

TEST(KeyDecoder, AnEscapeWaitsForWhatFollowsUntilToldNothingWill) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  EXPECT_FALSE(decoder.next());
  EXPECT_TRUE(decoder.waiting());
  decoder.feed("[");
  EXPECT_FALSE(decoder.next());
  decoder.feed("A");
  EXPECT_EQ(decoder.next()->code, keys::kUp);
  EXPECT_FALSE(decoder.waiting());

  decoder.feed("\x1b");
  // Told that nothing follows, a lone Escape is returned as kEscape. A partial sequence also gives
  // Escape, and its bytes are discarded.
  EXPECT_EQ(decoder.next(true)->code, keys::kEscape);
  decoder.feed("\x1b[1;");  // cut short: Esc, the fragment is dropped
  EXPECT_EQ(decoder.next(true)->code, keys::kEscape);
  EXPECT_FALSE(decoder.next(true));
  decoder.feed("z");
  EXPECT_EQ(decoder.next()->code, 'z');
}

TEST(KeyDecoder, CarriageReturnThenLineFeedInSeparateReadsIsOneEnter) {
  KeyDecoder decoder;
  decoder.feed("\r");
  // The CR gives Enter at once, and the decoder remembers to skip an LF that starts the next read.
  EXPECT_EQ(decoder.next()->code, keys::kEnter);
  EXPECT_FALSE(decoder.next());
  decoder.feed("\nq");
  EXPECT_EQ(decoder.next()->code, 'q');
}

TEST(KeyDecoder, GarbageSequencesEndAndDoNotSwallowTheRest) {
  // A control byte inside a sequence ends it as kOther, and is then decoded itself as code 1. A
  // long run of parameter digits likewise does not absorb the 'a' after it.
  EXPECT_EQ(decodeAll("\x1b[1\x01x"), (std::vector<int>{keys::kOther, 1, 'x'}));
  EXPECT_EQ(decodeAll("\x1b[" + std::string(40, '1') + "~a").back(), 'a');
}

TEST(TypeAhead, HoldsFortyNineKeysOldestFirst) {
  TypeAhead buffer;
  // Of 60 pushes only the first 49 are kept. Pops return them oldest first, and once the queue is
  // empty a push succeeds again.
  for (int i = 0; i < 60; ++i) buffer.push(Key{'A' + i % 26});
  EXPECT_EQ(buffer.size(), 49u);
  for (int i = 0; i < 49; ++i) EXPECT_EQ(buffer.pop()->code, 'A' + i % 26);
  EXPECT_FALSE(buffer.pop());
  EXPECT_TRUE(buffer.push(Key{'z'}));
  EXPECT_EQ(buffer.pop()->code, 'z');
}

}  // namespace
}  // namespace coword
