/*
 * Reads the arguments after "evolution" into EvolutionSettings. Every option other than --help
 * takes a value, given either as "--name=value" or as the next argument. --ratio and --resolution
 * are only checked here, then passed on as text in analysisOptions for each period's run.
 * --periods sets either explicit spans or a count of periods. --words is the only required option
 * and is checked after the walk.
 */
#include "app/evolution_command_line.h"

#include <cstdint>
#include <optional>

#include "app/option_arguments.h"

namespace coword {
namespace {

// At most this many periods: each is a whole analysis.
constexpr int kMostPeriods = 50;

EvolutionCommandLine usageError(std::string error) {
  EvolutionCommandLine line;
  line.action = EvolutionCommandLine::Action::UsageError;
  line.error = std::move(error);
  return line;
}

}  // namespace

EvolutionCommandLine parseEvolutionCommandLine(const std::vector<std::string>& arguments) {
  EvolutionCommandLine line;
  EvolutionSettings& settings = line.settings;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const auto option = splitOption(arguments[i]);
    const std::string& name = option.first;
    const std::optional<std::string>& value = option.second;
    if (name == "--help" || name == "-h") {
      line.action = EvolutionCommandLine::Action::Help;
      return line;
    }
    // Any other name is refused, including a bare file name or a flag of the main command such as
    // --verbose.
    if (name != "--words" && name != "--periods" && name != "--ratio" && name != "--resolution") {
      return usageError("unknown argument '" + arguments[i] + "'");
    }
    std::optional<std::string> given = value;
    // The next argument is taken even when it starts with "--".
    if (!given && i + 1 < arguments.size()) given = arguments[++i];
    // An empty value such as "--words=" counts as missing.
    if (!given || given->empty()) return usageError(name + " needs a value");
    if (name == "--words") {
      settings.wordFile = *given;
    } else if (name == "--periods") {
      // Text with no '-' or ',' is read as a count. "3" gives three periods, while "1" and "51"
      // are refused. "-5" contains '-' and so goes to parsePeriodList.
      if (given->find('-') == std::string::npos && given->find(',') == std::string::npos) {
        const std::optional<std::int64_t> count = wholeNumberOf(*given, 2, kMostPeriods);
        if (!count) {
          return usageError("--periods needs years such as 2006-2012,2013-2016 or a number of periods "
                            "from 2 to 50, not '" + *given + "'");
        }
        // A later count replaces an earlier list. A list, at the line below, leaves periodCount as
        // it was.
        settings.periods.reset();
        settings.periodCount = static_cast<int>(*count);
      } else {
        PeriodsReading reading = parsePeriodList(*given);
        if (!reading.error.empty()) return usageError("--periods: " + reading.error);
        settings.periods = std::move(reading.periods);
      }
    } else if (name == "--ratio") {
      if (*given != "yes" && *given != "no") return usageError("--ratio is yes or no, not '" + *given + "'");
      // Appended as two arguments. A repeated option is appended again, so each period's run
      // receives every occurrence in order.
      settings.analysisOptions.insert(settings.analysisOptions.end(), {"--ratio", *given});
    } else {
      // The value is only checked here; the text as given, such as "0.50", is what is passed on.
      if (!positiveNumberOf(*given)) return usageError("--resolution needs a number above 0, not '" + *given + "'");
      settings.analysisOptions.insert(settings.analysisOptions.end(), {"--resolution", *given});
    }
  }
  if (settings.wordFile.empty()) return usageError("evolution needs --words FILE");
  return line;
}

std::string evolutionUsageText() {
  return "Usage: coword evolution --words FILE [--periods P] [--ratio yes|no] [--resolution X]\n"
         "\n"
         "Themes over time, in a folder that coword prepare made (its documents.csv\n"
         "gives each document's year). Each period gets a folder period-FROM-TO with\n"
         "its documents and a whole analysis; evolution.csv links the themes of\n"
         "consecutive periods that share words, evolution.svg draws them as an\n"
         "alluvial diagram and evolution_quadrants.svg puts the periods' strategic\n"
         "diagrams side by side.\n"
         "\n"
         "  --words FILE        the word file; each period keeps the words it holds\n"
         "  --periods P         spans of years in order, such as 2006-2012,2013-2020,\n"
         "                      or a number of periods with about equal numbers of\n"
         "                      documents (3)\n"
         "  --ratio yes|no      also run the observed/expected routine in each period\n"
         "  --resolution X      finer (above 1) or coarser (below 1) themes (1)\n"
         "  -h, --help          this text\n"
         "\n"
         "Exit status: 0 done, 1 a failure, 2 usage error, 129/130/143 ended by a\n"
         "signal.\n";
}

}  // namespace coword
