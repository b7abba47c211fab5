#include "corpus/occurrence_counting.h"

#include <cassert>
#include <deque>
#include <unordered_map>

#include "base/trailing_blanks.h"

namespace coword {
namespace {

std::string betweenBlanks(std::string_view text) {
  std::string result;
  result.reserve(text.size() + 2);
  result += ' ';
  result += text;
  result += ' ';
  return result;
}

}  // namespace

std::int64_t countOccurrences(std::string_view target, const std::vector<std::string>& lines) {
  std::int64_t count = 0;
  if (target.empty()) return 0;
  for (const std::string& line : lines) {
    std::string t = betweenBlanks(withoutTrailingBlanks(line));
    for (std::size_t p = t.find(target); p != std::string::npos; p = t.find(target)) {
      t.erase(0, std::min(p + 2, t.size()));
      ++count;
    }
  }
  return count;
}

std::string targetOf(std::string_view word) {
  return betweenBlanks(withoutTrailingBlanks(word));
}

// Two occurrences of a target can start one position apart only when the
// target is one byte repeated; every target here holds a blank and ends its
// word with a non-blank, except the target "  " of an empty word. So for all
// other targets the search that goes on from p + 2 finds every occurrence,
// and an automaton that reports all occurrences counts the same. The empty
// word is counted apart: a run of L blanks holds L / 2 of its occurrences.
OccurrenceCounter::OccurrenceCounter(const std::vector<std::string>& words) {
  std::unordered_map<std::string, std::int32_t> patternOfTarget;
  std::vector<std::string> targets;
  patternOfWord_.reserve(words.size());
  for (const std::string& word : words) {
    if (withoutTrailingBlanks(word).empty()) {
      patternOfWord_.push_back(-1);
      hasEmptyWord_ = true;
      continue;
    }
    std::string target = targetOf(word);
    auto [it, added] = patternOfTarget.emplace(target, static_cast<std::int32_t>(targets.size()));
    if (added) targets.push_back(std::move(target));
    patternOfWord_.push_back(it->second);
  }
  build(targets);
  patternCounts_.assign(targets.size(), 0);
}

void OccurrenceCounter::build(const std::vector<std::string>& targets) {
  for (const std::string& target : targets) {
    for (unsigned char byte : target) {
      if (classOf_[byte] == 0) classOf_[byte] = static_cast<std::uint16_t>(classCount_++);
    }
  }
  // Rows of a power-of-two width, so that a row offset shifts back to a state.
  std::uint32_t width = 1;
  while (width < classCount_) width *= 2;
  shift_ = 0;
  while ((1u << shift_) < width) ++shift_;

  // The trie, with -1 for a missing edge.
  std::vector<std::int32_t> next(width, -1);
  patternOfState_.assign(1, -1);
  for (std::size_t p = 0; p < targets.size(); ++p) {
    std::size_t state = 0;
    for (unsigned char byte : targets[p]) {
      std::int32_t& edge = next[(state << shift_) + classOf_[byte]];
      if (edge < 0) {
        edge = static_cast<std::int32_t>(patternOfState_.size());
        patternOfState_.push_back(-1);
        next.resize(next.size() + width, -1);
      }
      state = static_cast<std::size_t>(next[(state << shift_) + classOf_[byte]]);
    }
    patternOfState_[state] = static_cast<std::int32_t>(p);
  }

  // Breadth first: failure links, output links, and the missing edges filled
  // in from the failure state, which turns the trie into a full automaton.
  const std::size_t stateCount = patternOfState_.size();
  std::vector<std::int32_t> failure(stateCount, 0);
  nextOutput_.assign(stateCount, -1);
  std::deque<std::int32_t> queue;
  for (std::uint32_t c = 0; c < width; ++c) {
    std::int32_t& edge = next[c];
    if (edge < 0) {
      edge = 0;
    } else {
      queue.push_back(edge);
    }
  }
  while (!queue.empty()) {
    const std::int32_t state = queue.front();
    queue.pop_front();
    const std::size_t row = static_cast<std::size_t>(state) << shift_;
    const std::size_t failureRow = static_cast<std::size_t>(failure[state]) << shift_;
    for (std::uint32_t c = 0; c < width; ++c) {
      std::int32_t& edge = next[row + c];
      if (edge < 0) {
        edge = next[failureRow + c];
        continue;
      }
      const std::int32_t fallback = next[failureRow + c];
      failure[edge] = fallback;
      nextOutput_[edge] = patternOfState_[fallback] >= 0 ? fallback : nextOutput_[fallback];
      queue.push_back(edge);
    }
  }

  assert(((stateCount << shift_) << 1) < (std::size_t{1} << 32));
  transitions_.resize(next.size());
  for (std::size_t i = 0; i < next.size(); ++i) {
    const auto target = static_cast<std::uint32_t>(next[i]);
    const bool hasOutput = patternOfState_[target] >= 0 || nextOutput_[target] >= 0;
    transitions_[i] = ((target << shift_) << 1) | (hasOutput ? 1u : 0u);
  }
}

void OccurrenceCounter::clear() {
  std::fill(patternCounts_.begin(), patternCounts_.end(), 0);
  emptyWordCount_ = 0;
}

void OccurrenceCounter::countOutputs(std::uint32_t state) {
  for (std::int32_t s = static_cast<std::int32_t>(state); s >= 0; s = nextOutput_[s]) {
    if (patternOfState_[s] >= 0) ++patternCounts_[static_cast<std::size_t>(patternOfState_[s])];
  }
}

void OccurrenceCounter::addLine(std::string_view line) {
  const std::string_view text = withoutTrailingBlanks(line);
  const Entry* const table = transitions_.data();
  std::uint32_t row = 0;
  auto step = [&](unsigned char byte) {
    const Entry entry = table[row + classOf_[byte]];
    row = entry >> 1;
    if (entry & 1u) countOutputs(row >> shift_);
  };
  step(' ');
  for (char c : text) step(static_cast<unsigned char>(c));
  step(' ');
  if (hasEmptyWord_) countEmptyWord(text);
}

// The empty word's target "  ", searched from p + 2: half of each blank run.
void OccurrenceCounter::countEmptyWord(std::string_view text) {
  std::size_t run = 1;  // the blank put before the line
  for (char c : text) {
    if (c == ' ') {
      ++run;
    } else {
      emptyWordCount_ += static_cast<std::int64_t>(run / 2);
      run = 0;
    }
  }
  emptyWordCount_ += static_cast<std::int64_t>((run + 1) / 2);  // with the blank put after
}

std::int64_t OccurrenceCounter::count(std::size_t word) const {
  const std::int32_t pattern = patternOfWord_[word];
  return pattern < 0 ? emptyWordCount_ : patternCounts_[static_cast<std::size_t>(pattern)];
}

std::vector<std::int64_t> OccurrenceCounter::counts() const {
  std::vector<std::int64_t> result(patternOfWord_.size());
  for (std::size_t w = 0; w < result.size(); ++w) result[w] = count(w);
  return result;
}

}  // namespace coword
