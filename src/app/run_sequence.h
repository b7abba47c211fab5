// The run from start to end: clean start, the empty word list, the start-up
// banner and the two questions (or the answers of a scripted run), the
// preparation phases, the clean-up, and the two stages.
//
// The phases belong to their subsystems and are handed in by main(): each is
// wired with one line there, and a phase that is not wired is a step that does
// nothing (and gives an empty result). The preparation phases get the run
// values of the dialogue; what one phase finds is handed to the next as a
// value (the documents taken as empty, the word list, the documents with
// long lines, the counts too wide for their fields), and the stages get the
// settings chosen at the top of the run.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/run_values.h"
#include "base/file_catalogue.h"
#include "base/phase_log.h"
#include "base/run_documents.h"
#include "corpus/document_files.h"
#include "corpus/occurrence_matrix.h"
#include "corpus/word_list.h"
#include "stages/stage_settings.h"
#include "table/overflowed_cells.h"

namespace coword {

struct Phases {
  // The structure table "wftemp1.dbf" and the empty word list "words.dbf".
  std::function<void()> setUpWordList;
  // A converted copy "t<k>.txt" of every document.
  std::function<DocumentsTakenAsEmpty(const RunValues&)> convertDocuments;
  // The word list from the word file (it may show the cap screen), without
  // the words left out.
  std::function<WordList(const RunValues&, const LeftOutWords&)> prepareWordList;
  // A table of normalised lines "text<k>.dbf" for every document.
  std::function<DocumentsWithLongLines(const RunValues&, const DocumentsTakenAsEmpty&)>
      makeLineTables;
  // "matrix.dbf" with one field per word, every table closed afterwards.
  std::function<void()> createOccurrenceMatrix;
  // One record of counts per document in "matrix.dbf"; the counts too wide
  // for their fields and the words that occur.
  std::function<CountedMatrix(const RunValues&, const DocumentsWithLongLines&)> countOccurrences;
  // The two stages, each given the counts too wide for their fields.
  std::function<void(const StageSettings&, const OverflowedCells&)> cosineStage;
  std::function<void(const StageSettings&, const OverflowedCells&)> chisqStage;
};

// What a scripted run answers in place of the start-up dialogue: the word
// file's path as given and the number of documents.
struct ScriptedAnswers {
  std::string wordFile;
  std::int64_t documentCount = 0;
};

// Everything the run is given at its start, chosen by the program.
struct RunSettings {
  std::optional<ScriptedAnswers> scripted;  // none: the dialogue asks
  // The run's own files: what an input may not be, and which structure
  // tables the clean-ups delete.
  FileCatalogue files;
  double themeResolution = 1.0;  // of the themes: above 1 finer, below 1 coarser
  // The answer to the observed/expected question; none: the question asks.
  std::optional<bool> ratioAnswer;
  // Words in no document are left out (named in a warning) rather than
  // stopping the analysis.
  bool dropAbsentWords = false;
  // The decimals of quotients, powers, roots and logarithms from the stages
  // on (2 before them).
  int stageDecimals = 6;
  // The descriptions of the documents (documents.csv); none: the folder has
  // none that could be read.
  std::optional<DocumentDescriptions> documentDescriptions;
  PhaseLog* log = nullptr;  // none: nothing is logged
};

// The name under which the run itself appears in the reports that end a run;
// its point is the number of the step it is at.
inline constexpr const char* kRunProcedure = "COWORD";

// Runs to the end and returns, or throws RunStopped when the run ends early.
void runSequence(const Phases& phases, const RunSettings& settings);

}  // namespace coword
