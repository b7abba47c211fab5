// The colour of a theme, the same in the network picture and the strategic
// diagram, so that a reader can find a theme of the one in the other.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace coword {

// Theme 1 to kColouredThemeCount have colours of their own, told apart also
// in print; every other theme (and 0, no theme) is grey.
constexpr std::size_t kColouredThemeCount = 12;
const char* themeColour(std::size_t theme);

// What a key of the colours calls each of them, given the names of theme 1,
// 2, ...: "Theme 1: Name" for each coloured theme, then "Other themes" for
// the grey ones when there are any.
std::vector<std::string> themeKeyNames(const std::vector<std::string>& themeNames);

}  // namespace coword
