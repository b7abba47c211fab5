/*
 * Gives the stages the console installed in the run services, or else one process-wide silent
 * console whose output still reaches the report channel.
 */
#include "base/console.h"

#include "base/report_channel.h"
#include "base/run_services.h"

namespace coword {
namespace {

SilentConsole& silentConsole() {
  static SilentConsole instance;
  return instance;
}

}  // namespace

Console& console() {
  Console* installed = runServices().console;
  return installed ? *installed : silentConsole();
}

void SilentConsole::writeLine(std::string_view text) {
  std::string line = "\r\n";
  line += text;
  reportChannel().emit(line);
}

void SilentConsole::writeText(std::string_view text) { reportChannel().emit(text); }

std::string SilentConsole::readLine(std::string_view prompt) {
  // The prompt still reaches the report channel, and the caller gets empty text without waiting.
  writeLine(prompt);
  return {};
}

std::optional<char> SilentConsole::waitKey() {
  writeLine("Press any key to continue...");
  return std::nullopt;
}

}  // namespace coword
