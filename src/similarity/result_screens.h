// The two screens of the similarity procedure: the result screen with the
// means and the zero-correlation range, and the screen that stops the
// procedure at a word column that is zero in every document.
#pragma once

#include <string>

namespace coword {

struct SimilarityFigures {
  double meanCosine = 0;
  double meanPositiveCosine = 0;
  double lowerBound = 0;
  double upperBound = 0;
};

// A figure as the result screen shows it: size 6 with 3 decimals, without the
// leading blanks ("0.167", "1.000", "******" when too large).
std::string figureText(double value);

// Shows the figures and waits for a key.
void showResultScreen(const SimilarityFigures& figures);

// Names the field whose column is zero and waits for a key.
void showZeroColumnScreen(const std::string& fieldName);

}  // namespace coword
