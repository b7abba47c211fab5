// `coword evolution`: themes over time in a prepared folder. The documents
// are cut into periods by the years documents.csv gives them; each period
// gets a folder "period-FROM-TO" with its documents (linked, or copied where
// a link cannot be made; the originals are left alone), the word file's
// lines whose words occur in them, and a whole analysis run there. The
// themes of consecutive periods are then linked by the words they share:
// evolution.csv, evolution.svg (an alluvial diagram) and
// evolution_quadrants.svg (the periods' strategic diagrams side by side) in
// the folder itself, and each period's map leads to its neighbours'.
// Nothing is printed here; the outcome says what happened.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "evolution/evolution_table.h"
#include "evolution/periods.h"

namespace coword {

struct EvolutionSettings {
  std::string wordFile;
  // The periods asked for; none: `periodCount` periods of about equal numbers
  // of documents.
  std::optional<std::vector<Period>> periods;
  int periodCount = 3;
  // Passed on to the analysis of every period (--ratio, --resolution).
  std::vector<std::string> analysisOptions;
};

struct AnalysisOutcome {
  int status = 0;   // -1: the run could not be started
  std::string out;  // the result figures, one labelled line each
  std::string err;
};
// Runs the analysis with these arguments in a folder.
using AnalysisRunner =
    std::function<AnalysisOutcome(const std::string& folder, const std::vector<std::string>& arguments)>;

struct PeriodOutcome {
  Period period;
  std::int64_t documents = 0;
  std::vector<std::string> wordsLeftOut;  // spellings of words the period lacks
  std::string themeLine;                  // the run's "matrix themes: ..." figure
  int themes = 0;
  int motorThemes = 0;
};

struct EvolutionOutcome {
  enum class Status { Done, Failed, Stopped };
  Status status = Status::Done;
  std::string message;
  std::string analysisErrors;  // what a failed period's run said, as it said it
  int stopStatus = 0;  // the period run's status when a signal stopped it
  std::vector<PeriodOutcome> periods;
  std::int64_t documentsWithoutPeriod = 0;  // no year, or a year outside every period
  std::vector<PeriodThemes> themes;         // per period, for the report
};

EvolutionOutcome runEvolution(const EvolutionSettings& settings, const AnalysisRunner& analyse);

// For each theme of a period, its strongest link to a theme of the next:
// "2006-2012 theme 1 Maps -> 2013-2016 theme 2 Networks (inclusion 0.75,
// weighted 0.80)"; "... -> none" for a theme that no later one continues.
std::vector<std::string> strongestLinks(const std::vector<PeriodThemes>& periods);

}  // namespace coword
