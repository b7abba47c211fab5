#include "base/console.h"

#include <utility>

#include "base/report_channel.h"

namespace coword {
namespace {

SilentConsole& silentConsole() {
  static SilentConsole instance;
  return instance;
}

Console*& currentConsole() {
  static Console* current = &silentConsole();
  return current;
}

}  // namespace

Console& console() { return *currentConsole(); }

Console* installConsole(Console* replacement) {
  return std::exchange(currentConsole(), replacement ? replacement : &silentConsole());
}

void SilentConsole::writeLine(std::string_view text) {
  std::string line = "\r\n";
  line += text;
  reportChannel().emit(line);
}

void SilentConsole::writeText(std::string_view text) { reportChannel().emit(text); }

std::string SilentConsole::readLine(std::string_view prompt) {
  writeLine(prompt);
  return {};
}

std::optional<char> SilentConsole::waitKey() {
  writeLine("Press any key to continue...");
  return std::nullopt;
}

}  // namespace coword
