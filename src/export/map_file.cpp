#include "export/map_file.h"

#include <algorithm>
#include <cassert>
#include <numeric>

#include "export/export_file.h"
#include "export/json_text.h"
#include "export/map_links.h"
#include "export/map_page_template.h"
#include "export/theme_colours.h"
#include "export/xml_text.h"

namespace coword {
namespace {

constexpr int kPixelDecimals = 1;
constexpr int kCosineDecimals = 6;

void replaceAll(std::string& text, std::string_view mark, std::string_view by) {
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
    text.replace(at, mark.size(), by);
  }
}

void appendGroups(std::string& json, const MapGroups& groups) {
  json += "\"groupKind\":";
  appendJsonString(json, groups.kind);
  json += ",\"groups\":[";
  for (std::size_t g = 0; g < groups.names.size(); ++g) {
    json += g ? ",{\"name\":" : "{\"name\":";
    appendJsonString(json, groups.names[g]);
    json += ",\"colour\":";
    appendJsonString(json, themeColour(g + 1));
    json += '}';
  }
  json += ']';
}

// [label, normalised word, variable name, frequency, x, y, radius, group, font size]
void appendWords(std::string& json, const MapContent& content) {
  const NetworkScene& scene = content.scene;
  json += ",\"words\":[";
  for (std::size_t i = 0; i < content.words.size(); ++i) {
    const NetworkWord& w = content.words[i];
    json += i ? ",[" : "[";
    for (const std::string* text : {&w.spelling, &w.word, &w.varname, &w.frequency}) {
      appendJsonString(json, *text);
      json += ',';
    }
    for (const double pixels : {scene.x[i], scene.y[i], scene.radius[i]}) {
      appendJsonNumber(json, pixels, kPixelDecimals);
      json += ',';
    }
    json += std::to_string(content.groups.ofWord[i]);
    json += ',';
    appendJsonNumber(json, scene.fontSize[i], kPixelDecimals);
    json += ']';
  }
  json += ']';
}

// Which of `held` are in `marked` (both links ranked by strongerFirst).
std::vector<bool> among(const std::vector<PictureEdge>& held, std::vector<PictureEdge> marked) {
  std::sort(marked.begin(), marked.end(), strongerFirst);
  std::vector<bool> found;
  for (const PictureEdge& e : held) {
    found.push_back(std::binary_search(marked.begin(), marked.end(), e, strongerFirst));
  }
  return found;
}

// The cosine the slider starts at: the weakest link above the mean that the
// picture draws, so that the map starts with the picture's links (all of
// them where the picture drew every link above the mean).
double startingCosine(const MapContent& content) {
  const double mean = content.figures.meanPositiveCosine.toDouble();
  double start = mean;
  bool found = false;
  for (const PictureEdge& e : content.scene.edges.edges) {
    if (e.cosine > mean && (!found || e.cosine < start)) start = e.cosine, found = true;
  }
  return start;
}

// How far down the held links reach, what the slider starts at, and what
// the page holds, which it says beside the slider.
void appendLinkBounds(std::string& json, const MapContent& content,
                      const std::vector<PictureEdge>& held) {
  json += ",\"linkFloor\":";
  appendJsonNumber(json, held.empty() ? 0.0 : held.front().cosine, kCosineDecimals);
  json += ",\"linksPerWord\":" + std::to_string(kHeldLinksPerWord) + ",\"start\":";
  appendJsonNumber(json, startingCosine(content), kCosineDecimals);
}

// [from, to, cosine, flags: 1 when the strongest link of one of its words,
// 2 when the picture draws it]
void appendLinks(std::string& json, const MapContent& content, const std::vector<PictureEdge>& edges) {
  // The strongest links of the words, which the map keeps while the smallest
  // cosine drawn rises, as the picture does; and the links the picture draws,
  // which the map starts with (equal cosines at the picture's cap make "the
  // links from the starting cosine up" a few more than it drew).
  const std::vector<bool> strongest =
      among(edges, strongestLinks(content.words.size(), content.cosines.values()));
  const std::vector<bool> inPicture = among(edges, content.scene.edges.edges);
  json += ",\"links\":[";
  for (std::size_t e = 0; e < edges.size(); ++e) {
    json += e ? ",[" : "[";
    json += std::to_string(edges[e].from);
    json += ',';
    json += std::to_string(edges[e].to);
    json += ',';
    appendJsonNumber(json, edges[e].cosine, kCosineDecimals);
    json += ',';
    json += std::to_string((strongest[e] ? 1 : 0) + (inPicture[e] ? 2 : 0));
    json += ']';
  }
  json += ']';
}

// Each word's strongest links of all (not only the drawn ones), strongest
// first, as [other word, cosine, other word, cosine, ...].
void appendStrongestLinks(std::string& json, const MapContent& content) {
  const std::size_t n = content.words.size();
  json += ",\"strongest\":[";
  std::vector<std::pair<double, std::size_t>> row;
  for (std::size_t r = 0; r < n; ++r) {
    row.clear();
    for (std::size_t c = 0; c < n; ++c) {
      const double cosine = c == r ? 0.0 : content.cosines.value(r, c);
      if (cosine > 0) row.emplace_back(-cosine, c);
    }
    const std::size_t listed = std::min(row.size(), kListedLinks);
    std::partial_sort(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(listed), row.end());
    json += r ? ",[" : "[";
    for (std::size_t k = 0; k < listed; ++k) {
      if (k) json += ',';
      json += std::to_string(row[k].second);
      json += ',';
      appendJsonNumber(json, -row[k].first, kCosineDecimals);
    }
    json += ']';
  }
  json += ']';
}

std::string mapData(const MapContent& content) {
  std::string json = "{\"threshold\":";
  appendJsonNumber(json, content.figures.meanPositiveCosine.toDouble(), kCosineDecimals);
  json += ",\"sizeName\":";
  appendJsonString(json, content.sizeName);
  json += ',';
  appendGroups(json, content.groups);
  appendWords(json, content);
  const std::vector<PictureEdge> held =
      mapLinks(content.cosines, content.figures.meanPositiveCosine.toDouble());
  appendLinkBounds(json, content, held);
  appendLinks(json, content, held);
  appendStrongestLinks(json, content);
  if (content.documents) appendMapDocuments(json, *content.documents);
  json += '}';
  return json;
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return lower;
}

std::string subtitleOf(const MapContent& content) {
  return "Node area: " + lowerCase(content.sizeName) + ". Colours: " + lowerCase(content.groups.kind) +
         "s of tightly linked words. Lines: each word's strongest link, and the links above the "
         "mean positive cosine " + figureText(content.figures.meanPositiveCosine) + ".";
}

}  // namespace

