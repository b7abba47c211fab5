#include "corpus/word_list.h"

#include "corpus/case_insensitive_name.h"
#include "corpus/cut_words.h"
#include "corpus/term_normalization.h"
#include "corpus/trailing_blanks.h"
#include "corpus/word_file.h"
#include "corpus/word_file_lines.h"
#include "corpus/word_spellings.h"
#include "driver/call_stack.h"
#include "driver/console.h"
#include "driver/failure.h"
#include "table/disk.h"
#include "table/number.h"
#include "table/structure_tables.h"
#include "table/text_transfer.h"
#include "table/work_areas.h"

namespace coword {
namespace {

constexpr int kWordWidth = static_cast<int>(kWordFieldWidth);

// The key of the sorted index: the upper case of all 40 characters.
std::string indexKey(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Every word normalised in place; words that end up shorter than two
// characters, or exactly EN, are marked (blank lines among them).
void normalizeWords(WorkAreas& db) {
  db.forEachRecord([&] {
    std::string word = normalizeTerm(db.getField("WORD").text()) + " ";
    if (word.size() > kWordWidth) word.resize(kWordWidth);
    db.putField("WORD", std::string_view(word));
    const std::string_view kept = withoutTrailingBlanks(word);
    if (kept.size() < 2 || kept == "EN") db.markDeleted();
  });
  db.pack();
}

// Of every run of equal words in index order the first, the one nearest the
// top of the word file, stays; the others are marked.
void markRepeatedWords(WorkAreas& db) {
  while (!db.atEnd()) {
    const std::string key = indexKey(db.getField("WORD").text());
    db.skip();
    while (!db.atEnd() && indexKey(db.getField("WORD").text()) == key) {
      db.markDeleted();
      db.skip();
    }
    console().poll();
  }
}

void removeRepeatedWords(WorkAreas& db) {
  disk().remove("word.ntx");
  db.createIndex("word", "WORD");
  markRepeatedWords(db);
  db.pack();
  db.clearIndexes();
}

// "v" and the record number: the name of the word's field in every
// word-indexed table.
std::string variableName(std::int64_t recordNumber) {
  std::string name = "v";
  name += trimmedText(recordNumber);
  return name;
}

void numberWords(WorkAreas& db) {
  db.forEachRecord(
      [&] { db.putField("VARNAME", std::string_view(variableName(db.recordNumber()))); });
}

void showCapScreen() {
  Console& screen = console();
  screen.clearScreen();
  screen.writeLine();
  screen.writeLine("Only the first 1023 words will be included. ");
  screen.writeLine("If you want to escape, use Ctrl-Alt-C.     ");
  screen.writeLine();
  screen.waitKey();
}

void capWords(WorkAreas& db) {
  if (db.recordCount() <= kMaximumWordCount) return;
  showCapScreen();
  db.forEachRecord([&] { db.markDeleted(); }, [&] { return db.recordNumber() > kCappedWordCount; });
  db.pack();
  console().clearScreen();
}

// A word file that was read but gave not one word raises "Word file holds no
// words" naming it (SDF/1002, retry, default), so that the user hears the
// cause before the tables that need words fail one after another. Default
// goes on with the empty list; Retry reads the file again.
void importWords(WorkAreas& db, const std::string& wordFileName) {
  for (int tries = 0;; ++tries) {
    const std::optional<std::string> words = readWordFile(wordFileName);
    const std::vector<std::string> lines = words ? wordFileLines(*words) : std::vector<std::string>();
    recordWordSpellings(lines);
    if (tries == 0) reportCutWords(lines);
    if (words) importFixedWidthText(db, *words);
    normalizeWords(db);
    if (!words || db.recordCount() > 0) return;
    Failure failure = makeFailure(kNoWords, "SDF", 1002);
    failure.fileName = existingFileName(wordFileName);
    failure.canRetry = failure.canDefault = true;
    failure.tries = tries;
    if (raiseFailureOrStop(failure).decision != Decision::Retry) return;
  }
}

}  // namespace

void setUpWordList() {
  ProcedureScope scope("WORDLIST_SETUP");
  WorkAreas& db = workAreas();
  createStructureTable(db, "wftemp1.dbf");
  db.appendBlank();
  db.putField("FIELD_NAME", "WORD");
  db.putField("FIELD_TYPE", "C");
  db.putField("FIELD_LEN", Number::integer(kWordWidth));
  db.putField("FIELD_DEC", Number::integer(0));
  db.appendBlank();
  db.putField("FIELD_NAME", "varname");
  db.putField("FIELD_TYPE", "C");
  db.putField("FIELD_LEN", Number::integer(10));
  disk().remove("words.dbf");
  createFromStructure(db, "words.dbf", "wftemp1.dbf");
}

void prepareWordList(const std::string& wordFileName) {
  ProcedureScope scope("WORDLIST");
  WorkAreas& db = workAreas();
  db.selectArea(1);
  db.openTable("words.dbf");
  scope.at(__LINE__);
  importWords(db, wordFileName);
  scope.at(__LINE__);
  removeRepeatedWords(db);
  numberWords(db);
  scope.at(__LINE__);
  capWords(db);
}

}  // namespace coword
