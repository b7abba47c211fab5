// What the program hands both stages, chosen once at the top of the run and
// passed down: nothing here is read from a run-wide setting or a file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/run_documents.h"
#include "corpus/word_list.h"

namespace coword {

struct StageSettings {
  // The words as the word list's preparation left them, with the user's
  // spellings that the networks show.
  WordList words;
  // Of the themes of a network: above 1 finer themes, below 1 coarser ones.
  double themeResolution = 1.0;
  // Whether to run the observed/expected ratio routine; none: the question
  // asks the user.
  std::optional<bool> ratioAnswer;
  // The decimals of quotients, powers, roots and logarithms in the stages.
  int decimals = 6;
  // The structure tables of the run, deleted once a use's result tables are
  // filled; names, not patterns, so that no file of the user's goes with them.
  std::vector<std::string> scratchTables;
  // What leads from the themes and words back to the documents: their
  // descriptions, when the folder has documents.csv, and which of them hold
  // any word.
  RunDocuments documents;
};

}  // namespace coword
