// The periods of a themes-over-time analysis: spans of publication years,
// each analysed on its own in a folder "period-FROM-TO".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace coword {

struct Period {
  int from = 0;
  int to = 0;  // inclusive
  bool holds(int year) const { return year >= from && year <= to; }
  // "period-2006-2012".
  std::string folderName() const;
  // "2006-2012".
  std::string label() const;
  bool operator==(const Period&) const = default;
};

struct PeriodsReading {
  std::vector<Period> periods;
  std::string error;  // what is wrong with the list, when something is
};

// "2006-2012,2013-2016,2017-2020": spans in time order that do not overlap;
// a single year "2019" is the span 2019-2019.
PeriodsReading parsePeriodList(const std::string& text);

// The years of the documents cut into `count` spans of whole years holding
// about equal numbers of documents (fewer spans when there are fewer
// distinct years). Empty when no document has a year.
std::vector<Period> equalCountPeriods(std::vector<int> years, int count);

}  // namespace coword
