/*
 * Builds the stage settings a run would give from the working folder's "words.dbf": the
 * catalogue's scratch table names, then one listed word per record, in record order.
 */
#include "support/stage_settings_of_tables.h"

#include <filesystem>
#include <memory>
#include <utility>

#include "app/run_file_catalogue.h"
#include "base/trailing_blanks.h"
#include "table/table.h"

namespace coword::testing {

StageSettings stageSettingsOfTables(const std::map<std::string, std::string>& spellings) {
  StageSettings settings;
  settings.scratchTables = runFileCatalogue().namesOf(RunFileRole::Scratch);
  // A folder without a word list gives none, without a failure of its own.
  if (!std::filesystem::exists("words.dbf")) return settings;
  const std::unique_ptr<Table> list = Table::open("words.dbf", TableAccess::ReadOnly);
  // A list that does not open gives no words, like a missing one.
  if (!list) return settings;
  const int word = list->findField("WORD");
  const int variable = list->findField("VARNAME");
  for (std::uint32_t r = 1; r <= list->recordCount(); ++r) {
    list->goTo(r);
    ListedWord listed;
    listed.word = std::string(withoutTrailingBlanks(list->text(word)));
    listed.variable = std::string(withoutTrailingBlanks(list->text(variable)));
    // Spellings are matched by the word with trailing blanks removed; a word without an entry
    // keeps the spelling ListedWord starts with.
    if (const auto found = spellings.find(listed.word); found != spellings.end()) {
      listed.spelling = found->second;
    }
    settings.words.push_back(std::move(listed));
  }
  return settings;
}

}  // namespace coword::testing
