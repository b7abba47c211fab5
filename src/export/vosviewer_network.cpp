/*
 * Builds the VOSviewer view of a network. One pass fills each item's id, label, position, cluster,
 * frequency and year from the words and the layout. A second pass over forEachVosviewerLink adds
 * each link to the counts and strength sums of both of its ends. The same file formats the numbers
 * for the writers.
 */
#include "export/vosviewer_network.h"

#include <cassert>
#include <cmath>

#include "export/json_text.h"
#include "export/xml_text.h"

namespace coword {
namespace {

constexpr int kPositionDecimals = 1;
constexpr int kValueDecimals = 6;

std::size_t vosviewerCluster(std::size_t theme) {
  // Theme 0 stays 0, meaning no cluster. Theme 1000 keeps its number, while 1001 becomes 0.
  return theme <= kVosviewerClusterCount ? theme : 0;
}

std::optional<double> averageYearOf(const VosviewerContent& content, std::size_t word) {
  if (!content.averageYears) return std::nullopt;
  const double year = content.averageYears->at(word);
  // A NaN or infinite year gives no score.
  if (!std::isfinite(year)) return std::nullopt;
  return year;
}

}  // namespace

std::vector<VosviewerItem> vosviewerItems(const VosviewerContent& content) {
  const std::size_t n = content.words.size();
  // The layout, the cosine table and any years must cover exactly the words.
  assert(content.scene.x.size() == n && content.cosines.size() == n);
  assert(!content.averageYears || content.averageYears->size() == n);
  std::vector<VosviewerItem> items(n);
  for (std::size_t i = 0; i < n; ++i) {
    const NetworkWord& word = content.words[i];
    items[i] = {.id = i + 1,
                .label = wellFormedUtf8(word.spelling),
                .x = content.scene.x[i],
                .y = upwardY(content.scene, i),
                .cluster = vosviewerCluster(word.theme),
                .occurrences = storedValue(word.frequency),
                .averageYear = averageYearOf(content, i)};
  }
  forEachVosviewerLink(content.cosines, [&](std::size_t from, std::size_t to, double strength) {
    // Ids are 1-based, hence the minus 1. A cosine of 0.5 between ids 1 and 3 adds one link and
    // 0.5 to items[0] and to items[2].
    for (VosviewerItem* end : {&items[from - 1], &items[to - 1]}) {
      ++end->links;
      end->totalLinkStrength += strength;
    }
  });
  return items;
}

std::vector<std::string> vosviewerClusterLabels(const VosviewerContent& content) {
  std::vector<std::string> labels;
  // There are as many labels as theme names, but never more than 1000.
  for (std::size_t t = 0; t < content.themeNames.size() && t < kVosviewerClusterCount; ++t) {
    labels.push_back(wellFormedUtf8(content.themeNames[t]));
  }
  return labels;
}

void forEachVosviewerLink(const StoredMatrix& cosines,
                          const std::function<void(std::size_t from, std::size_t to,
                                                   double strength)>& visit) {
  for (std::size_t row = 0; row < cosines.size(); ++row) {
    // Starting at row + 1 visits each pair once and skips the diagonal. Three words give (1,2),
    // (1,3) and (2,3).
    for (std::size_t column = row + 1; column < cosines.size(); ++column) {
      const double strength = cosines.value(row, column);
      // Zero and negative cosines are not links.
      if (strength > 0) visit(row + 1, column + 1, strength);
    }
  }
}

std::string vosviewerPosition(double pixels) {
  std::string text;
  appendJsonNumber(text, pixels, kPositionDecimals);
  return text;
}

std::string vosviewerValue(double value) {
  std::string text;
  appendVosviewerValue(text, value);
  return text;
}

void appendVosviewerValue(std::string& out, double value) {
  appendJsonNumber(out, value, kValueDecimals);
}

}  // namespace coword
