// The words that never begin or end a suggested term, and the publisher
// phrases that never belong to one, shipped with the program.
#pragma once

#include <string_view>
#include <vector>

namespace coword {

// English function words (articles, pronouns, auxiliaries, prepositions,
// conjunctions) and the filler words of academic prose ("however", "using",
// "based"); general nouns such as "results" are left to the relevance ranking.
const std::vector<std::string_view>& shippedStopwords();

// Copyright lines and publisher names that abstracts carry
// ("all rights reserved", "elsevier", "john wiley & sons").
const std::vector<std::string_view>& shippedBoilerplatePhrases();

}  // namespace coword
