// The network picture's key: a dot of each theme colour with the theme's name
// beside it, in rows under the network, so that a reader can name the colours
// without themes.csv at hand.
#pragma once

#include <string>
#include <vector>

#include "export/label_placement.h"

namespace coword {

// Draws the key of `keyNames` (themeKeyNames: the coloured themes in order,
// then the grey rest) into `svg`, its rows starting at (`left`, `top`) and
// wrapping at `right`; returns the extent it took. Draws nothing, and returns
// an empty extent at (`left`, `top`), when there are no names.
LabelBox drawThemeKey(std::string& svg, const std::vector<std::string>& keyNames, double left,
                      double top, double right);

}  // namespace coword
