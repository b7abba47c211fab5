/*
 * Tests the per-word occurrence search in two forms. countOccurrences looks for one target, built
 * by targetOf, in a document's lines. OccurrenceCounter counts a whole word list line by line and
 * keeps the counts until clear(). The example table checks both forms on the same cases, and
 * random texts check that the counter agrees with the one-word search for every word.
 */
#include "corpus/occurrence_counting.h"

#include <gtest/gtest.h>

#include <random>

namespace coword {
namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;

// The word sits at index 1 between two other words, so its count must come out the same whatever
// else is counted alongside it.
std::int64_t countedTogether(const std::string& word, const Lines& lines) {
  OccurrenceCounter counter({"OTHER", word, "AND MORE"});
  for (const std::string& line : lines) counter.addLine(line);
  return counter.count(1);
}

TEST(CountOccurrences, Examples) {
  const struct {
    std::string word;
    Lines lines;
    std::int64_t expected;
  } cases[] = {
      {"AA", {"AA AA AA "}, 3},
      {"AB AB", {"AB AB AB "}, 2},  // overlapping phrases share the middle word
      {"NET", {"NETWORK ANALYSI "}, 0},
      {"NETWORK", {"NETWORK ANALYSI "}, 1},                  // at the start of the line
      {"ANALYSI", {"NETWORK ANALYSI                 "}, 1},  // at the end, before the padding
      {"SOCIAL NETWORK", {"A SOCIAL ", "NETWORK "}, 0},      // split over two lines
      {"WORD", {"WORD X WORD ", "WORD WORD ", "Y WORD Z WORD "}, 6},
      {"A", {"A  A   A "}, 3},  // several blanks between
      {"A  A", {"A  A  A ", "A A "}, 2},
      {" A", {"  A A  A "}, 2},                     // a word that begins with a blank
      {"", {"", "A", "A  B", "A   B", "    "}, 4},  // the empty word: half of each blank run
      {"X", {}, 0},
  };
  // Lines are searched one by one, so a phrase split over two lines counts 0. A word matches at a
  // line's start and before the padding. Two matches may share a word, as "AB AB" is found twice
  // in "AB AB AB ". For the empty word, blank runs of 2, 3 and 4 count 1, 1 and 2.
  for (const auto& c : cases) {
    EXPECT_EQ(countOccurrences(targetOf(c.word), c.lines), c.expected) << "[" << c.word << "]";
    EXPECT_EQ(countedTogether(c.word, c.lines), c.expected) << "[" << c.word << "]";
  }
  // targetOf drops trailing blanks and puts one blank on each side. An empty target, unlike
  // targetOf(""), finds nothing.
  EXPECT_EQ(targetOf("AB AB   "), " AB AB ");
  EXPECT_EQ(countOccurrences("", {"A"}), 0);
}

TEST(OccurrenceCounter, CountsPerDocumentAndSharesRepeatedWords) {
  OccurrenceCounter counter({"B", "A B", "B  ", "C"});
  // "B" and "B  " have the same target, so both count 2. The last B ends the line with no blank
  // after it and still counts.
  counter.addLine("A B A B");
  EXPECT_EQ(counter.counts(), (std::vector<std::int64_t>{2, 2, 2, 0}));
  // clear() sets every count back to zero for the next document, and the word list stays.
  counter.clear();
  counter.addLine("C");
  EXPECT_EQ(counter.counts(), (std::vector<std::int64_t>{0, 0, 0, 1}));
  EXPECT_EQ(OccurrenceCounter({}).counts(), std::vector<std::int64_t>{});
}

// The length is uniform over 0..maxLength and each character is drawn from the alphabet, so
// characters repeated there are drawn more often.
std::string randomText(std::mt19937& random, const std::string& alphabet, std::size_t maxLength) {
  std::string text(random() % (maxLength + 1), ' ');
  for (char& c : text) c = alphabet[random() % alphabet.size()];
  return text;
}

// The assertion stops this helper at the first word whose counter count differs from its one-word
// search, and names that word.
void expectSameAsOneByOne(const std::vector<std::string>& words, const Lines& lines) {
  OccurrenceCounter counter(words);
  for (const std::string& line : lines) counter.addLine(line);
  for (std::size_t w = 0; w < words.size(); ++w) {
    ASSERT_EQ(counter.count(w), countOccurrences(targetOf(words[w]), lines))
        << "word [" << words[w] << "]";
  }
}

TEST(OccurrenceCounter, AgreesWithOneSearchPerWordOnRandomText) {
  std::mt19937 random(1023);
  // Two letters and a blank make repeats, overlaps and blank runs common.
  const std::string small = "AB  ";
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> words(1 + random() % 12);
    for (std::string& word : words) word = randomText(random, small, 7);
    Lines lines(random() % 4);
    for (std::string& line : lines) line = randomText(random, small, 30);
    expectSameAsOneByOne(words, lines);
  }
  std::string anyByte;
  for (int b = 0; b < 256; ++b) anyByte.push_back(static_cast<char>(b));
  // Eight extra blanks among the 264 characters make blank runs likely.
  anyByte += "        ";
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> words(1 + random() % 40);
    for (std::string& word : words)
      word = randomText(random, round % 2 ? anyByte : "\0\xFF \n"s, 4);
    Lines lines(1 + random() % 3);
    for (std::string& line : lines)
      line = randomText(random, round % 2 ? anyByte : "\0\xFF \n"s, 200);
    expectSameAsOneByOne(words, lines);
  }
}

}  // namespace
}  // namespace coword
