#include "corpus/cut_words.h"

#include <utility>

#include "corpus/word_file_lines.h"

namespace coword {
namespace {

CutWordObserver& currentObserver() {
  static CutWordObserver observer;
  return observer;
}

}  // namespace

CutWordObserver installCutWordObserver(CutWordObserver observer) {
  return std::exchange(currentObserver(), std::move(observer));
}

void reportCutWords(const std::vector<std::string>& lines) {
  if (!currentObserver()) return;
  for (const std::string& line : lines) {
    if (line.size() > kWordFieldWidth) currentObserver()({line, storedWordOf(line)});
  }
}

}  // namespace coword
