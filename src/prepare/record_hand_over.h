// Where the readers of every format put what they read: each record made
// tidy (texts on one line and trimmed, a four-digit year), numbered in its
// file and handed to the caller; each problem noted with its place.
#pragma once

#include <cstdint>
#include <string>

#include "prepare/export_reading.h"

namespace coword {

class RecordHandOver {
 public:
  RecordHandOver(ExportFormat format, const RecordTaker& take, ExportReading& reading)
      : format_(format), take_(take), reading_(reading) {}

  // The record that starts at `line`.
  void handOn(ExportRecord&& record, std::int64_t line);
  // A problem at a line, in the record that would have come next.
  void problem(std::int64_t line, std::string reason);

  std::int64_t handedOn() const { return reading_.records; }

 private:
  ExportFormat format_;
  const RecordTaker& take_;
  ExportReading& reading_;
};

}  // namespace coword
