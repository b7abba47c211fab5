// Progress on a terminal: one line on standard error, rewritten in place.
//   CR                  back to the line's start
//   "coword: reading the exports: P% (R records)"
//   ESC [ K             the rest of the line erased
// and at the end CR ESC [ K, so that the report starts on a clean line.
#include "app/prepare_command.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <optional>

#include "app/command_line.h"
#include "app/prepare_command_line.h"
#include "app/prepare_report.h"
#include "base/error_output.h"
#include "prepare/prepare_corpus.h"
#include "ui/run_reports.h"
#include "ui/run_signals.h"
#include "ui/scripted_reports.h"

namespace coword {
namespace {

constexpr std::string_view kEraseToLineEnd = "\x1b[K";
// A redraw within this time of the last one is skipped, so the terminal is not flooded on every
// record.
constexpr auto kProgressInterval = std::chrono::milliseconds(200);

// Draws only when `shown` is set (standard error is a terminal). The destructor erases the line so
// that later output starts clean.
class ProgressLine {
 public:
  explicit ProgressLine(bool shown) : shown_(shown) {}
  ~ProgressLine() { clear(); }

  void show(const PrepareProgress& progress) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    // The first call always draws; updates that come sooner than the interval are dropped.
    if (drawn_ && now - last_ < kProgressInterval) return;
    last_ = now;
    drawn_ = true;
    // Rounded down: 300 of 1200 bytes gives 25. With no total known, it shows 0%.
    const std::int64_t percent =
        progress.bytesTotal > 0 ? progress.bytesRead * 100 / progress.bytesTotal : 0;
    std::string line = "\rcoword: reading the exports: ";
    line += std::to_string(percent);
    line += "% (";
    line += std::to_string(progress.records);
    line += " records)";
    line += kEraseToLineEnd;
    writeAll(STDERR_FILENO, line);
  }

  void clear() {
    // Writes nothing if nothing was drawn, so output that is not a terminal never gets escape
    // codes.
    if (!drawn_) return;
    drawn_ = false;
    std::string erase = "\r";
    erase += kEraseToLineEnd;
    writeAll(STDERR_FILENO, erase);
  }

 private:
  bool shown_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point last_;
};

// The signal that asked the prepare to stop, kept once taken.
class StopRequests {
 public:
  // The run signals stay installed for the object's lifetime and are removed by its destructor.
  StopRequests() { installRunSignals({}); }
  ~StopRequests() { uninstallRunSignals(); }

  bool requested() {
    // Once a signal is taken, no further one is taken, so status reports the first.
    if (!key_) key_ = takeSignalKey();
    return key_.has_value();
  }
  // Without a signal the status is 1.
  int status() const { return key_ ? cancelStatus(*key_) : 1; }

 private:
  std::optional<int> key_;
};

int statusOf(const PrepareOutcome& outcome, const StopRequests& stops) {
  switch (outcome.status) {
    case PrepareOutcome::Status::Done:
      return 0;
    case PrepareOutcome::Status::Refused:
      return 2;
    case PrepareOutcome::Status::Failed:
      return 1;
    case PrepareOutcome::Status::Stopped:
      return stops.status();
  }
  // Reached only for a value outside the enum's listed statuses.
  return 1;
}

}  // namespace

int runPrepareCommand(const std::vector<std::string>& arguments) {
  const PrepareCommandLine line = parsePrepareCommandLine(arguments);
  switch (line.action) {
    case PrepareCommandLine::Action::Help:
      writeAll(STDOUT_FILENO, prepareUsageText());
      return 0;
    case PrepareCommandLine::Action::UsageError:
      writeAll(STDERR_FILENO, usageErrorText(line.error, "prepare"));
      return 2;
    case PrepareCommandLine::Action::Prepare:
      break;
  }
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  StopRequests stops;
  PrepareOutcome outcome;
  {
    // The inner block destroys the progress line before anything else reaches standard error, so
    // its erase runs first.
    ProgressLine progress(::isatty(STDERR_FILENO) == 1);
    PrepareHooks hooks;
    hooks.progress = [&progress](const PrepareProgress& done) { progress.show(done); };
    hooks.stopRequested = [&stops] { return stops.requested(); };
    outcome = prepareCorpus(line.settings, hooks);
  }
  // The problems are written whatever the outcome.
  writeAll(STDERR_FILENO, prepareProblems(outcome.summary));
  if (outcome.status == PrepareOutcome::Status::Done) {
    // A failed report still ends with status 1, even though the corpus was written.
    if (writeAll(STDOUT_FILENO, prepareReport(outcome.summary, line.settings.folder)) != 0) {
      writeAll(STDERR_FILENO, scriptedMessage("the report could not be written to standard output; "
                                              "the corpus is prepared"));
      return 1;
    }
    return 0;
  }
  // A stop has a fixed text of its own; every other status uses the outcome's own message.
  const std::string message = outcome.status == PrepareOutcome::Status::Stopped
                                  ? "stopped; nothing was written"
                                  : outcome.message;
  writeAll(STDERR_FILENO, scriptedMessage(message));
  return statusOf(outcome, stops);
}

}  // namespace coword
