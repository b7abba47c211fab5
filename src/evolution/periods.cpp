/*
 * Reads a user's comma-separated list of year spans into periods, checking each span and that the
 * spans rise without overlapping, and cuts the documents' years into spans holding about equal
 * numbers of documents. A period's label and folder name are built from its first and last years.
 */
#include "evolution/periods.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <utility>

namespace coword {
namespace {

std::optional<int> yearOf(std::string_view text) {
  int year = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, year);
  // Only a four-character text that from_chars reads to its end is a year, so "06", "2006 " and
  // "20x6" fail.
  if (text.size() != 4 || error != std::errc() || stop != end) return std::nullopt;
  return year;
}

std::optional<Period> spanOf(std::string_view text) {
  // Only the first dash splits, so "2006-2010-2012" leaves "2010-2012" as the second year, which
  // fails for its length.
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) {
    const std::optional<int> year = yearOf(text);
    if (!year) return std::nullopt;
    return Period{*year, *year};
  }
  const std::optional<int> from = yearOf(text.substr(0, dash));
  const std::optional<int> to = yearOf(text.substr(dash + 1));
  // A reversed span such as 2012-2006 is refused; equal years give a one-year span.
  if (!from || !to || *to < *from) return std::nullopt;
  return Period{*from, *to};
}

}  // namespace

std::string Period::label() const { return std::to_string(from) + "-" + std::to_string(to); }

std::string Period::folderName() const { return "period-" + label(); }

PeriodsReading parsePeriodList(const std::string& text) {
  PeriodsReading reading;
  std::size_t start = 0;
  // With <=, a trailing comma or an empty list yields an empty span that spanOf refuses, so
  // "2006-2012," is an error rather than one period.
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string span = text.substr(start, end - start);
    const std::optional<Period> period = spanOf(span);
    if (!period) {
      reading.error = "'" + span + "' is no span of years such as 2006-2012";
      return reading;
    }
    // Each span must start after the previous one ends; gaps between spans are allowed.
    if (!reading.periods.empty() && period->from <= reading.periods.back().to) {
      reading.error = "the periods must follow each other without overlapping: " +
                      reading.periods.back().label() + " and " + period->label();
      return reading;
    }
    reading.periods.push_back(*period);
    start = end + 1;
  }
  return reading;
}

std::vector<Period> equalCountPeriods(std::vector<int> years, int count) {
  std::map<int, std::int64_t> perYear;
  for (int year : years) ++perYear[year];
  std::vector<Period> periods;
  if (perYear.empty() || count < 1) return periods;
  // The map orders the distinct years ascending with their document counts.
  const std::vector<std::pair<int, std::int64_t>> counted(perYear.begin(), perYear.end());
  // Capping the spans at the number of distinct years lets every span hold at least one year.
  const std::size_t spans = std::min(static_cast<std::size_t>(count), counted.size());
  const auto total = static_cast<std::int64_t>(years.size());
  std::int64_t taken = 0;
  int from = counted.front().first;
  // The loop stops before the last year and while one span is still to come, which the push after
  // it closes with the years left.
  for (std::size_t i = 0; i + 1 < counted.size() && periods.size() + 1 < spans; ++i) {
    taken += counted[i].second;
    const std::size_t yearsLeft = counted.size() - i - 1;
    const std::size_t spansLeft = spans - periods.size() - 1;
    // A span ends once it holds its share of the documents, or when each
    // span left needs one of the years left.
    const bool shareReached =
        taken * static_cast<std::int64_t>(spans) >= total * static_cast<std::int64_t>(periods.size() + 1);
    // Integer cross-multiplication tests taken/total >= (k+1)/spans without division; e.g. years
    // 2000 ×5, 2001 ×1, 2002 ×4 and count 2: total 10, after 2000 taken 5, 5·2 >= 10·1, so
    // 2000-2000 closes and 2001-2002 follows.
    if (shareReached || yearsLeft == spansLeft) {
      periods.push_back({from, counted[i].first});
      from = counted[i + 1].first;
    }
  }
  periods.push_back({from, counted.back().first});
  return periods;
}

}  // namespace coword
