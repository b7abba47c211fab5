// What a theme colour looks like to a reader with a colour-vision deficiency:
// the simulation of Machado, Oliveira and Fernandes (IEEE TVCG 15(6), 2009)
// at severity 1.0, a 3 x 3 matrix applied to light-linear RGB.
#pragma once

#include <algorithm>
#include <array>
#include <string>

#include "export/colour_difference.h"

namespace coword::testing {

struct ColourVision {
  const char* name;
  std::array<std::array<double, 3>, 3> matrix;
};

inline const std::array<ColourVision, 4>& colourVisions() {
  static const std::array<ColourVision, 4> visions = {{
      {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
      {"deuteranopia",
       {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
         {-0.011820, 0.042940, 0.968881}}}},
      {"protanopia",
       {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
         {-0.003882, -0.048116, 1.051998}}}},
      {"tritanopia",
       {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602},
         {0.004733, 0.691367, 0.303900}}}},
  }};
  return visions;
}

// The sRGB colour (0..1 channels) seen under `vision`: to linear RGB, through
// the matrix, clipped to the displayable range and back to sRGB.
inline std::array<double, 3> seenAs(const ColourVision& vision, const std::array<double, 3>& srgb) {
  const LinearRgb linear = linearOf(srgb);
  std::array<double, 3> seen{};
  for (std::size_t row = 0; row < 3; ++row) {
    double sum = 0;
    for (std::size_t column = 0; column < 3; ++column) sum += vision.matrix[row][column] * linear[column];
    seen[row] = srgbFromLinear(std::clamp(sum, 0.0, 1.0));
  }
  return seen;
}

}  // namespace coword::testing
