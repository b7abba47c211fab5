// The error output: where the cancel report, the failure report after Quit and
// the report of an unrecoverable error go. That is the standard error stream,
// unless it is the very terminal the console shows: then the bytes go through
// the console's screen with the line output rules, so the screen the user sees
// and the one the program keeps stay the same.
#pragma once

#include <functional>
#include <string_view>

namespace coword {

void writeErrorOutput(std::string_view bytes);

// Where the run services route the error output (empty: the standard error
// stream).
using ErrorOutput = std::function<void(std::string_view)>;

// Writes every byte to a file descriptor, going on after interrupted or short
// writes; gives up at the first error and returns it (0 when all went out).
// Most callers ignore it: there is nobody left to tell.
int writeAll(int fd, std::string_view bytes);

}  // namespace coword
