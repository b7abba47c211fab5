#include "export/theme_colours.h"

#include <iterator>

namespace coword {
namespace {

constexpr const char* kThemeColours[] = {"#4e79a7", "#f28e2b", "#59a14f", "#e15759",
                                         "#b07aa1", "#76b7b2", "#edc948", "#9c755f",
                                         "#ff9da7", "#5f9ea0", "#8cd17d", "#d37295"};
constexpr const char* kOtherColour = "#9aa5b1";
static_assert(std::size(kThemeColours) == kColouredThemeCount);

}  // namespace

const char* themeColour(std::size_t theme) {
  return theme >= 1 && theme <= std::size(kThemeColours) ? kThemeColours[theme - 1]
                                                         : kOtherColour;
}

}  // namespace coword
