// The two screens of the similarity procedure: the result screen with the
// means and the zero-correlation range, and the screen that stops the
// procedure at a word column that is zero in every document.
#pragma once

#include <string>

#include "driver/result_figures.h"

namespace coword {

// The four figures as plain values, for the outputs that show them besides the
// screen (the network picture's title).
struct SimilarityFigures {
  double meanCosine = 0;
  double meanPositiveCosine = 0;
  double lowerBound = 0;
  double upperBound = 0;
};

// A figure as the result screen shows it (size 6, 3 decimals, trimmed).
std::string figureText(double value);

// Shows the figures (and hands them to the run's result sink), then waits for
// a key.
void showResultScreen(const ResultFigures& figures);

// Names the field whose column is zero and waits for a key.
void showZeroColumnScreen(const std::string& fieldName);

}  // namespace coword
