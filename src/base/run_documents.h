// What the run knows of its documents, gathered at its top and handed down to
// the files that lead from themes and words back to the documents: the
// descriptions a prepared corpus brings (documents.csv) and which documents
// hold any word, which is what joins the records of the tables without empty
// documents to document numbers.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace coword {

struct DocumentDescription {
  std::string title;
  std::string year;  // four digits, or empty when not known
};

// By document number (k of text<k>.txt).
using DocumentDescriptions = std::map<std::int64_t, DocumentDescription>;

struct RunDocuments {
  // None: the folder holds no readable documents.csv.
  std::optional<DocumentDescriptions> descriptions;
  // The documents that hold at least one word, ascending. The CHISQ stage
  // removes the others from matrix.dbf, so its record r, and record r of the
  // ratio table, is document withWords[r - 1].
  std::vector<std::int64_t> withWords;
};

}  // namespace coword
