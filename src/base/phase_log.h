// What the run tells about its phases besides the screens: for a user watching
// a scripted run, which phase is running and which document it is at; for a
// benchmark, the wall time of every phase.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace coword {

// The document loops of the preparation phases report each document here.
void reportDocumentProgress(std::int64_t document, std::int64_t lastDocument);

class PhaseLog {
 public:
  // `progress`: a line per phase and a running document count go to `fd`.
  PhaseLog(bool progress, int fd);
  ~PhaseLog();
  PhaseLog(const PhaseLog&) = delete;
  PhaseLog& operator=(const PhaseLog&) = delete;

  // A phase starts (the previous one ends).
  void begin(std::string_view phase);
  // The current phase ends.
  void end();
  // "timing document conversion: 0.012 s" per phase, then the total.
  std::string timings() const;
  // The phase is at this document (see reportDocumentProgress).
  void document(std::int64_t document, std::int64_t lastDocument);

 private:
  using Clock = std::chrono::steady_clock;
  void show(const std::string& text);

  bool progress_;
  int fd_;
  std::string current_;
  Clock::time_point started_;
  Clock::time_point lastShown_;
  bool documentLineOpen_ = false;
  std::vector<std::pair<std::string, double>> seconds_;
};

}  // namespace coword
