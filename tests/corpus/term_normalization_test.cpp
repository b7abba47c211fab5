#include "corpus/term_normalization.h"

#include <gtest/gtest.h>

#include <random>

namespace coword {
namespace {

// The normalisation step by step, each step searching from the start again.
std::string normalizeTermLiterally(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  for (std::size_t i = 0; i < text.size();) {
    if (isKeptCharacter(static_cast<unsigned char>(text[i]))) {
      ++i;
    } else {
      text.erase(i, 1);
    }
  }
  text += ' ';
  for (std::size_t p = text.find("S "); p != std::string::npos; p = text.find("S ")) {
    text.erase(p, 1);
  }
  for (std::size_t p = text.find("EN "); p != std::string::npos && p != 0; p = text.find("EN ")) {
    text.erase(p, 2);
  }
  return text;
}

struct Case {
  std::string input;
  std::string expected;  // '.' stands for a blank
};

std::string blanksShown(std::string text) {
  for (char& c : text) {
    if (c == ' ') c = '.';
  }
  return text;
}

TEST(NormalizeTerm, ExamplesOfEveryRule) {
  const Case cases[] = {
      {"networks", "NETWORK."},
      {"classes", "CLASSE."},
      {"glass", "GLA."},
      {"bus stops", "BU.STOP."},
      {"women", "WOM."},
      {"tens", "T."},  // stripping S uncovers EN, which goes too
      {"sen", "S."},   // stripping EN uncovers an S, which stays
      {"ens", "EN."},  // the EN then opens the text and stays
      {"en", "EN."},
      {"ten", "T."},
      {"open source", "OP.SOURCE."},
      {"co-word analysis", "COWORD.ANALYSI."},
      {"R&D", "R&D."},
      {"1990s", "1990."},
      {"caf\xE9", "CAF."},
      {"a\tb", "AB."},
      {"en de heren", "EN.DE.HEREN."},
      {"de heren en", "DE.HER.."},
      {"A S B", "A..B."},
      {"", "."},
      {"    ", "."},
      {"  x", "..X."},
      {"#1 @home", "#1.@HOME."},
      {"a \t", "A.."},  // the tab goes after the trailing blanks were cut
      {"ENEN", "EN."},
      {"aenen", "A."},
      {std::string("x\0y\x1A\r\nz", 7), "XYZ."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(blanksShown(normalizeTerm(c.input)), c.expected) << "input: " << c.input;
  }
}

TEST(NormalizeTerm, AgreesWithTheStepByStepFormOnRandomText) {
  std::mt19937 random(20240601);
  // Letters of the endings, blanks and a few dropped bytes make the cascades likely.
  const std::string alphabet = "ENSens  x-\xE9\t";
  for (int round = 0; round < 20000; ++round) {
    std::string text(random() % 14, ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    ASSERT_EQ(normalizeTerm(text), normalizeTermLiterally(text)) << "input: [" << text << "]";
  }
  // The form that reuses its room gives the same text whatever it held before.
  std::string reused;
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 60, ' ');
    for (char& c : text) c = static_cast<char>(random() % 256);
    ASSERT_EQ(normalizeTerm(text), normalizeTermLiterally(text));
    normalizeTermInto(text, reused);
    ASSERT_EQ(reused, normalizeTermLiterally(text));
  }
}

}  // namespace
}  // namespace coword
