#include "app/run_sequence.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/answer_checks.h"
#include "app/shared_inputs.h"
#include "base/call_stack.h"
#include "base/comma_list.h"
#include "base/console.h"
#include "base/disk.h"
#include "base/failure.h"
#include "base/warnings.h"
#include "corpus/words_in_no_document.h"
#include "table/full_reset.h"
#include "table/work_areas.h"

namespace coword {
namespace {

constexpr std::string_view kNineBlanks = "         ";

constexpr std::string_view kBanner[] = {
    "         coword: co-word analysis of a corpus of plain-text documents",
    "",
    "         The maximum number of different words is 1024.",
    "         The words have to be unique.",
    "",
    "         The number of documents is only limited by the disk-size. ",
    "         The documents are named TEXT1.TXT, TEXT2.TXT, etc.",
    kNineBlanks,
    "         The programme creates a file MATRIX.dbf, containing a",
    "         matrix in which the documents are the cases and",
    "         the words the variables. COOCC.dbf contains the co-word",
    "         matrix and COSINE.dbf the normalized co-occurrence matrix.",
    "",
    "         Additionally, the files COOCC.DAT and COSINE.DAT are written",
    "         in the so-called DL format for Ucinet and Pajek.",
    "",
    "         The programme may overwrite files in the same directory! ",
    "         Therefore, run the programme in a special directory. ",
    kNineBlanks,
};

constexpr std::string_view kQuestionHeader[] = {
    "",
    "",
    "             The file-extension .TXT is obligatory ! ",
    "             Other file-extensions will lead to a program abort. ",
    "",
    "",
    "",
};
constexpr std::string_view kWordFileQuestion =
    "     Name of file with words (default is words.txt)  ? ";
constexpr std::string_view kDocumentQuestion =
    "     How many files with texts                       ? ";

constexpr std::string_view kWorkingScreen[] = {
    "",
    "",
    "",
    "",
    "",
    "     !!                                                   !!",
    "     !!  The computer is executing the programme.         !!",
    "     !!                                                   !!",
    "     !!  This programme may take a bit of time            !!",
    "     !!  You may Escape at any time with Alt - C          !!",
    "",
    "",
    "",
    "",
};

template <std::size_t N>
void writeLines(const std::string_view (&lines)[N]) {
  for (std::string_view line : lines) console().writeLine(line);
}

// The points of the run that "Cancelled at" and "Called from" reports show,
// in the order the run passes them; the numbers are the ones these reports
// have always shown.
enum RunPoint : int {
  kRunStart = 1,             // the full reset and the cleared screen
  kLeftoverTables = 2,       // structure tables left by an earlier run are deleted
  kWordListSetUp = 3,
  kBannerShown = 5,          // the banner waits for a key
  kQuestions = 6,            // the word file and the number of documents are asked for
  kWorkingScreenShown = 7,
  kRunValuesKnown = 8,       // the answers (or the command line's values) are taken
  kDocumentConversion = 9,
  kWordListPreparation = 10,
  kLineTables = 11,
  kOccurrenceMatrix = 12,
  kOccurrenceCounting = 13,
  kCountingDone = 14,        // the full reset after the counting
  kTemporaryTables = 15,     // the counting's temporary tables are deleted
  kCosineStage = 16,
  kChisqStage = 17,
  kRunEnd = 18,              // the full reset that ends the run
};

// Marks the point the run is at, and runs each phase at its point.
class RunPoints {
 public:
  RunPoints(ProcedureScope& scope, PhaseLog* log) : scope_(scope), log_(log) {}
  void at(int point) { scope_.at(point); }
  // A phase with its place in the log; nothing when it is not wired. A cancel
  // key typed since the keyboard was last read ends the run before it.
  template <typename Phase, typename... Arguments>
  auto run(int point, std::string_view name, const Phase& phase, const Arguments&... arguments) {
    using Result = decltype(phase(arguments...));
    at(point);
    console().pollNow();
    if (log_ != nullptr) log_->begin(name);
    if constexpr (std::is_void_v<Result>) {
      if (phase) phase(arguments...);
      if (log_ != nullptr) log_->end();
    } else {
      Result result{};
      if (phase) result = phase(arguments...);
      if (log_ != nullptr) log_->end();
      return result;
    }
  }

