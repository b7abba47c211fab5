// The four figures of a result screen, handed over by the similarity procedure
// as it shows them, so that a scripted run can print them on standard output;
// the network picture and the map show the same figures in the same text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/number.h"

namespace coword {

struct ResultFigures {
  std::string analysedTable;  // "matrix" (count use) or "obsexp" (ratio use)
  Number meanCosine;
  Number meanPositiveCosine;
  Number lowerBound;  // of the cosines that mean Pearson's r = 0
  Number upperBound;
  std::string themes = "";  // "7, motor: Name, Name"; empty when no themes were found
};

// Called once per result screen.
void reportResultFigures(const ResultFigures& figures);

// Where the run services send the figures (empty: nowhere).
using ResultSink = std::function<void(const ResultFigures&)>;

// A figure as the result screen shows it: size 6, 3 decimals, no leading blanks.
std::string figureText(const Number& figure);
// One labelled line per figure, "matrix mean cosine: 0.167" and so on, and
// "matrix themes: 7, motor: Name, Name".
std::vector<std::string> resultLines(const ResultFigures& figures);

}  // namespace coword
