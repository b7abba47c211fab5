// evolution.svg: the themes of every period as an alluvial diagram. Periods
// are columns, left to right; each theme is a box in its period's column, as
// tall as its frequency allows (never lower than its label), coloured by its
// quadrant and labelled with its name inside the box (cut with "…" to the
// box's width, so that no label reaches beyond its box and boxes never
// overlap); a band joins each pair of linked themes of consecutive periods,
// as wide as their inclusion index. A legend names the quadrants' colours.
#pragma once

#include <string>
#include <vector>

#include "evolution/evolution_table.h"

namespace coword {

// The colour of a quadrant as themes.csv names it ("Motor themes", ...);
// grey for any other name.
const char* quadrantColour(const std::string& quadrant);

// Where a theme's box and its label stand, for the picture and its tests.
struct ThemeBox {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  std::string label;  // as drawn
  double labelX = 0;
  double labelY = 0;  // baseline
  double labelWidth = 0;
};

struct AlluvialLayout {
  std::vector<std::vector<ThemeBox>> columns;  // per period, per theme
  double width = 0;
  double height = 0;
};

AlluvialLayout layOutAlluvial(const std::vector<PeriodThemes>& periods);
std::string drawAlluvialDiagram(const std::vector<PeriodThemes>& periods);

}  // namespace coword
