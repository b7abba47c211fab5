// The terminal's mode while the program runs: raw, so every key arrives at
// once, unechoed, and Ctrl+C, Ctrl+\ and Ctrl+Z reach the program as keys. The
// mode from before is put back at the end of the run, and also by a signal that
// ends the process, which writes the display's reset bytes as well. A stop for
// job control puts it back for the while and takes raw mode up again after.
#pragma once

#include <string_view>

namespace coword {

// Switches the terminal on `fd` to raw mode; false when it is no terminal.
// `keepOutputProcessing`: the terminal still turns a line feed written to it
// into CR LF, for output that ends its lines with a bare line feed.
bool enterRawMode(int fd, bool keepOutputProcessing = false);
// Puts back the mode from before enterRawMode.
void leaveRawMode();

// The bytes that put the terminal's display back (colours, cursor, mouse),
// written to `fd` when a signal ends the process; empty for none.
void setTerminalResetBytes(int fd, std::string_view bytes);

// Leaves raw mode and writes the reset bytes, once; safe in a signal handler.
void rescueTerminal();

// Before the process stops (Ctrl+Z): writes the reset bytes and puts the mode
// from before back, for the shell. Safe in a signal handler.
void suspendTerminal();
// After it was continued: raw mode again, whatever the shell left; nothing
// when the run is not in raw mode. Safe in a signal handler.
void resumeTerminal();

}  // namespace coword
