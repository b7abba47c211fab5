/*
 * Implements the console on the screen model: each write changes the Screen and then calls refresh
 * so the display catches up, and line output also goes to the report channel, reaching the screen
 * only while console echo is on. Every key passes through nextKey, which first waits until the
 * display can show the screen, prefers type-ahead to the key source, ends the run on a cancel key
 * and handles redraw and stop codes itself. readLine and waitKey build on it and echo what they
 * accept; poll and pollNow fill the type-ahead buffer between waits.
 */
#include "ui/screen_console.h"

#include <utility>

#include "base/report_channel.h"
#include "ui/run_reports.h"
#include "ui/run_signals.h"

namespace coword {
namespace {

// readLine's answer stops growing at this length; further printable keys are dropped without echo.
constexpr std::size_t kLongestAnswer = 255;
constexpr std::string_view kKeyWaitMessage = "Press any key to continue...";

}  // namespace

ScreenConsole::ScreenConsole(int rows, int columns, std::unique_ptr<KeySource> keys,
                             std::unique_ptr<Display> display)
    : screen_(rows, columns), keys_(std::move(keys)), display_(std::move(display)) {}

void ScreenConsole::clearScreen() {
  screen_.clear();
  refresh();
}

void ScreenConsole::writeLine(std::string_view text) {
  // The line break comes before the text rather than after it, so a prompt leaves the cursor right
  // behind itself for the typed answer.
  std::string bytes = "\r\n";
  bytes += text;
  lineOutput(bytes);
}

void ScreenConsole::writeText(std::string_view text) {
  lineOutput(text);
}

void ScreenConsole::lineOutput(std::string_view bytes) {
  if (reportChannel().consoleEcho()) showOnScreen(bytes);
  reportChannel().emit(bytes);
}

void ScreenConsole::showOnScreen(std::string_view bytes) {
  screen_.write(bytes);
  refresh();
}

void ScreenConsole::writeAt(int row, int column, std::string_view text) {
  writeColouredAt(row, column, text, Colour::Standard);
}

void ScreenConsole::writeColouredAt(int row, int column, std::string_view text, Colour colour) {
  screen_.writeAt(row, column, text, colour);
  refresh();
}

void ScreenConsole::clearRowFrom(int row, int column) {
  screen_.clearRowFrom(row, column);
  refresh();
}

void ScreenConsole::moveCursor(int row, int column) {
  screen_.moveCursor(row, column);
  refresh();
}

std::string ScreenConsole::readLine(std::string_view prompt) {
  writeLine(prompt);
  announceWait();
  std::string answer;
  for (;;) {
    const Key key = nextKey();
    if (key.code == keys::kEnter || key.code == keys::kEndOfInput) return answer;
    if (keys::isPrintable(key.code)) {
      // At the limit only printable keys are swallowed; Enter, Backspace and Left still act.
      if (answer.size() == kLongestAnswer) continue;
      answer += static_cast<char>(key.code);
      writeText(answer.substr(answer.size() - 1));
    } else if ((key.code == keys::kBackspace || key.code == keys::kLeft) && !answer.empty()) {
      answer.pop_back();
      writeText("\b");
    }
  }
}

std::optional<char> ScreenConsole::waitKey() {
  writeLine(kKeyWaitMessage);
  const Key key = readKey();
  // From a pipe, "x" and Enter answer one key wait, as typed at a prompt.
  if (keys_->lineInput()) {
    // The first key is the answer; the rest of the input line up to Enter or end of input is
    // discarded, so the next read starts on a fresh line.
    for (Key rest = key; rest.code != keys::kEnter && rest.code != keys::kEndOfInput;) {
      rest = nextKey();
    }
  }
  if (!keys::isPrintable(key.code)) return std::nullopt;
  const char character = static_cast<char>(key.code);
  writeText(std::string_view(&character, 1));
  return character;
}

Key ScreenConsole::readKey() {
  announceWait();
  return nextKey();
}

void ScreenConsole::announceWait() {
  refresh();
  display_->waitingForKey(screen_);
}

Key ScreenConsole::nextKey() {
  for (;;) {
    awaitRoomForTheScreen();
    std::optional<Key> key = typeAhead_.pop();
    if (!key) {
      refresh();
      key = keys_->nextKey(true);
    }
    // A key source with nothing more counts as end of input, which readLine takes like Enter.
    if (!key) key = Key{keys::kEndOfInput};
    if (keys::isCancel(key->code)) cancel(key->code);
    // Redraw and stop codes are handled here and the loop reads again, so callers never receive
    // them.
    if (!actOnTerminalNews(key->code)) return *key;
  }
}

// A key is an answer to what the user sees: while the terminal is too small
// to show the screen, only the cancel keys count (the others are dropped, as
// typed blind), and a change of size is awaited. A terminal that went away
// ends the wait (its input has ended).
void ScreenConsole::awaitRoomForTheScreen() {
  while (!display_->showsScreen(screen_)) {
    const std::optional<Key> key = keys_->nextKey(true);
    if (!key || key->code == keys::kEndOfInput) return;
    if (keys::isCancel(key->code)) cancel(key->code);
    actOnTerminalNews(key->code);
  }
}

bool ScreenConsole::actOnTerminalNews(int code) {
  switch (code) {
    case keys::kRedraw:
      display_->redraw(screen_);
      return true;
    case keys::kSuspend:
      stopForJobControl();
      return true;
    default:
      return false;
  }
}

void ScreenConsole::poll() {
  if (pollDue_ != nullptr) {
    // With pacing, a cleared flag means the timer has not fired since the last read; clearing it
    // before reading keeps a tick that arrives during the read for the next poll.
    if (*pollDue_ == 0) return;
    *pollDue_ = 0;
  }
  pollNow();
}

void ScreenConsole::pollNow() {
  while (std::optional<Key> key = keys_->nextKey(false)) {
    if (keys::isCancel(key->code)) cancel(key->code);
    if (key->code == keys::kEndOfInput) return;
    if (actOnTerminalNews(key->code)) continue;
    // Typed while the terminal was too small to show the screen: typed blind.
    if (display_->showsScreen(screen_)) typeAhead_.push(*key);
  }
}

void ScreenConsole::cancel(int cancelKey) { cancelRun(cancelKey); }

void ScreenConsole::finish() {
  refresh();
  display_->finish(screen_);
}

}  // namespace coword
