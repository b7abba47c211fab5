/*
 * Runs `coword evolution`. It reads the arguments, then lets runEvolution analyse each period
 * through a runner that starts the program in that period's folder. Finally it turns the
 * EvolutionOutcome into a report on standard output, or into a message and an exit status on
 * standard error. The StopForwarding object lives across the whole runEvolution call, so a signal
 * arriving during any period reaches that period's child.
 */
#include "app/evolution_command.h"

#include <unistd.h>

#include <csignal>

#include "app/command_line.h"
#include "app/evolution_command_line.h"
#include "app/program_in_folder.h"
#include "app/stop_forwarding.h"
#include "base/comma_list.h"
#include "base/error_output.h"
#include "ui/scripted_reports.h"

namespace coword {
namespace {

std::string periodLine(const PeriodOutcome& period) {
  std::string line = period.period.label() + ": " + std::to_string(period.documents) + " documents";
  // A period with no documents stops at this point, for example "2006-2012: 0 documents, not
  // analysed".
  if (period.documents == 0) return line + ", not analysed\n";
  if (!period.themeLine.empty()) line += ", themes: " + period.themeLine;
  if (!period.wordsLeftOut.empty()) {
    line += "; " + std::to_string(period.wordsLeftOut.size()) + " words in no document of the period left out: " +
            commaList(period.wordsLeftOut);
  }
  return line + "\n";
}

std::string evolutionReport(const EvolutionOutcome& outcome) {
  std::string report;
  for (const PeriodOutcome& period : outcome.periods) report += periodLine(period);
  if (outcome.documentsWithoutPeriod > 0) {
    report += std::to_string(outcome.documentsWithoutPeriod) + " documents without a year in any period\n";
  }
  for (const std::string& link : strongestLinks(outcome.themes)) report += link + "\n";
  report += "Written: evolution.csv, evolution.svg, evolution_quadrants.svg\n";
  return report;
}

}  // namespace

int runEvolutionCommand(const std::vector<std::string>& arguments) {
  const EvolutionCommandLine line = parseEvolutionCommandLine(arguments);
  switch (line.action) {
    case EvolutionCommandLine::Action::Help:
      writeAll(STDOUT_FILENO, evolutionUsageText());
      return 0;
    case EvolutionCommandLine::Action::UsageError:
      writeAll(STDERR_FILENO, usageErrorText(line.error, "evolution"));
      return 2;
    case EvolutionCommandLine::Action::Evolve:
      break;
  }
  ::signal(SIGPIPE, SIG_IGN);
  // A stop signal goes on to the period's run, which ends with its status;
  // the evolution then ends with the same, and starts no further period.
  const StopForwarding stops;
  // Each period's analysis is a separate child run in the period's folder. Its exit status and
  // both output streams come back to runEvolution unchanged.
  const AnalysisRunner analyse = [](const std::string& folder, const std::vector<std::string>& words) {
    // Stopped before it started: the status of a run the signal ended.
    if (const int stop = requestedStop()) return AnalysisOutcome{128 + stop, "", ""};
    const ChildRun run = runProgramIn(folder, words);
    return AnalysisOutcome{run.status, run.out, run.err};
  };
  // The runner is called once per period, in order. Per the header, runEvolution starts no further
  // period once a run ends with a stop status.
  const EvolutionOutcome outcome = runEvolution(line.settings, analyse);
  switch (outcome.status) {
    case EvolutionOutcome::Status::Done:
      writeAll(STDOUT_FILENO, evolutionReport(outcome));
      return 0;
    case EvolutionOutcome::Status::Stopped:
      writeAll(STDERR_FILENO, scriptedMessage(outcome.message));
      // The stop status is 128 plus the signal's number, for example 130 for SIGINT.
      return outcome.stopStatus;
    case EvolutionOutcome::Status::Failed:
      break;
  }
  // The failing analyses' own standard error comes first, and the evolution's summary message
  // follows it.
  writeAll(STDERR_FILENO, outcome.analysisErrors + scriptedMessage(outcome.message));
  return 1;
}

}  // namespace coword
