/*
 * Runs the console without a keyboard: keys come only from signals, each pause writes the screen's
 * non-blank rows to the error output instead of waiting, and each key read returns the fixed ratio
 * answer.
 */
#include "driver/scripted_console.h"

#include "driver/error_output.h"
#include "driver/run_signals.h"

namespace coword {

std::optional<Key> SignalKeys::nextKey(bool wait) {
  if (const std::optional<int> signalled = takeSignalKey()) return Key{*signalled};
  // Without a signal, a waiting read gets end of input so that no wait hangs, while a poll gets
  // nothing.
  return wait ? std::optional<Key>(Key{keys::kEndOfInput}) : std::nullopt;
}

std::string screenMessage(const Screen& screen) {
  std::string message;
  for (int r = 0; r < screen.rows(); ++r) {
    const std::string row = screen.rowText(r);
    const std::size_t first = row.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    message += row.substr(first, row.find_last_not_of(' ') + 1 - first) + "\n";
  }
  return message;
}

ScriptedConsole::ScriptedConsole(char ratioAnswer, int errorFd)
    : ScreenConsole(25, 80, std::make_unique<SignalKeys>(), std::make_unique<NoDisplay>()),
      ratioAnswer_(ratioAnswer),
      errorFd_(errorFd) {}

std::optional<char> ScriptedConsole::waitKey() {
  pollNow();
  if (!resultScreen_) writeAll(errorFd_, screenMessage(screen()));
  // Cleared so that only the one pause right after a result screen skips the dump.
  resultScreen_ = false;
  writeLine("Press any key to continue...");
  return std::nullopt;
}

Key ScriptedConsole::readKey() {
  pollNow();
  return Key{static_cast<unsigned char>(ratioAnswer_)};
}

}  // namespace coword
