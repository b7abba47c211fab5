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

void reportCutWord(std::string_view line) {
  if (currentObserver() && line.size() > kWordFieldWidth) {
    currentObserver()({std::string(line), storedWordOf(line)});
  }
}

}  // namespace coword
