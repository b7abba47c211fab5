// Keys as the program sees them, whatever the keyboard sent.
//
// A printable key is its character code, 32 to 255. Enter is 13, Backspace 8
// and the Left arrow 19, the codes the line input and the key wait know; every
// other key has a code of its own (control keys below 32, the rest from 256 on)
// that those operations treat as "another key".
#pragma once

namespace coword {

struct Key {
  int code = 0;
  // Where a mouse click landed, counted from 0; -1 for keys.
  int row = -1;
  int column = -1;
};

namespace keys {

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kLeft = 19;
inline constexpr int kEscape = 27;

inline constexpr int kRight = 256;
inline constexpr int kUp = 257;
inline constexpr int kDown = 258;
inline constexpr int kHome = 259;
inline constexpr int kEnd = 260;
inline constexpr int kPageUp = 261;
inline constexpr int kPageDown = 262;
inline constexpr int kInsert = 263;
inline constexpr int kDelete = 264;
inline constexpr int kShiftTab = 265;
inline constexpr int kCtrlLeft = 266;
inline constexpr int kCtrlRight = 267;
inline constexpr int kCtrlHome = 268;
inline constexpr int kCtrlEnd = 269;
// Ctrl+S has a code of its own: its control byte would read as the Left arrow.
inline constexpr int kCtrlS = 270;
// A left mouse button press; row and column say where.
inline constexpr int kMouseClick = 271;
// Function keys, Alt combinations and every sequence without a meaning here.
inline constexpr int kOther = 272;

// The cancel keys: Alt+C and the break key (Ctrl+\) cancel the run; an
// interrupt (Ctrl+C, SIGINT), a request to end (SIGTERM) and a terminal that
// hung up (SIGHUP) stop it as the signal would have, with status 128 + its
// number.
inline constexpr int kAltC = 300;
inline constexpr int kBreak = 301;
inline constexpr int kInterrupt = 302;
// No key will come any more (input from a file or pipe has ended).
inline constexpr int kEndOfInput = 303;
inline constexpr int kTerminate = 304;
inline constexpr int kHangUp = 305;
// Not keys but news for the console, which the readers of keys never see: the
// terminal must be drawn anew (its size changed, or the program was continued
// after a stop), and Ctrl+Z from a terminal in raw mode (stop the program).
inline constexpr int kRedraw = 306;
inline constexpr int kSuspend = 307;

// Ctrl+letter. Ctrl+H, Ctrl+I, Ctrl+J and Ctrl+M arrive as Backspace, Tab,
// Enter and Enter, as the terminal sends the same bytes for them.
constexpr int ctrl(char letter) {
  const int code = (letter & 0x1F);
  return code == kLeft ? kCtrlS : code;
}

constexpr bool isPrintable(int code) {
  return code >= 32 && code <= 255;
}
constexpr bool isCancel(int code) {
  return code == kAltC || code == kBreak || code == kInterrupt || code == kTerminate ||
         code == kHangUp;
}

}  // namespace keys
}  // namespace coword
