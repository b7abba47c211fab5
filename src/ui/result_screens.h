// The two screens of the similarity procedure: the result screen with the
// means and the zero-correlation range, and the screen that stops the
// procedure at a word column that is zero in every document.
#pragma once

#include <string>

#include "base/result_figures.h"

namespace coword {

// Shows the figures (and hands them to the run's result sink), then waits for
// a key.
void showResultScreen(const ResultFigures& figures);

// Names the field whose column is zero and waits for a key.
void showZeroColumnScreen(const std::string& fieldName);

}  // namespace coword
