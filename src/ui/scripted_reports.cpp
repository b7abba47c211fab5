/*
 * Builds the text of a scripted run's error output; every line goes through scriptedMessage, so it
 * carries the program's prefix, shows control bytes visibly and ends in LF. failureInWords turns a
 * Failure into a phrase by its generic code, naming the file or else the operation, and appends
 * the system's reason. The quit, cancel and unrecoverable reports start with one such line and add
 * detail lines only when verbose.
 */
#include "ui/scripted_reports.h"

#include <cstring>

#include "base/comma_list.h"
#include "base/disk.h"
#include "base/key.h"
#include "base/visible_text.h"
#include "ui/run_reports.h"
#include "ui/unrecoverable.h"

namespace coword {
namespace {

std::string lowerFirst(std::string text) {
  // Only an ASCII capital changes, so "Memory allocation failed" reads "memory allocation failed"
  // after a colon.
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

// What stopped the run, as the report names it.
std::string cancelWords(int cancelKey) {
  switch (cancelKey) {
    case keys::kInterrupt: return "interrupted";
    case keys::kTerminate: return "terminated";
    case keys::kHangUp: return "hung up";
    default: return "cancelled";
  }
}

// The levels of a verbose report, one message each.
std::string callTrace(const std::vector<CallLevel>& levels) {
  std::string trace;
  for (const CallLevel& level : levels) {
    trace += scriptedMessage("  called from " + describeCallLevel(level));
  }
  return trace;
}

std::string subjectOf(const Failure& failure) {
  // Without a file name the operation is named instead.
  return failure.fileName.empty() ? failure.operation : failure.fileName;
}

}  // namespace

std::string scriptedMessage(const std::string& text) {
  return "coword: " + visibleText(text) + "\n";
}

std::string systemReason(const Failure& failure) {
  // Every failure with a DOS-style code also carries the error it came from
  // (setSystemError and the table failures set both), so the code is never
  // read back into an error.
  return failure.systemErrno != 0 ? systemReason(failure.systemErrno) : std::string();
}

std::string failureInWords(const Failure& failure) {
  const std::string subject = subjectOf(failure);
  std::string text;
  switch (failure.genericCode) {
    case kOpenError: text = "cannot open " + subject; break;
    case kCreateError: text = "cannot create " + subject; break;
    case kReadError: text = "cannot read " + subject; break;
    case kWriteError: text = "cannot write " + subject + " whole"; break;
    case kCorruption: text = subject + " is damaged (corruption detected)"; break;
    case kDataWidthError: text = "a value is too wide for the field " + subject; break;
    default:
      // Other codes use the failure's own description, or "failure" when it has none, and append
      // the subject only if there is one; description "Disk full" with file "a.tbl" gives "disk
      // full: a.tbl".
      text = lowerFirst(failure.description.empty() ? "failure" : failure.description);
      if (!subject.empty()) text += ": " + subject;
  }
  const std::string reason = systemReason(failure);
  return reason.empty() ? text : text + ": " + reason;
}

std::string scriptedQuitReport(const Failure& failure, const std::vector<CallLevel>& levels,
                               bool verbose) {
  std::string report = scriptedMessage(failureInWords(failure));
  if (!verbose) return report;
  // The verbose second line is the alert box's message, followed by its note after a space when
  // there is one.
  std::string message = failureMessage(failure);
  const std::string note = failureNote(failure);
  if (!note.empty()) message += " " + note;
  report += scriptedMessage(message);
  return report + callTrace(levels);
}

std::string scriptedCancelReport(int cancelKey, const std::vector<CallLevel>& levels,
                                 bool verbose) {
  std::string report = scriptedMessage(cancelWords(cancelKey));
  if (!verbose) return report;
  for (const CallLevel& level : levels) {
    report += scriptedMessage("  at " + describeCallLevel(level));
  }
  return report;
}

std::string scriptedUnrecoverableReport(int number, const std::vector<CallLevel>& levels,
                                        bool verbose) {
  std::string report = scriptedMessage("unrecoverable error " + std::to_string(number) + ": " +
                                       lowerFirst(unrecoverableText(number)));
  if (!verbose) return report;
  return report + callTrace(levels);
}

std::string incompleteFilesReport(const std::vector<std::string>& files) {
  // No open tables give no text at all, not even an empty message line.
  if (files.empty()) return {};
  return scriptedMessage("the run stopped with these tables open; they may be incomplete: " +
                         commaList(files));
}

}  // namespace coword
