// The word statistics on the count use's map.
//
// The count use writes its map before the CHISQ stage has computed the
// statistics of each word (its total frequency and the sums of its chi-square,
// difference, ratio and tf-idf columns), so the map's "word-statistics" block
// starts as null. Once they stand in words.dbf, the CHISQ stage hands them
// over as stored and puts them into the map: only that block changes, and the
// page is rewritten whole through a new file renamed over it. A map that is missing, or not one of
// ours, is left as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/word_statistics.h"

namespace coword {

// The fields of words.dbf that the map shows, in the order it shows them.
inline constexpr const char* kMapStatisticsFields[] = {"WORDFRQ", "CHI_SQ", "OBS_EXP", "OBSEXP",
                                                        "TFIDF"};

// The page with its statistics block filled; nullopt when the page has no
// empty statistics block.
std::optional<std::string> withWordStatistics(std::string_view page, const WordStatistics& statistics);

// The name the rewritten page is written under before it is renamed over
// the map: "map.html.new" for "map.html".
std::string rewrittenMapName(const std::string& mapPath);

// Puts the statistics the map shows (kMapStatisticsFields, in that order, of
// those `stored` has) into the map at `mapPath`.
void addWordStatisticsToMap(const std::string& mapPath, const WordStatistics& stored);

}  // namespace coword
