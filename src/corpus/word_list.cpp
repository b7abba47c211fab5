#include "corpus/word_list.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/call_stack.h"
#include "base/console.h"
#include "base/disk.h"
#include "base/failure.h"
#include "base/number.h"
#include "base/trailing_blanks.h"
#include "corpus/case_insensitive_name.h"
#include "corpus/corpus_files.h"
#include "corpus/cut_words.h"
#include "corpus/line_preparation.h"
#include "corpus/word_file.h"
#include "corpus/word_file_lines.h"
#include "table/structure_tables.h"
#include "table/work_areas.h"

namespace coword {

bool isListedWord(std::string_view storedWord) {
  return storedWord.size() >= 2 && storedWord != "EN";
}

namespace {

// Each stored word (without its padding) with the word file line that first
// became it.
using Spellings = std::unordered_map<std::string, std::string>;

constexpr int kWordWidth = static_cast<int>(kWordFieldWidth);
// How much of a line is read: the word's 40 characters and, beyond them, enough
// of a longer line to show the user's spelling and to say what was cut.
constexpr std::size_t kWordLineWidth = 200;

// A stored word as the list holds it, padded to the field. Empty when the
// list does not take the word.
std::string listedWord(std::string_view word) {
  if (!isListedWord(word)) return {};
  std::string listed(word);
  listed.resize(kWordWidth, ' ');
  return listed;
}

// The words of the word file in file order, each the first time it occurs,
// and the spelling of each: the first line that became it, as the user wrote
// it. Once one more word than the list can hold has turned up, the list is
// decided (the cap keeps the first 1023) and the rest of the file is not read,
// so that memory follows the distinct words and not the size of the file. A
// line cut at the field is reported on the first reading.
struct WordFileWords {
  std::vector<std::string> words;
  Spellings spellings;
};

// None when the file could not be read.
std::optional<WordFileWords> distinctWords(const std::string& wordFileName, bool firstReading,
                                          const LeftOutWords& leftOut) {
  WordFileWords read;
  std::unordered_set<std::string> seen;
  LinePreparation preparation;
  const bool readable =
      readWordFileLines(wordFileName, kWordLineWidth, [&](const WordFileLine& line) {
        const std::string_view prepared = preparation.prepared(line.start, line.utf8);
        const std::string stored = storedWordOf(prepared);
        if (!read.spellings.contains(stored)) {
          read.spellings.emplace(stored, spellingOf(line.start, line.utf8));
        }
        if (firstReading) reportCutWord(withoutTrailingBlanks(line.start), prepared);
        std::string word = listedWord(stored);
        if (word.empty() || leftOut.contains(stored)) return true;
        if (seen.insert(word).second) read.words.push_back(std::move(word));
        return read.words.size() <= static_cast<std::size_t>(kMaximumWordCount);
      });
  if (!readable) return std::nullopt;
  return read;
}

void appendWords(WorkAreas& db, const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (!db.table()) {
      db.appendBlank();  // raises "Workarea not in use", once for the list
      return;
    }
    db.appendBlank();
    db.putField("WORD", std::string_view(word));
  }
}

// The sorted word index "word.ntx" of the list, left for the user: the words
// are distinct already, so it orders them and marks nothing.
void writeWordIndex(WorkAreas& db) {
  disk().remove(kWordIndexFile);
  db.createIndex("word", "WORD");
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
// Returns the spellings of the reading the list was made from.
Spellings importWords(WorkAreas& db, const std::string& wordFileName,
                      const LeftOutWords& leftOut) {
  for (int tries = 0;; ++tries) {
    std::optional<WordFileWords> read =
        distinctWords(wordFileName, tries == 0 && leftOut.empty(), leftOut);
    if (!read) return {};
    if (!read->words.empty()) {
      appendWords(db, read->words);
      return std::move(read->spellings);
    }
    Failure failure = makeFailure(kNoWords, "SDF", 1002);
    failure.fileName = existingFileName(wordFileName);
    failure.canRetry = failure.canDefault = true;
    failure.tries = tries;
    if (raiseFailureOrStop(failure).decision != Decision::Retry) return {};
  }
}

// The list as the table holds it once numbered and capped: what every later
// step works with.
WordList listedWords(WorkAreas& db, const Spellings& spellings) {
  WordList list;
  if (!db.table()) return list;
  db.forEachRecord([&] {
    ListedWord listed;
    listed.word = std::string(withoutTrailingBlanks(db.getField("WORD").text()));
    listed.variable = std::string(withoutTrailingBlanks(db.getField("VARNAME").text()));
    const auto spelling = spellings.find(listed.word);
    if (spelling != spellings.end()) listed.spelling = spelling->second;
    list.push_back(std::move(listed));
  });
  return list;
}

// The points of the word list's preparation that "Cancelled at" and "Called
// from" reports show; the numbers are the ones these reports have always shown.
enum WordListPoint : int {
  kWordImport = 157,  // the word file is imported
  kWordIndex = 159,   // the word index is written and the words numbered
  kWordCap = 162,     // the words are capitalised
};

}  // namespace

void setUpWordList() {
  ProcedureScope scope("WORDLIST_SETUP");
  WorkAreas& db = workAreas();
  createStructureTable(db, kWordListStructure);
  db.appendBlank();
  db.putField("FIELD_NAME", "WORD");
  db.putField("FIELD_TYPE", "C");
  db.putField("FIELD_LEN", Number::integer(kWordWidth));
  db.putField("FIELD_DEC", Number::integer(0));
  db.appendBlank();
  db.putField("FIELD_NAME", "varname");
  db.putField("FIELD_TYPE", "C");
  db.putField("FIELD_LEN", Number::integer(10));
  disk().remove(kWordListTable);
  createFromStructure(db, kWordListTable, kWordListStructure);
}

WordList prepareWordList(const std::string& wordFileName, const LeftOutWords& leftOut) {
  ProcedureScope scope("WORDLIST");
  WorkAreas& db = workAreas();
  db.selectArea(1);
  db.openTable(kWordListTable);
  scope.at(kWordImport);
  const Spellings spellings = importWords(db, wordFileName, leftOut);
  scope.at(kWordIndex);
  writeWordIndex(db);
  numberWords(db);
  scope.at(kWordCap);
  capWords(db);
  return listedWords(db, spellings);
}

}  // namespace coword