 private:
  ProcedureScope& scope_;
  PhaseLog* log_;
};

// An answer the run cannot start from: the failure dialogue says why; Retry
// asks the question again, Quit ends the run.
void refuseAnswer(const std::string& reason) {
  Failure failure = makeFailure(kOpenError, "SDF", 1001);
  failure.fileName = reason;
  failure.canRetry = true;
  raiseFailureOrStop(failure);
}

void showQuestionScreen() {
  console().clearScreen();
  writeLines(kQuestionHeader);
}

// The word file's name from the first answer, asked until the file is not
// one the run writes or deletes.
std::string askForWordFileName(std::string& answer, const FileCatalogue& files) {
  for (;;) {
    showQuestionScreen();
    answer = console().readLine(kWordFileQuestion);
    std::string name = deriveWordFileName(answer);
    const std::optional<std::string> refusal = wordFileRefusal(name, files);
    if (!refusal) return name;
    refuseAnswer(*refusal);
  }
}

// The number of documents, asked until it is a whole number of at least 1
// whose last document exists and no document or the word file is one of the
// run's files; the question screen keeps the first answer.
std::int64_t askForDocumentCount(const std::string& wordAnswer, const std::string& wordFileName,
                                 const FileCatalogue& files) {
  for (bool first = true;; first = false) {
    if (!first) {
      showQuestionScreen();
      console().writeLine(std::string(kWordFileQuestion) + wordAnswer);
    }
    const std::string answer = console().readLine(kDocumentQuestion);
    const std::optional<std::int64_t> count = wholeDocumentCount(answer);
    if (!count) {
      refuseAnswer("\"" + answer + "\" is not a number of documents (a whole number of at least 1)");
      continue;
    }
    std::optional<std::string> refusal = lastDocumentRefusal(*count);
    if (!refusal) refusal = inputSharingRefusal(wordFilePath(wordFileName), *count, files);
    if (!refusal) return *count;
    refuseAnswer(*refusal);
  }
}

RunValues askForRunValues(RunPoints& points, const FileCatalogue& files) {
  points.at(kBannerShown);
  console().clearScreen();
  writeLines(kBanner);
  console().waitKey();
  points.at(kQuestions);
  std::string wordAnswer;
  std::string wordFileName = askForWordFileName(wordAnswer, files);
  const std::int64_t documentCount = askForDocumentCount(wordAnswer, wordFileName, files);
  console().writeLine();
  points.at(kWorkingScreenShown);
  console().clearScreen();
  writeLines(kWorkingScreen);
  points.at(kRunValuesKnown);
  return RunValues{std::move(wordFileName), documentCount};
}

std::string spellingsOf(const WordList& words) {
  std::vector<std::string> named;
  for (const ListedWord& word : words) named.push_back(word.named());
  return commaList(named);
}

// The list and the matrix made again without the words that occur in no
// document, until none is left: a second reading may take in words past the
// cap that occur nowhere either. Each leaving out is named in a warning; the
// words and what the counting hands on are those of the last counting.
void leaveOutWordsInNoDocument(RunPoints& points, const Phases& phases, const RunValues& values,
                               const DocumentsWithLongLines& longLines, WordList& words,
                               CountedMatrix& counted) {
  LeftOutWords leftOut;
  for (;;) {
    const WordList absent = wordsInNoDocument(words, counted.wordOccurs);
    if (absent.empty()) return;
    reportWarning("warning: left out, as they occur in no document: " + spellingsOf(absent));
    for (const ListedWord& word : absent) leftOut.insert(word.word);
    // As at the run's start: every table closed, the first area current.
    fullReset();
    workAreas().selectArea(1);
    points.run(kWordListSetUp, "word list set-up", phases.setUpWordList);
    words = points.run(kWordListPreparation, "word list preparation", phases.prepareWordList,
                       values, leftOut);
    // The line tables stand; in the run they follow here and close the list.
    workAreas().closeAllAreas();
    points.run(kOccurrenceMatrix, "occurrence matrix", phases.createOccurrenceMatrix);
    counted = points.run(kOccurrenceCounting, "occurrence counting", phases.countOccurrences,
                         values, longLines);
  }
}

// The run's structure tables, by name: nothing else of the folder goes.
void deleteScratchTables(const FileCatalogue& files) {
  for (const std::string& name : files.namesOf(RunFileRole::Scratch)) disk().remove(name);
}

}  // namespace

void runSequence(const Phases& phases, const RunSettings& settings) {
  ProcedureScope scope(kRunProcedure);
  RunPoints points(scope, settings.log);
  points.at(kRunStart);
  fullReset();
  console().clearScreen();
  points.at(kLeftoverTables);
  deleteScratchTables(settings.files);
  points.run(kWordListSetUp, "word list set-up", phases.setUpWordList);

  std::optional<RunValues> values;
  if (settings.scripted) {
    points.at(kRunValuesKnown);
    values = RunValues{settings.scripted->wordFile, settings.scripted->documentCount};
  } else {
    values = askForRunValues(points, settings.files);
  }
  const DocumentsTakenAsEmpty empty =
      points.run(kDocumentConversion, "document conversion", phases.convertDocuments, *values);
  WordList words = points.run(kWordListPreparation, "word list preparation",
                              phases.prepareWordList, *values, LeftOutWords{});
  const DocumentsWithLongLines longLines =
      points.run(kLineTables, "line tables", phases.makeLineTables, *values, empty);
  points.run(kOccurrenceMatrix, "occurrence matrix", phases.createOccurrenceMatrix);
  CountedMatrix counted = points.run(kOccurrenceCounting, "occurrence counting",
                                     phases.countOccurrences, *values, longLines);
  if (settings.dropAbsentWords) {
    leaveOutWordsInNoDocument(points, phases, *values, longLines, words, counted);
  }

  points.at(kCountingDone);
  fullReset();
  values.reset();
  points.at(kTemporaryTables);
  deleteScratchTables(settings.files);
  const StageSettings stages{.words = std::move(words),
                             .themeResolution = settings.themeResolution,
                             .ratioAnswer = settings.ratioAnswer,
                             .decimals = settings.stageDecimals,
                             .scratchTables = settings.files.namesOf(RunFileRole::Scratch),
                             .documents = {settings.documentDescriptions,
                                           std::move(counted.documentsWithWords)}};
  points.run(kCosineStage, "COSINE", phases.cosineStage, stages, counted.overflows);
  points.run(kChisqStage, "CHISQ", phases.chisqStage, stages, counted.overflows);
  points.at(kRunEnd);
  fullReset();
}

}  // namespace coword
