#include "app/program.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/answer_checks.h"
#include "app/evolution_command.h"
#include "app/prepare_command.h"
#include "app/command_line.h"
#include "app/folder_lock.h"
#include "corpus/document_descriptions.h"
#include "app/run_file_catalogue.h"
#include "app/shared_inputs.h"
#include "app/standard_descriptors.h"
#include "app/word_file_check.h"
#include "base/disk.h"
#include "base/error_output.h"
#include "base/report_channel.h"
#include "base/result_figures.h"
#include "base/run_services.h"
#include "table/work_areas.h"
#include "ui/failure_dialogue.h"
#include "ui/plain_display.h"
#include "ui/run_reports.h"
#include "ui/run_signals.h"
#include "ui/scripted_console.h"
#include "ui/scripted_reports.h"
#include "ui/terminal_display.h"
#include "ui/terminal_keys.h"
#include "ui/terminal_mode.h"
#include "ui/terminal_size.h"
#include "ui/unrecoverable.h"

namespace coword {
namespace {

// Standard output is a terminal that understands control sequences.
bool drivableTerminal() {
  const char* term = std::getenv("TERM");
  return ::isatty(STDOUT_FILENO) && term != nullptr && *term != '\0' &&
         std::string_view(term) != "dumb";
}

bool utf8Locale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string text(value);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text.find("utf-8") != std::string::npos || text.find("utf8") != std::string::npos;
  }
  return false;
}

// Standard error goes to the same terminal as standard output.
bool errorsOnTheConsole() {
  struct stat out {
  }, err{};
  return ::isatty(STDERR_FILENO) && ::fstat(STDOUT_FILENO, &out) == 0 &&
         ::fstat(STDERR_FILENO, &err) == 0 && out.st_rdev == err.st_rdev;
}

// Room for the crash report when memory has run out.
std::unique_ptr<char[]>& memoryReserve() {
  static std::unique_ptr<char[]> reserve;
  return reserve;
}

void onOutOfMemory() {
  memoryReserve().reset();
  std::set_new_handler(nullptr);
  unrecoverableError(kOutOfMemory);
}

// Everything a run takes over, put back when it ends however it ends.
class Session {
 public:
  // Progress is shown in a scripted run whose standard error someone watches.
  Session(const CommandLine& line, const StandardDescriptors& standard, const FileCatalogue& files)
      : line_(line),
        files_(files),
        outputWasClosed_(standard.outputWasClosed),
        log_(line.scripted() && ::isatty(STDERR_FILENO), STDERR_FILENO) {
    if (line.scripted()) {
      startScripted();
    } else {
      startInteractive();
    }
    installServices();
  }

