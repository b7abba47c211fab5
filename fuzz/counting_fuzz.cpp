// The one-pass counter against the search it replaces (countOccurrences), one
// word at a time.
// Input: a count of words (first byte), a separator (second byte), then the
// words and the lines of one document, separated by that byte, so that every
// byte value can still occur inside a word or line.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "corpus/occurrence_counting.h"
#include "fuzz_support.h"

namespace coword::fuzzing {
namespace {

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (;;) {
    const std::size_t end = text.find(separator);
    pieces.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

void requireSameCounts(const OccurrenceCounter& counter, const std::vector<std::string>& words,
                       const std::vector<std::string>& lines) {
  const std::vector<std::int64_t> counts = counter.counts();
  require(counts.size() == words.size(), "one count per word");
  for (std::size_t w = 0; w < words.size(); ++w) {
    const std::int64_t expected = countOccurrences(targetOf(words[w]), lines);
    require(counts[w] == expected && counter.count(w) == expected,
            "count of word " + std::to_string(w) + " is " + std::to_string(counts[w]) +
                ", one by one " + std::to_string(expected));
  }
}

}  // namespace
}  // namespace coword::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace coword;
  using namespace coword::fuzzing;
  if (size < 2) return 0;
  const std::size_t wordCount = 1 + data[0] % 32;
  std::vector<std::string> pieces =
      split(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2),
            static_cast<char>(data[1]));
  std::vector<std::string> words, lines;
  for (std::string& piece : pieces) {
    (words.size() < wordCount ? words : lines).push_back(std::move(piece));
  }

  OccurrenceCounter counter(words);
  for (const std::string& line : lines) counter.addLine(line);
  requireSameCounts(counter, words, lines);
  // The next document starts from nothing: the same lines backwards count the same.
  counter.clear();
  std::reverse(lines.begin(), lines.end());
  for (const std::string& line : lines) counter.addLine(line);
  requireSameCounts(counter, words, lines);
  return 0;
}
