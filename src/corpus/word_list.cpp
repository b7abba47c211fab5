#include "corpus/word_list.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "corpus/term_normalization.h"
#include "corpus/trailing_blanks.h"
#include "corpus/word_file.h"
#include "driver/call_stack.h"
#include "driver/console.h"
#include "table/disk.h"
#include "table/number.h"
#include "table/structure_tables.h"
#include "table/work_areas.h"

namespace coword {
namespace {

constexpr int kWordWidth = 40;
constexpr std::size_t kWordLineWidth = 50;  // WORD and VARNAME, as the file is cut

// A word file line's first 40 characters as the list holds them: normalised,
// a blank appended, cut or padded to the field. Empty when the word is too
// short or exactly EN, and so not a word of the list.
std::string listedWord(std::string_view field) {
  std::string word = normalizeTerm(field) + " ";
  word.resize(kWordWidth, ' ');
  const std::string_view kept = withoutTrailingBlanks(word);
  if (kept.size() < 2 || kept == "EN") return {};
  return word;
}

// The words of the word file in file order, each the first time it occurs.
// Once one more word than the list can hold has turned up, the list is decided
// (the cap keeps the first 1023) and the rest of the file is not read, so that
// memory follows the distinct words and not the size of the file.
std::vector<std::string> distinctWords(const std::string& wordFileName) {
  std::vector<std::string> words;
  std::unordered_set<std::string> seen;
  readWordFileLines(wordFileName, kWordLineWidth, [&](std::string_view line) {
    std::string word = listedWord(line.substr(0, kWordWidth));
    if (!word.empty() && seen.insert(word).second) words.push_back(std::move(word));
    return words.size() <= static_cast<std::size_t>(kMaximumWordCount);
  });
  return words;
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
  disk().remove("word.ntx");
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
  appendWords(db, distinctWords(wordFileName));
  scope.at(__LINE__);
  writeWordIndex(db);
  numberWords(db);
  scope.at(__LINE__);
  capWords(db);
}

}  // namespace coword
