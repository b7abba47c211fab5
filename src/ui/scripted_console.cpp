/*
 * Supplies the scripted run's console: a ScreenConsole with a 25 by 80 screen, no display and a
 * key source that reports only cancel signals. Key waits read no keys: they poll for a pending
 * cancel, print the screen's text as error messages unless a result screen was marked, and go on,
 * while readKey answers Enter.
 */
#include "ui/scripted_console.h"

#include "base/call_stack.h"
#include "base/error_output.h"
#include "base/trailing_blanks.h"
#include "ui/run_reports.h"
#include "ui/run_signals.h"
#include "ui/scripted_reports.h"

namespace coword {

std::optional<Key> SignalKeys::nextKey(bool wait) {
  if (const std::optional<int> signalled = takeSignalKey()) return Key{*signalled};
  // A blocking read gets end of input at once, so nextKey never waits; a non-blocking one gets
  // nothing.
  return wait ? std::optional<Key>(Key{keys::kEndOfInput}) : std::nullopt;
}

std::string screenMessage(const Screen& screen) {
  std::string message;
  for (int r = 0; r < screen.rows(); ++r) {
    const std::string row = screen.rowText(r);
    const std::string_view text = withoutBlanks(row);
    if (text.empty()) continue;
    message.append(text);
    message += '\n';
  }
  return message;
}

std::string screenMessageLines(const Screen& screen) {
  const std::string message = screenMessage(screen);
  std::string lines;
  for (std::size_t from = 0; from < message.size();) {
    const std::size_t end = message.find('\n', from);
    lines += scriptedMessage(message.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

ScriptedConsole::ScriptedConsole(int errorFd, bool verbose)
    : ScreenConsole(25, 80, std::make_unique<SignalKeys>(), std::make_unique<NoDisplay>()),
      errorFd_(errorFd),
      verbose_(verbose) {}

void ScriptedConsole::cancel(int cancelKey) {
  writeAll(errorFd_, scriptedCancelReport(cancelKey, activeCallLevels(), verbose_));
  throw RunStopped(cancelStatus(cancelKey), "run cancelled");
}

std::optional<char> ScriptedConsole::waitKey() {
  pollNow();
  if (!resultScreen_) writeAll(errorFd_, screenMessageLines(screen()));
  // The mark covers only the next wait.
  resultScreen_ = false;
  writeLine("Press any key to continue...");
  return std::nullopt;
}

Key ScriptedConsole::readKey() {
  pollNow();
  return Key{keys::kEnter};
}

}  // namespace coword
