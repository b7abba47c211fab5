// evolution_quadrants.svg: the strategic diagram of every period side by
// side, each theme placed as in its period (centrality across, density up,
// the axes crossing at the period's medians), a circle whose area shows its
// frequency, coloured by its quadrant and marked with its number; under each
// panel the numbers with the themes' names. A number is drawn only where it
// overlaps no other (the list below names every theme).
#pragma once

#include <string>
#include <vector>

#include "evolution/evolution_table.h"

namespace coword {

struct PanelLabel {
  double x = 0;  // left
  double y = 0;  // top
  double width = 0;
  double height = 0;
};

struct QuadrantPanelsLayout {
  std::vector<std::vector<PanelLabel>> labels;  // per period: every text drawn
  double width = 0;
  double height = 0;
};

QuadrantPanelsLayout layOutQuadrantPanels(const std::vector<PeriodThemes>& periods);
std::string drawQuadrantPanels(const std::vector<PeriodThemes>& periods);

}  // namespace coword
