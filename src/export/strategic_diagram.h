// The strategic diagram of a use's themes (SVG): each theme a circle placed by
// its centrality (x) and density (y), its area showing the theme's frequency,
// labelled with its name and up to two more of its words; the axes cross at
// the medians, and the quadrants carry their names in their corners. The same
// themes always give the same bytes.
#pragma once

#include <string>
#include <vector>

#include "similarity/network_words.h"
#include "similarity/themes.h"

namespace coword {

// `useName` says what was analysed ("word counts"); it goes into the title.
std::string drawStrategicDiagram(const Themes& themes, const std::vector<NetworkWord>& words,
                                 const std::string& useName);

// Draws the diagram and writes it to `path`.
void writeStrategicDiagram(const std::string& path, const Themes& themes,
                           const std::vector<NetworkWord>& words, const std::string& useName);

}  // namespace coword
