/*
 * Holds the one shared report channel and its two optional output files, print and alternate. emit
 * writes bytes to each file that is both open and switched on. Opening either file first drops the
 * one already there. reset closes both files and sets echo on, printing off and alternate off.
 */
#include "export/report_channel.h"

#include "driver/failure.h"

namespace coword {
namespace {

// Creates a report file, asking the failure handling while it cannot be made.
std::unique_ptr<SequentialWriter> createReportFile(const std::string& name, int subsystemCode) {
  Failure failure = makeFailure(kCreateError, "TERM", subsystemCode);
  failure.fileName = name;
  failure.canRetry = true;
  failure.canDefault = true;
  // Tries again while the failure handling answers Retry, counting the tries. Any other answer
  // returns null, and the channel then runs without that file.
  for (;;) {
    int error = 0;
    std::unique_ptr<File> file = disk().open(name, OpenMode::CreateWrite, error);
    if (file) return std::make_unique<SequentialWriter>(std::move(file));
    failure.systemCode = dosErrorCode(error);
    if (raiseFailureOrStop(failure).decision != Decision::Retry) return nullptr;
    ++failure.tries;
  }
}

constexpr char kEndOfFile = 0x1A;
constexpr int kAlternateCreateCode = 2013;
constexpr int kPrintCreateCode = 2014;

}  // namespace

ReportChannel& reportChannel() {
  // A function-local static, created on first use and shared by every caller.
  static ReportChannel channel;
  return channel;
}

void ReportChannel::openPrintFile(const std::string& name) {
  // The current print file is released before a new one is created, so only one is ever held.
  closePrintFile();
  printFile_ = createReportFile(name, kPrintCreateCode);
}

void ReportChannel::closePrintFile() { printFile_.reset(); }

void ReportChannel::openAlternateFile(const std::string& name, EndMark endMark) {
  if (alternateFile_) {
    // The old alternate file gets the end-of-file byte only if its own end mark was Write, and it
    // gets it before being closed.
    if (alternateEndMark_ == EndMark::Write) alternateFile_->write(&kEndOfFile, 1);
    alternateFile_.reset();
  }
  alternateEndMark_ = endMark;
  // An empty name only closes the old alternate file and records the new end mark.
  if (!name.empty()) alternateFile_ = createReportFile(name, kAlternateCreateCode);
}

void ReportChannel::emit(std::string_view bytes) {
  // When both flags are on and both files are open, each file gets the same bytes.
  if (alternate_ && alternateFile_) alternateFile_->write(bytes.data(), bytes.size());
  if (printing_ && printFile_) printFile_->write(bytes.data(), bytes.size());
}

void ReportChannel::endOfRun() {
  closeAlternateFile();
  closePrintFile();
}

void ReportChannel::reset() {
  endOfRun();
  consoleEcho_ = true;
  printing_ = false;
  alternate_ = false;
}

}  // namespace coword
