#include "export/theme_colours.h"

#include <algorithm>
#include <iterator>

namespace coword {
namespace {

// Chosen by searching the sRGB cube for the twelve colours farthest apart
// (CIEDE2000) from each other and from the grey of the later themes, at once
// in normal vision and as readers with deuteranopia, protanopia and
// tritanopia see them, the full-strength forms of the colour-vision
// deficiencies that about one man in twelve has.
// tests/export/theme_colours_test.cpp measures them.
constexpr const char* kThemeColours[] = {"#3c78ff", "#ffa500", "#a51e2d", "#5aa569",
                                         "#960f96", "#96e196", "#e15a1e", "#0f2dff",
                                         "#f0b4ff", "#694b5a", "#877878", "#787896"};
constexpr const char* kOtherColour = "#9aa5b1";
static_assert(std::size(kThemeColours) == kColouredThemeCount);

}  // namespace

const char* themeColour(std::size_t theme) {
  return theme >= 1 && theme <= std::size(kThemeColours) ? kThemeColours[theme - 1]
                                                         : kOtherColour;
}

std::vector<std::string> themeKeyNames(const std::vector<std::string>& themeNames) {
  std::vector<std::string> names;
  for (std::size_t t = 0; t < std::min(themeNames.size(), kColouredThemeCount); ++t) {
    names.push_back("Theme " + std::to_string(t + 1) + ": " + themeNames[t]);
  }
  if (themeNames.size() > kColouredThemeCount) names.push_back("Other themes");
  return names;
}

}  // namespace coword
