// A cosine network of four words small enough to write its files out by hand,
// with what the files for the network programs must cope with: a label with
// quotes, & and <>, one with a tab and a letter beyond ASCII, a real-valued
// frequency, a word without a theme and without links, a negative cosine and
// a cell whose asterisks read as 0.
#pragma once

#include <string>
#include <vector>

#include "export/network_picture.h"
#include "similarity/network_words.h"

namespace coword::testing {

struct SmallCosineNetwork {
  std::vector<NetworkWord> words{
      {"NETWORK", "network", "NETWORK", "v1", "10", 1},
      {"R&D LAB X", "R&d \"lab\" <x>", "R&D LAB X", "v2", "4", 1},
      {"CAFE BAR", "caf\xC3\xA9\tbar", "CAFE BAR", "v3", "2.500", 2},
      {"ZETA", "zeta", "ZETA", "v4", "1", 0},
  };
  StoredMatrix cosines = [] {
    const char* cells[4][4] = {{"  1.000000", "  0.816497", "  0.250000", "  0.000000"},
                               {"  0.816497", "  1.000000", " -0.100000", "  0.000000"},
                               {"  0.250000", " -0.100000", "  1.000000", "**********"},
                               {"  0.000000", "  0.000000", "**********", "  1.000000"}};
    StoredMatrix matrix(4);
    for (std::size_t r = 0; r < 4; ++r) {
      for (std::size_t c = 0; c < 4; ++c) matrix.set(r, c, cells[r][c]);
    }
    return matrix;
  }();
  NetworkScene scene = [] {
    NetworkScene laid;
    laid.width = 100;
    laid.height = 50;
    laid.x = {10, 20.26, 30, 40};
    laid.y = {5, 15, 25.06, 0};
    laid.radius = {9.2, 4.5, 3, 2};
    return laid;
  }();
  std::vector<std::string> themeNames{"network", "caf\xC3\xA9\tbar"};
};

}  // namespace coword::testing
