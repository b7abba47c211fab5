// The per-word statistics of the observed/expected stage as the word list
// stores them, handed from the stage that computes them to the files that
// show them, so that no one reads them back from the table by its name.
#pragma once

#include <string>
#include <vector>

namespace coword {

// Field names (WORDFRQ, CHI_SQ, ...) and, per word in word-list order, each
// field's stored text without blanks; a sum too wide for its field, whose
// field shows asterisks, is given as the sum itself.
struct WordStatistics {
  std::vector<std::string> fields;
  std::vector<std::vector<std::string>> rows;
};

}  // namespace coword
