#include "app/run_sequence.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "app/answer_checks.h"
#include "base/call_stack.h"
#include "base/console.h"
#include "base/failure.h"
#include "base/file_patterns.h"
#include "table/full_reset.h"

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

// Marks the step the run is at.
class Steps {
 public:
  Steps(ProcedureScope& scope, PhaseLog* log) : scope_(scope), log_(log) {}
  void at(int step) { scope_.at(step); }
  // A phase with its place in the log; nothing when it is not wired. A cancel
  // key typed since the keyboard was last read ends the run before it.
  template <typename Phase, typename... Arguments>
  void run(int step, std::string_view name, const Phase& phase, const Arguments&... arguments) {
    at(step);
    console().pollNow();
    if (log_ != nullptr) log_->begin(name);
    if (phase) phase(arguments...);
    if (log_ != nullptr) log_->end();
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
std::string askForWordFileName(std::string& answer) {
  for (;;) {
    showQuestionScreen();
    answer = console().readLine(kWordFileQuestion);
    std::string name = deriveWordFileName(answer);
    const std::optional<std::string> refusal = wordFileRefusal(name);
    if (!refusal) return name;
    refuseAnswer(*refusal);
  }
}

// The number of documents, asked until it is a whole number of at least 1
// whose last document exists; the question screen keeps the first answer.
std::int64_t askForDocumentCount(const std::string& wordAnswer) {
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
    const std::optional<std::string> refusal = lastDocumentRefusal(*count);
    if (!refusal) return *count;
    refuseAnswer(*refusal);
  }
}

RunValues askForRunValues(Steps& steps) {
  steps.at(kBannerShown);
  console().clearScreen();
  writeLines(kBanner);
  console().waitKey();
  steps.at(kQuestions);
  std::string wordAnswer;
  std::string wordFileName = askForWordFileName(wordAnswer);
  const std::int64_t documentCount = askForDocumentCount(wordAnswer);
  console().writeLine();
  steps.at(kWorkingScreenShown);
  console().clearScreen();
  writeLines(kWorkingScreen);
  steps.at(kRunValuesKnown);
  return RunValues{std::move(wordFileName), Number::integer(documentCount)};
}

}  // namespace

void runSequence(const Phases& phases, const RunSettings& settings) {
  ProcedureScope scope(kRunProcedure);
  Steps steps(scope, settings.log);
  steps.at(kRunStart);
  fullReset();
  console().clearScreen();
  steps.at(kLeftoverTables);
  deleteMatching("wftemp*.dbf");
  steps.run(kWordListSetUp, "word list set-up", phases.setUpWordList);

  std::optional<RunValues> values;
  if (settings.scripted) {
    steps.at(kRunValuesKnown);
    values = RunValues{settings.scripted->wordFile, settings.scripted->documentCount};
  } else {
    values = askForRunValues(steps);
  }
  steps.run(kDocumentConversion, "document conversion", phases.convertDocuments, *values);
  steps.run(kWordListPreparation, "word list preparation", phases.prepareWordList, *values);
  steps.run(kLineTables, "line tables", phases.makeLineTables, *values);
  steps.run(kOccurrenceMatrix, "occurrence matrix", phases.createOccurrenceMatrix);
  steps.run(kOccurrenceCounting, "occurrence counting", phases.countOccurrences, *values);

  steps.at(kCountingDone);
  fullReset();
  values.reset();
  steps.at(kTemporaryTables);
  deleteMatching("wftemp*.dbf");
  deleteMatching("temp*.dbf");
  steps.run(kCosineStage, "COSINE", phases.cosineStage);
  steps.run(kChisqStage, "CHISQ", phases.chisqStage);
  steps.at(kRunEnd);
  fullReset();
}

}  // namespace coword
