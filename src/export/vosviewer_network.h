// A cosine network as VOSviewer and VOSviewer Online see it: one item per word
// (ids 1 to N in word-list order, the order of the Pajek vertices), its theme
// as its cluster, and one link per positive cosine. The map and network files
// (vosviewer_text_files.h) and the JSON file (vosviewer_json.h) are two
// spellings of this one network.
//
// Positions are the picture's layout, its y axis turned upwards (upwardY in
// network_picture.h).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "export/network_picture.h"
#include "similarity/network_words.h"

namespace coword {

// VOSviewer takes clusters 1 to 1000 only; a theme beyond them, like a word
// without a theme, is written without a cluster.
constexpr std::size_t kVosviewerClusterCount = 1000;

// What a weight or score column is called: "weight<Occurrences>".
inline constexpr char kVosviewerLinks[] = "Links";
inline constexpr char kVosviewerTotalLinkStrength[] = "Total link strength";
inline constexpr char kVosviewerAverageYear[] = "Avg. pub. year";

struct VosviewerContent {
  const std::vector<NetworkWord>& words;
  const StoredMatrix& cosines;  // the N x N cosine table as stored
  const NetworkScene& scene;    // the picture's layout of the same words
  const std::vector<std::string>& themeNames;  // the name of theme 1, 2, ...
  std::string occurrencesName;  // the frequency's weight: "Occurrences", "Sum of ratios"
  // Per word, the mean publication year of the documents it occurs in; when
  // given, the files gain the score "Avg. pub. year" (a word without one, a
  // value that is not finite, has no score).
  std::optional<std::vector<double>> averageYears;
};

struct VosviewerItem {
  std::size_t id = 0;       // 1 to N
  std::string label;        // the user's spelling, well-formed UTF-8
  double x = 0, y = 0;      // y upwards
  std::size_t cluster = 0;  // 0: none
  double occurrences = 0;   // the word's frequency
  std::size_t links = 0;    // its positive cosines
  double totalLinkStrength = 0;
  std::optional<double> averageYear;
};

// The items in id order, with their links counted and summed over the
// positive cosines.
std::vector<VosviewerItem> vosviewerItems(const VosviewerContent& content);

// The cluster labels: the theme names of clusters 1, 2, ... up to the last
// cluster VOSviewer takes.
std::vector<std::string> vosviewerClusterLabels(const VosviewerContent& content);

// Each positive cosine above the diagonal, row by row, as ids (from < to):
// the links are visited, never held, so that half a million of them cost no
// memory.
void forEachVosviewerLink(const StoredMatrix& cosines,
                          const std::function<void(std::size_t from, std::size_t to,
                                                   double strength)>& visit);

// How the files write their numbers, trailing zeros left out: positions in
// pixels with 1 decimal as the map has them, every other value (frequencies,
// strengths, years) with at most 6 decimals, the cosines' own.
std::string vosviewerPosition(double pixels);
std::string vosviewerValue(double value);
void appendVosviewerValue(std::string& out, double value);

}  // namespace coword
