// The word statistics on the count use's map.
//
// The count use writes its map before the CHISQ stage has computed the
// statistics of each word (its total frequency and the sums of its chi-square,
// difference, ratio and tf-idf columns), so the map's "word-statistics" block
// starts as null. Once they stand in words.dbf, the CHISQ stage puts them
// into the map: only that block changes, and the page is rewritten whole
// through a new file renamed over it. A map that is missing, or not one of
// ours, is left as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coword {

// The statistics fields of the word list, one row of stored texts (trimmed) per
// word record, in record order.
struct WordStatistics {
  std::vector<std::string> fields;
  std::vector<std::vector<std::string>> rows;
};

// The fields of words.dbf that the map shows, in the order it shows them.
inline constexpr const char* kMapStatisticsFields[] = {"WORDFRQ", "CHI_SQ", "OBS_EXP", "OBSEXP",
                                                        "TFIDF"};

// The page with its statistics block filled; nullopt when the page has no
// empty statistics block.
std::optional<std::string> withWordStatistics(std::string_view page, const WordStatistics& statistics);

// Reads the statistics from words.dbf and puts them into the map at `mapPath`.
void addWordStatisticsToMap(const std::string& mapPath);

}  // namespace coword
