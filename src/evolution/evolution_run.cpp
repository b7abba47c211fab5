/*
 * Runs themes over time and writes its results. run reads documents.csv and the word file, cuts
 * the periods and gives each document to the first period holding its year. Then, period by
 * period, it fills a folder with renumbered documents, recounts the word file's words there,
 * writes a reduced word file, runs the analysis through the given runner and reads back
 * themes.csv. Only after every period does it write evolution.csv and both diagrams and link the
 * maps. A failure or a stop returns at once with what was gathered. strongestLinks turns the same
 * themes into report lines.
 */
#include "evolution/evolution_run.h"

#include <algorithm>
#include <unordered_map>

#include "base/csv_rows.h"
#include "base/disk.h"
#include "base/file_catalogue.h"
#include "corpus/case_insensitive_name.h"
#include "corpus/document_descriptions.h"
#include "evolution/alluvial_diagram.h"
#include "evolution/period_map_links.h"
#include "evolution/period_themes.h"
#include "evolution/period_word_file.h"
#include "evolution/quadrant_panels.h"
#include "export/csv_field.h"
#include "prepare/analysis_counting.h"

namespace coword {
namespace {

using Status = EvolutionOutcome::Status;

constexpr const char* kEvolutionTable = "evolution.csv";
constexpr const char* kAlluvialDiagram = "evolution.svg";
constexpr const char* kQuadrantPanels = "evolution_quadrants.svg";
constexpr std::string_view kDocumentPattern = "text<k>.txt";

EvolutionOutcome failed(std::string message) {
  EvolutionOutcome outcome;
  outcome.status = Status::Failed;
  outcome.message = std::move(message);
  return outcome;
}

std::string cannot(const std::string& what, const std::string& path, int error) {
  return "cannot " + what + " " + path + ": " + systemReason(error);
}

// Only exactly four ASCII digits count as a year: "2006" gives 2006, while "06" and "2006 " give
// none.
std::optional<int> yearOf(const std::string& text) {
  if (text.size() != 4 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoi(text);
}

// The documents of each period, in document order.
std::vector<std::vector<std::int64_t>> documentsOfPeriods(const DocumentDescriptions& descriptions,
                                                          const std::vector<Period>& periods,
                                                          std::int64_t& withoutPeriod) {
  // A document goes to the first period in list order whose holds() accepts its year, so no
  // document is counted twice. Documents without a year, or with a year outside all periods, only
  // add to withoutPeriod, which is added to and not reset.
  std::vector<std::vector<std::int64_t>> documents(periods.size());
  for (const auto& [document, description] : descriptions) {
    const std::optional<int> year = yearOf(description.year);
    bool placed = false;
    for (std::size_t p = 0; year && p < periods.size() && !placed; ++p) {
      if (periods[p].holds(*year)) {
        documents[p].push_back(document);
        placed = true;
      }
    }
    if (!placed) ++withoutPeriod;
  }
  return documents;
}

// Periods given in the settings are used as they stand. Otherwise the valid years of the documents
// are split into periodCount periods, and run fails on an empty result.
std::vector<Period> periodsOf(const EvolutionSettings& settings, const DocumentDescriptions& descriptions) {
  if (settings.periods) return *settings.periods;
  std::vector<int> years;
  for (const auto& entry : descriptions) {
    if (const std::optional<int> year = yearOf(entry.second.year)) years.push_back(*year);
  }
  return equalCountPeriods(std::move(years), settings.periodCount);
}

std::string pathIn(const std::string& folder, const std::string& name) { return folder + "/" + name; }

// The period's folder made (or kept) and emptied of the documents of an
// earlier cut, then its documents under the names text1.txt ... textN.txt.
std::optional<std::string> fillPeriodFolder(const std::string& folder,
                                            const std::vector<std::int64_t>& documents) {
  if (!disk().exists(folder)) {
    if (const int error = disk().makeDirectory(folder)) return cannot("make the folder", folder, error);
  }
  // Old text<k>.txt files are removed first, so a cut with fewer documents leaves no earlier texts
  // behind. Other files in the folder stay.
  const auto isDocument = [](std::string_view name) { return documentNumberIn(kDocumentPattern, name) > 0; };
  for (const std::string& old : disk().listDirectory(folder, isDocument)) disk().remove(pathIn(folder, old));
  InputFileNames names;
  std::string bytes;
  // Documents are renumbered from 1 in period order, so text17.txt may become text3.txt here. The
  // source name is resolved by InputFileNames::existing.
  for (std::size_t j = 0; j < documents.size(); ++j) {
    const std::string source = names.existing("text" + std::to_string(documents[j]) + ".txt");
    const std::string target = pathIn(folder, "text" + std::to_string(j + 1) + ".txt");
    if (disk().hardLink(source, target) == 0) continue;
    // Another file system, or one without links: a copy.
    if (const int error = readWholeFile(source, bytes)) return cannot("read", source, error);
    if (const int error = writeWholeFile(target, bytes)) return cannot("write", target, error);
  }
  return std::nullopt;
}

// Every document of a period folder, read again for the word counts.
DocumentRereading periodDocuments(const std::string& folder, std::size_t count) {
  // The folder is captured by value, so the reader outlives this call. Documents [first, end) are
  // read as text1.txt onward. An unreadable one is passed on as empty text instead of stopping the
  // count.
  DocumentRereading rereading;
  rereading.documents = count;
  rereading.readRange = [folder](std::size_t first, std::size_t end,
                                 const std::function<void(std::string_view)>& read) {
    std::string text;
    for (std::size_t j = first; j < end; ++j) {
      if (readWholeFile(pathIn(folder, "text" + std::to_string(j + 1) + ".txt"), text) != 0) text.clear();
      read(text);
    }
  };
  return rereading;
}

// occurring holds the stored words found in at least one document of the period, in the given word
// order. occurrences and leftOut are keyed by the word file's spelling.
struct PeriodWords {
  std::vector<std::string> occurring;                   // stored words
  std::unordered_map<std::string, double> occurrences;  // by spelling
  std::vector<std::string> leftOut;                     // spellings
};

PeriodWords periodWords(const std::vector<WordFileEntry>& entries, const std::vector<std::string>& words,
                        const DocumentRereading& documents) {
  const std::vector<AnalysisCount> counts = countAsTheAnalysis(words, documents);
  std::unordered_map<std::string, std::int64_t> byWord;
  PeriodWords period;
  for (std::size_t w = 0; w < words.size(); ++w) {
    byWord[words[w]] = counts[w].occurrences;
    if (counts[w].documents > 0) period.occurring.push_back(words[w]);
  }
  // Each stored word is taken once, by the first entry naming it, so a later spelling of the same
  // word gets no count and is never reported left out. byWord's operator[] gives 0 for a word that
  // was never counted.
  std::unordered_map<std::string, bool> named;
  for (const WordFileEntry& entry : entries) {
    if (entry.storedWord.empty() || named[entry.storedWord]) continue;
    named[entry.storedWord] = true;
    const std::int64_t found = byWord[entry.storedWord];
    period.occurrences[entry.spelling] = static_cast<double>(found);
    if (found == 0) period.leftOut.push_back(entry.spelling);
  }
  return period;
}

// "matrix themes: 3, motor: a, b" from the run's figures.
std::string themeLineOf(const std::string& out) {
  constexpr std::string_view kLabel = "matrix themes: ";
  // The figure runs from after the label to the end of its line, or to the end of the output.
  // Without the label the result is empty.
  const std::size_t at = out.find(kLabel);
  if (at == std::string::npos) return {};
  const std::size_t end = out.find('\n', at);
  return out.substr(at + kLabel.size(), end == std::string::npos ? std::string::npos : end - at - kLabel.size());
}

std::optional<std::string> writeFile(const std::string& name, const std::string& text) {
  if (const int error = writeWholeFile(name, text)) return cannot("write", name, error);
  return std::nullopt;
}

// Periods without a readable map.html are skipped, such as empty ones. A page without <body>, or a
// failed rewrite, leaves the map as it was. Neighbours are the adjacent list entries whether or
// not they have maps.
void linkMaps(const std::vector<Period>& periods) {
  std::string page;
  for (std::size_t p = 0; p < periods.size(); ++p) {
    const std::string map = pathIn(periods[p].folderName(), "map.html");
    if (readWholeFile(map, page) != 0) continue;
    const std::optional<Period> previous = p > 0 ? std::optional(periods[p - 1]) : std::nullopt;
    const std::optional<Period> next = p + 1 < periods.size() ? std::optional(periods[p + 1]) : std::nullopt;
    if (const std::optional<std::string> linked = withPeriodLinks(page, periods[p], previous, next)) {
      writeWholeFile(map, *linked);
    }
  }
}

// Holds the state of one run: the word file's entries and distinct stored words, shared by every
// period, and the outcome built up period by period. It keeps references to the settings and the
// runner, so it lives only inside runEvolution's call.
class Evolution {
 public:
  Evolution(const EvolutionSettings& settings, const AnalysisRunner& analyse)
      : settings_(settings), analyse_(analyse) {}

  EvolutionOutcome run() {
    std::string bytes;
    if (const int error = readWholeFile(kDocumentDescriptionsFile, bytes)) {
      return failed(std::string(kDocumentDescriptionsFile) + " cannot be read (" + systemReason(error) +
                    "): themes over time need the year of each document, which coword prepare writes "
                    "there; run it in a folder that coword prepare made");
    }
    const ReadDescriptions read = documentDescriptionsOf(bytes);
    if (!read.descriptions) return failed(std::string(kDocumentDescriptionsFile) + ": " + read.fault);
    if (const int error = readWholeFile(settings_.wordFile, bytes)) {
      return failed(cannot("read the word file", settings_.wordFile, error));
    }
    entries_ = wordFileEntries(bytes);
    words_ = distinctStoredWords(entries_);
    const std::vector<Period> periods = periodsOf(settings_, *read.descriptions);
    if (periods.empty()) return failed("no document of documents.csv has a year: there are no periods to cut");
    const auto documents = documentsOfPeriods(*read.descriptions, periods, outcome_.documentsWithoutPeriod);
    for (std::size_t p = 0; p < periods.size(); ++p) {
      if (std::optional<std::string> problem = analysePeriod(periods[p], documents[p])) {
        EvolutionOutcome failure = failed(*problem);
        failure.analysisErrors = outcome_.analysisErrors;
        return failure;
      }
      // A stopped run returns the periods analysed so far, without writing the evolution files or
      // linking maps.
      if (outcome_.status == Status::Stopped) return outcome_;
    }
    if (std::optional<std::string> problem = writeEvolutionFiles()) return failed(*problem);
    linkMaps(periods);
    return outcome_;
  }

 private:
  std::optional<std::string> analysePeriod(const Period& period, const std::vector<std::int64_t>& documents) {
    // Both entries are appended before any early return, so outcome_.periods and outcome_.themes
    // stay aligned with the periods. An empty period keeps a row with no themes and gets no
    // folder.
    PeriodOutcome& outcome = outcome_.periods.emplace_back();
    outcome.period = period;
    outcome.documents = static_cast<std::int64_t>(documents.size());
    PeriodThemes& themes = outcome_.themes.emplace_back();
    themes.period = period;
    if (documents.empty()) return std::nullopt;
    const std::string folder = period.folderName();
    if (std::optional<std::string> problem = fillPeriodFolder(folder, documents)) return problem;
    const PeriodWords words = periodWords(entries_, words_, periodDocuments(folder, documents.size()));
    outcome.wordsLeftOut = words.leftOut;
    // When none of the word file's words occur in the period, it is not analysed and keeps zero
    // themes.
    if (words.occurring.empty()) return std::nullopt;
    if (std::optional<std::string> problem =
            writeFile(pathIn(folder, "words.txt"), periodWordFile(entries_, words.occurring))) {
      return problem;
    }
    // The analysis runs inside the period folder, so words.txt is named relative to it. The
    // document count matches the renumbered texts, and the user's options follow.
    std::vector<std::string> arguments = {"--words", "words.txt", "--documents", std::to_string(documents.size())};
    arguments.insert(arguments.end(), settings_.analysisOptions.begin(), settings_.analysisOptions.end());
    const AnalysisOutcome analysed = analyse_(folder, arguments);
    // A status above 128 is taken as a stop by a signal. The outcome becomes Stopped with that
    // status, and returning no problem lets run hand it back as it is.
    if (analysed.status > 128) {
      outcome_.status = Status::Stopped;
      outcome_.stopStatus = analysed.status;
      outcome_.message = "the analysis of " + period.label() + " was stopped";
      return std::nullopt;
    }
    if (analysed.status != 0) {
      outcome_.analysisErrors = analysed.err;
      if (analysed.status < 0) return "the analysis of " + period.label() + " could not be started";
      return "the analysis of " + period.label() + " in " + folder + " failed (status " +
             std::to_string(analysed.status) + ")";
    }
    outcome.themeLine = themeLineOf(analysed.out);
    std::string table;
    if (const int error = readWholeFile(pathIn(folder, "themes.csv"), table)) {
      return cannot("read", pathIn(folder, "themes.csv"), error);
    }
    // themes.csv comes from the run just finished. Each member word gets the period's occurrence
    // count for its spelling.
    PeriodThemesReading reading = periodThemesOf(table, words.occurrences);
    if (!reading.fault.empty()) return pathIn(folder, "themes.csv") + ": " + reading.fault;
    themes.themes = std::move(reading.themes);
    outcome.themes = static_cast<int>(themes.themes.size());
    outcome.motorThemes = static_cast<int>(std::count_if(themes.themes.begin(), themes.themes.end(),
                                                         [](const PeriodTheme& t) { return t.quadrant == "Motor themes"; }));
    return std::nullopt;
  }

  std::optional<std::string> writeEvolutionFiles() {
    // All three files go in the current folder, each built from the themes of all periods. The
    // first write that fails skips the rest.
    if (auto problem = writeFile(kEvolutionTable, evolutionTable(outcome_.themes))) return problem;
    if (auto problem = writeFile(kAlluvialDiagram, drawAlluvialDiagram(outcome_.themes))) return problem;
    return writeFile(kQuadrantPanels, drawQuadrantPanels(outcome_.themes));
  }

  const EvolutionSettings& settings_;
  const AnalysisRunner& analyse_;
  std::vector<WordFileEntry> entries_;
  std::vector<std::string> words_;
  EvolutionOutcome outcome_;
};

}  // namespace

EvolutionOutcome runEvolution(const EvolutionSettings& settings, const AnalysisRunner& analyse) {
  return Evolution(settings, analyse).run();
}

// Each theme of every period but the last gets one line. The link with the highest inclusion wins,
// ties going to the higher weighted inclusion and then to the first link found. A theme with no
// link gets "none".
std::vector<std::string> strongestLinks(const std::vector<PeriodThemes>& periods) {
  std::vector<std::string> lines;
  for (std::size_t p = 0; p + 1 < periods.size(); ++p) {
    const std::vector<ThemeLink> links = linkThemes(periods[p].themes, periods[p + 1].themes);
    for (std::size_t t = 0; t < periods[p].themes.size(); ++t) {
      const ThemeLink* best = nullptr;
      for (const ThemeLink& link : links) {
        if (link.from != t) continue;
        if (!best || link.inclusion > best->inclusion ||
            (link.inclusion == best->inclusion && link.weightedInclusion > best->weightedInclusion)) {
          best = &link;
        }
      }
      const PeriodTheme& theme = periods[p].themes[t];
      std::string line = periods[p].period.label() + " theme " + std::to_string(theme.number) + " " + theme.name + " -> ";
      if (!best) {
        lines.push_back(line + "none");
        continue;
      }
      const PeriodTheme& next = periods[p + 1].themes[best->to];
      line += periods[p + 1].period.label() + " theme " + std::to_string(next.number) + " " + next.name +
              " (inclusion " + csvDecimal(best->inclusion, 2) + ", weighted " + csvDecimal(best->weightedInclusion, 2) + ")";
      lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace coword
