/*
 * Records the wall time of each named phase and, when progress is on, writes phase lines and a
 * throttled document count to a file descriptor. Each constructed PhaseLog becomes the active log,
 * which lets reportDocumentProgress reach it without being handed a pointer. begin closes the
 * previous phase before opening the next, and end stores the elapsed seconds that timings later
 * lists and sums.
 */
#include "base/phase_log.h"

#include <cstdio>

#include "base/error_output.h"

namespace coword {
namespace {

// The pointer lives behind a function so that the free function reportDocumentProgress and every
// PhaseLog share one slot.
PhaseLog*& activeLog() {
  static PhaseLog* log = nullptr;
  return log;
}

// Document counts are shown at most this often.
constexpr auto kShowInterval = std::chrono::milliseconds(100);

std::string seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f s", value);
  return text;
}

}  // namespace

void reportDocumentProgress(std::int64_t document, std::int64_t lastDocument) {
  if (activeLog() != nullptr) activeLog()->document(document, lastDocument);
}

PhaseLog::PhaseLog(bool progress, int fd) : progress_(progress), fd_(fd) {
  activeLog() = this;
}

PhaseLog::~PhaseLog() {
  // Cleared only while it still points here, so a log made later that took the slot is not
  // dropped.
  if (activeLog() == this) activeLog() = nullptr;
}

void PhaseLog::begin(std::string_view phase) {
  end();
  current_ = phase;
  started_ = Clock::now();
  if (progress_) show("coword: " + current_ + "\n");
}

void PhaseLog::end() {
  if (current_.empty()) return;
  const std::chrono::duration<double> took = Clock::now() - started_;
  seconds_.emplace_back(current_, took.count());
  current_.clear();
  // The count line was rewritten with a carriage return and never ended, so it is finished here
  // before other output follows.
  if (documentLineOpen_) show("\n");
  documentLineOpen_ = false;
}

std::string PhaseLog::timings() const {
  std::string text;
  double total = 0;
  for (const auto& [phase, value] : seconds_) {
    text += "coword: timing " + phase + ": " + seconds(value) + "\n";
    total += value;
  }
  return text + "coword: timing total: " + seconds(total) + "\n";
}

void PhaseLog::document(std::int64_t document, std::int64_t lastDocument) {
  if (!progress_) return;
  const Clock::time_point now = Clock::now();
  // The last document always shows: for 10 of 10 it passes even 40 ms after the previous show,
  // while 5 of 10 at that moment is skipped.
  if (document != lastDocument && now - lastShown_ < kShowInterval) return;
  lastShown_ = now;
  // On the terminal only: the count is rewritten in place.
  show("\rcoword: document " + std::to_string(document) + " of " + std::to_string(lastDocument));
  documentLineOpen_ = true;
}

void PhaseLog::show(const std::string& text) {
  writeAll(fd_, text);
}

}  // namespace coword
