// The documents the map's details panel lists: for each word and for each
// theme, the documents with the most occurrences of it (the largest values of
// the analysed table), shown by title and year when the run has documents.csv,
// else by file name. They go into the page's data as
//   "documents":{"listed":[[file, title, year], ...],
//                "themeOfWord":[theme number of each word, ...],
//                "themes":[name of theme 1, ...],
//                "ofWord":[[listed index, occurrences text, ...], ...],
//                "ofTheme":[[listed index, occurrences text, ...], ...]}
// each list largest first, the lower document number among equals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/run_documents.h"

namespace coword {

inline constexpr std::size_t kListedDocuments = 10;

// The documents with the largest values offered, at most kListedDocuments.
class TopDocuments {
 public:
  // Documents are offered in ascending order, so an equal value keeps the
  // lower document before it.
  void offer(std::int64_t document, double value);
  const std::vector<std::pair<std::int64_t, double>>& ranked() const { return ranked_; }

 private:
  std::vector<std::pair<std::int64_t, double>> ranked_;
};

struct MapDocuments {
  std::vector<TopDocuments> ofWord;
  std::vector<TopDocuments> ofTheme;  // theme 1, 2, ...
  std::vector<std::size_t> themeOfWord;
  std::vector<std::string> themeNames;
  int decimals = 0;                                       // of the occurrences
  const DocumentDescriptions* descriptions = nullptr;     // none: file names only
  std::function<std::string(std::int64_t)> fileName;     // "text<k>.txt"
};

// Appends ,"documents":{...} to the page's data.
void appendMapDocuments(std::string& json, const MapDocuments& documents);

}  // namespace coword