  ~Session() { restore(); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  int run(const Phases& phases) {
    RunSettings settings;
    settings.log = &log_;
    settings.files = files_;
    assert(line_.resolution > 0);
    settings.themeResolution = line_.resolution;
    settings.documentDescriptions = readDocumentDescriptions(kDocumentDescriptionsFile);
    if (line_.scripted()) {
      settings.scripted = ScriptedAnswers{*line_.wordFile, *line_.documentCount};
      settings.ratioAnswer = line_.ratio;
      settings.dropAbsentWords = line_.dropAbsent;
    }
    int status = 0;
    std::string unfinishedReport;
    try {
      runSequence(phases, settings);
    } catch (const RunStopped& stopped) {
      status = stopped.exitStatus();
      log_.end();
      const std::vector<std::string> unfinished = workAreas().unfinishedTables();
      endStoppedRun();
      if (line_.scripted() || stoppedBySignal(status)) {
        unfinishedReport = cleanUpStoppedRun(unfinished, files_);
      }
    }
    reportChannel().endOfRun();
    restore();
    writeAll(STDERR_FILENO, unfinishedReport);
    if (line_.timings) writeAll(STDERR_FILENO, log_.timings());
    if (const int lost = writeResults(); lost != 0) {
      writeAll(STDERR_FILENO,
               scriptedMessage("cannot write the results to standard output: " + systemReason(lost)));
      if (status == 0) status = 1;
    }
    return status;
  }

 private:
  // The figures of a scripted run on standard output; the error that lost
  // them, or 0. A standard output that was closed when the run started (and
  // so stands on /dev/null) loses them too.
  int writeResults() const {
    for (const ResultFigures& figures : results_) {
      if (outputWasClosed_) return EBADF;
      for (const std::string& text : resultLines(figures)) {
        if (const int error = writeAll(STDOUT_FILENO, text + "\n"); error != 0) return error;
      }
    }
    return 0;
  }

  // The screen is as large as the terminal, and never smaller than the
  // standard 80 x 25: a smaller terminal is asked to grow before any screen is
  // shown on it, and plain text is never cut to it.
  void startInteractive() {
    const bool terminalIn = ::isatty(STDIN_FILENO);
    const bool drivable = drivableTerminal();
    const TerminalSize size = screenSizeFor(terminalSize(STDOUT_FILENO));
    std::unique_ptr<Display> display;
    if (drivable) {
      display = std::make_unique<TerminalDisplay>(STDOUT_FILENO, utf8Locale());
      setTerminalResetBytes(STDOUT_FILENO, TerminalDisplay::resetBytes());
    } else {
      display = std::make_unique<PlainDisplay>(STDOUT_FILENO);
    }
    // Plain text ends its lines with a bare line feed, which a terminal in
    // raw mode would not bring back to the first column.
    if (terminalIn) enterRawMode(STDIN_FILENO, !drivable);
    console_ = std::make_unique<ScreenConsole>(
        size.rows, size.columns, std::make_unique<TerminalKeys>(STDIN_FILENO, terminalIn),
        std::move(display));
    installRunSignals({.pollTimer = true, .jobControl = terminalIn, .redrawOnResize = drivable});
    console_->pacePolling(pollDueFlag());
    errorsOnScreen_ = drivable && errorsOnTheConsole();
  }

  void startScripted() {
    auto console = std::make_unique<ScriptedConsole>(STDERR_FILENO, line_.verbose);
    scripted_ = console.get();
    console_ = std::move(console);
    installRunSignals({.pollTimer = true});
    console_->pacePolling(pollDueFlag());
  }

  // The run's services in place of the ones before, all at once: its console
  // and failure handling; the error output on the screen when standard error
  // is the terminal the screen is drawn on; in a scripted run, the figures
  // kept for standard output and the warnings on the error stream.
  void installServices() {
    services_.emplace([this](RunServices& services) {
      services.console = console_.get();
      services.failureHandler = line_.scripted() ? scriptedFailureHandling(line_.verbose)
                                                 : interactiveFailureHandling(*console_);
      services.unrecoverableExit = [this](int number, const std::vector<CallLevel>& levels) {
        endUnrecoverably(number, levels);
      };
      if (errorsOnScreen_) {
        services.errorOutput = [console = console_.get()](std::string_view bytes) {
          console->showOnScreen(bytes);
        };
      }
      if (scripted_ != nullptr) {
        services.resultSink = [this](const ResultFigures& figures) {
          results_.push_back(figures);
          scripted_->resultScreenShown();
        };
        services.warningSink = [](const std::string& text) {
          writeAll(STDERR_FILENO, scriptedMessage(text));
        };
      }
    });
  }

  // A scripted run that stopped, and any run a signal stopped, leaves none of
  // the structure tables and transient files a finished run deletes (the
  // backup of the word list excepted: while words.dbf is rebuilt it holds the
  // only whole list). Returns the report that names the run's tables it had
  // open and had written to, for once the terminal is back.
  static std::string cleanUpStoppedRun(const std::vector<std::string>& unfinished,
                                       const FileCatalogue& files) {
    for (const RunFileRole role : {RunFileRole::Scratch, RunFileRole::Transient}) {
      for (const std::string& name : files.namesOf(role)) disk().remove(name);
    }
    std::vector<std::string> incomplete;
    for (const std::string& file : unfinished) {
      std::error_code error;
      if (files.names(file) && std::filesystem::is_regular_file(file, error)) incomplete.push_back(file);
    }
    return incompleteFilesReport(incomplete);
  }

  // Memory ran out or failures nested too deep. The dialogue reports it as
  // its screens report failures. A scripted run says it in one message, closes
  // its tables without asking, cleans up as after any failure and names the
  // tables it was writing.
  void endUnrecoverably(int number, const std::vector<CallLevel>& levels) {
    if (!line_.scripted()) {
      writeErrorOutput(unrecoverableReport(number, levels));
      restore();
      return;
    }
    writeAll(STDERR_FILENO, scriptedUnrecoverableReport(number, levels, line_.verbose));
    const std::vector<std::string> unfinished = workAreas().unfinishedTables();
    workAreas().closeAllAreasQuietly();
    const std::string report = cleanUpStoppedRun(unfinished, files_);
    restore();
    writeAll(STDERR_FILENO, report);
  }

  // A run stopped by Quit or a cancel key: its open tables are closed
  // properly. A failure while closing is answered as always; after a Quit
  // there, the tables still open are closed without asking again.
  static void endStoppedRun() {
    try {
      workAreas().closeAllAreas();
    } catch (const RunStopped&) {
      workAreas().closeAllAreasQuietly();
    }
  }

  void restore() {
    if (restored_) return;
    restored_ = true;
    console_->finish();
    rescueTerminal();
    uninstallRunSignals();
    services_.reset();
  }

  const CommandLine& line_;
  const FileCatalogue& files_;
  bool outputWasClosed_;
  PhaseLog log_;
  std::unique_ptr<ScreenConsole> console_;
  ScriptedConsole* scripted_ = nullptr;  // console_ in a scripted run
  bool errorsOnScreen_ = false;
  std::optional<ScopedRunServices> services_;
  std::vector<ResultFigures> results_;
  bool restored_ = false;
};

// A scripted run stops before any work on answers the dialogue would ask
// again: a word file that is one of the run's own files, a last document that
// is not there, an input that is another name of one of the run's files.
std::optional<std::string> scriptedAnswersRefusal(const CommandLine& line,
                                                  const FileCatalogue& files) {
  if (std::optional<std::string> refusal = wordFileRefusal(*line.wordFile, files)) return refusal;
  if (std::optional<std::string> refusal = lastDocumentRefusal(*line.documentCount)) return refusal;
  return inputSharingRefusal(wordFilePath(*line.wordFile), *line.documentCount, files);
}

}  // namespace

