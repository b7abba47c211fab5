/*
 * Installs failure handlers that pass each failure to defaultFailureHandling with a callback that
 * answers its questions. The interactive callback asks in an alert box on the console until it
 * gets a choice. The scripted callback writes fixed answers to the error output. Both count nested
 * handlings through one shared static depth. Option index 0 stands for Quit, which writes the quit
 * report.
 */
#include "ui/failure_dialogue.h"

#include "base/error_output.h"
#include "ui/alert_box.h"
#include "ui/run_reports.h"
#include "ui/screen_console.h"
#include "ui/scripted_reports.h"
#include "ui/unrecoverable.h"

namespace coword {
namespace {

// Counts the handlings in progress, ending the process beyond the limit.
class Nesting {
 public:
  // The ninth handling in progress (depth 9 > 8) ends the process; the count drops again as each
  // handling's scope closes.
  Nesting() {
    if (++depth() > kMostNestedFailures) unrecoverableError(kTooManyNestedFailures);
  }
  ~Nesting() { --depth(); }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;

 private:
  static int& depth() {
    static int count = 0;
    return count;
  }
};

constexpr int kQuit = 0;

int quit(const Failure& failure) {
  writeErrorOutput(quitReport(failure, activeCallLevels()));
  return kQuit;
}

int optionIndex(const std::vector<std::string>& options, const std::string& wanted) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i] == wanted) return static_cast<int>(i);
  }
  return kQuit;
}

}  // namespace

FailureHandler interactiveFailureHandling(ScreenConsole& console) {
  return [&console](const Failure& failure) {
    Nesting nesting;
    return defaultFailureHandling(
        failure, [&console](const Failure& asked, const std::vector<std::string>& options) {
          std::string message = failureMessage(asked);
          const std::string note = failureNote(asked);
          if (!note.empty()) message += ";" + note;
          for (;;) {
            const std::optional<int> chosen = askAlert(console, message, options);
            if (!chosen) continue;  // Esc: the same box again
            // Index 0 writes the quit report and still returns 0 as the answer; any other index is
            // returned as chosen.
            return *chosen == kQuit ? quit(asked) : *chosen;
          }
        });
  };
}

FailureHandler scriptedFailureHandling(bool verbose) {
  return [verbose](const Failure& failure) {
    Nesting nesting;
    return defaultFailureHandling(
        failure, [verbose](const Failure& asked, const std::vector<std::string>& options) {
          // Only a data width failure that may default is answered; every other question quits
          // with the report.
          if (asked.genericCode == kDataWidthError && asked.canDefault) {
            writeErrorOutput(scriptedMessage(failureInWords(asked) +
                                             "; it holds asterisks and the run goes on"));
            return optionIndex(options, "Default");
          }
          writeErrorOutput(scriptedQuitReport(asked, activeCallLevels(), verbose));
          return kQuit;
        });
  };
}

}  // namespace coword
