/*
 * Hands the figures of a result screen to the run's result sink and turns them into labelled lines
 * of text.
 */
#include "base/result_figures.h"

#include "base/run_services.h"
#include "base/trailing_blanks.h"

namespace coword {

void reportResultFigures(const ResultFigures& figures) {
  // With no sink installed the figures are dropped.
  if (runServices().resultSink) runServices().resultSink(figures);
}

std::string figureText(const Number& figure) {
  // formatNumber pads the figure to six characters, for example " 0.167", and the blanks are
  // stripped to give "0.167".
  return std::string(withoutLeadingBlanks(formatNumber(figure, 6, 3)));
}

std::vector<std::string> resultLines(const ResultFigures& figures) {
  const std::string& table = figures.analysedTable;
  std::vector<std::string> lines = {
      table + " mean cosine: " + figureText(figures.meanCosine),
      table + " mean positive cosine: " + figureText(figures.meanPositiveCosine),
      table + " zero correlation lower bound: " + figureText(figures.lowerBound),
      table + " zero correlation upper bound: " + figureText(figures.upperBound),
  };
  // The themes line is added only when themes were found, so there are four or five lines.
  if (!figures.themes.empty()) lines.push_back(table + " themes: " + figures.themes);
  return lines;
}

}  // namespace coword