int runProgram(int argc, char** argv, const Phases& phases) {
  const StandardDescriptors standard = occupyClosedStandardDescriptors();
  if (argc > 0) setProgramPath(argv[0]);
  if (argc > 1 && std::string_view(argv[1]) == "prepare") {
    return runPrepareCommand(std::vector<std::string>(argv + 2, argv + argc));
  }
  if (argc > 1 && std::string_view(argv[1]) == "evolution") {
    return runEvolutionCommand(std::vector<std::string>(argv + 2, argv + argc));
  }
  const CommandLine line =
      parseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  switch (line.action) {
    case CommandLine::Action::Help:
      writeAll(STDOUT_FILENO, usageText());
      return 0;
    case CommandLine::Action::Version:
      writeAll(STDOUT_FILENO, versionText());
      return 0;
    case CommandLine::Action::UsageError:
      writeAll(STDERR_FILENO, usageErrorText(line.error));
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  // Before any file of the folder is touched.
  const FolderLock folder;
  if (!folder.held()) {
    writeAll(STDERR_FILENO,
             scriptedMessage("another run is using the folder " + FolderLock::folderName()));
    return 1;
  }
  // A reader that went away (a closed pipe) is an error to report, not a signal to die of.
  if (line.scripted()) ::signal(SIGPIPE, SIG_IGN);
  // So is a file grown to the size limit (ulimit -f): the write fails with
  // EFBIG and the run ends as on a full disk.
  ::signal(SIGXFSZ, SIG_IGN);
  const FileCatalogue files = runFileCatalogue();
  if (line.scripted()) {
    if (const std::optional<std::string> refusal = scriptedAnswersRefusal(line, files)) {
      writeAll(STDERR_FILENO, scriptedMessage(*refusal));
      return 2;
    }
    if (const std::optional<Failure> problem = wordFileProblem(*line.wordFile)) {
      writeAll(STDERR_FILENO, scriptedQuitReport(*problem, {}, line.verbose));
      return 1;
    }
  }
  memoryReserve() = std::make_unique<char[]>(1 << 20);
  std::set_new_handler(onOutOfMemory);
  Session session(line, standard, files);
  return session.run(phases);
}

}  // namespace coword
