// The interactive map of a similarity use: one HTML page that needs nothing but
// a browser, with its data, style sheet and script inline. It shows the
// network of the picture (the same layout and colours; it starts with the
// picture's links and holds more, see map_links.h) and lets the reader zoom,
// find a word, read its details, filter the links and groups, and read the
// words as a table.
//
// The page itself (src/export/map_page/) is built into the program; the run
// fills in its title and two JSON blocks: "map-data" with the network (and
// the documents of each word and theme, map_documents.h) and
// "word-statistics" with the word list's statistics, or null while they do not
// exist yet (see map_statistics.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/result_figures.h"
#include "export/map_documents.h"
#include "export/network_picture.h"
#include "similarity/network_words.h"

namespace coword {

// The groups the map colours and filters by: the group of each word (an index
// into `names`; group g has the colour of theme g + 1) and the groups' names.
struct MapGroups {
  std::vector<std::size_t> ofWord;
  std::vector<std::string> names;
  std::string kind = "Group";  // what one of them is called on the page
};

// The themes as the map shows them: each of the coloured themes on its own
// ("Theme 1: Name"), all later ones, which share one colour, as "Other themes".
// `themeOfWord` holds each word's theme number (1, 2, ...), `themeNames` the
// name of theme 1, 2, ...
MapGroups mapGroupsOfThemes(const std::vector<std::size_t>& themeOfWord,
                            const std::vector<std::string>& themeNames);

struct MapContent {
  const std::vector<NetworkWord>& words;
  const StoredMatrix& cosines;  // the N x N cosine table as stored
  const NetworkScene& scene;    // the picture's layout of the same words
  const MapGroups& groups;
  const ResultFigures& figures;
  std::string_view sizeName;  // what node areas show: "Frequency", "Sum of ratios"
  NetworkKind kind = NetworkKind::Counts;
  const MapDocuments* documents = nullptr;  // none: the page lists no documents
};

// The page as HTML text (UTF-8).
std::string mapPage(const MapContent& content);

// Writes the page to `path`.
void writeMapPage(const std::string& path, const MapContent& content);

// How many of a word's strongest links the details panel lists.
constexpr std::size_t kListedLinks = 8;

}  // namespace coword
