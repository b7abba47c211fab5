// The strategic diagram of a use's themes (SVG): each theme a circle placed by
// its centrality (x) and density (y), its area showing the theme's frequency
// (in the ratio use its sum of ratios), labelled with its name and up to two
// more of its words; the axes cross at the medians, and the quadrants carry
// their names in their corners. No two circles or labels overlap and no label
// crosses an axis. The same themes always give the same bytes.
#pragma once

#include <string>
#include <vector>

#include "export/network_picture.h"
#include "similarity/network_words.h"
#include "similarity/themes.h"

namespace coword {

// `useName` says what was analysed ("word counts"); it goes into the title.
// `kind` says what the themes' sizes are, which the caption names.
std::string drawStrategicDiagram(const Themes& themes, const std::vector<NetworkWord>& words,
                                 const std::string& useName,
                                 NetworkKind kind = NetworkKind::Counts);

// Draws the diagram and writes it to `path`.
void writeStrategicDiagram(const std::string& path, const Themes& themes,
                           const std::vector<NetworkWord>& words, const std::string& useName,
                           NetworkKind kind = NetworkKind::Counts);

}  // namespace coword