MapGroups mapGroupsOfThemes(const std::vector<std::size_t>& themeOfWord,
                            const std::vector<std::string>& themeNames) {
  MapGroups groups;
  groups.kind = "Theme";
  for (const std::size_t theme : themeOfWord) {
    assert(theme >= 1 && theme <= themeNames.size());
    groups.ofWord.push_back(std::min(theme, kColouredThemeCount + 1) - 1);
  }
  groups.names = themeKeyNames(themeNames);
  return groups;
}

std::string mapPage(const MapContent& content) {
  assert(content.cosines.size() == content.words.size());
  assert(content.scene.x.size() == content.words.size());
  assert(content.groups.ofWord.size() == content.words.size());
  std::string page(kMapPageTemplate);
  // The data first: what the run fills in is never searched for marks.
  const std::size_t data = page.find("@DATA@");
  assert(data != std::string::npos);
  std::string tail = page.substr(data + 6);
  page.resize(data);
  replaceAll(page, "@TITLE@", xmlText(networkTitle(content.words.size(), content.figures, content.kind)));
  replaceAll(page, "@SUBTITLE@", xmlText(subtitleOf(content)));
  replaceAll(page, "@SIZE_MEANING@", xmlText(lowerCase(content.sizeName)));
  replaceAll(page, "@GROUPS@", xmlText(lowerCase(content.groups.kind) + "s"));
  replaceAll(tail, "@STATISTICS@", "null");
  return page + mapData(content) + tail;
}

void writeMapPage(const std::string& path, const MapContent& content) {
  const std::string page = mapPage(content);
  ExportFile file(path);
  file.write(page);
  file.finish();
}

}  // namespace coword
