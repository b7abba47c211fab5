// A record being read from a format whose records span many lines: where it
// started, and the keywords the database added, which go after the author's
// own whatever the order of the fields in the file.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "prepare/record_hand_over.h"

namespace coword {

struct RecordInProgress {
  ExportRecord record;
  std::vector<std::string> addedKeywords;
  std::int64_t line = 0;
  bool open = false;

  void start(std::int64_t startLine) {
    *this = RecordInProgress();
    line = startLine;
    open = true;
  }

  void handOn(RecordHandOver& out) {
    for (std::string& keyword : addedKeywords) record.keywords.push_back(std::move(keyword));
    out.handOn(std::move(record), line);
    open = false;
  }
};

}  // namespace coword
