/*
 * Keeps the print file and the alternate file that line output is copied into, and the switches
 * that decide whether emit writes to each. Files are made through createReportFile, which asks the
 * failure handling again and again while creation fails. They are ended through finishReportFile,
 * which flushes, removes a file whose flush failed and, unless the run is over, raises a write
 * failure. One run-wide instance is reached through reportChannel.
 */
#include "base/report_channel.h"

#include "base/disk.h"
#include "base/failure.h"

namespace coword {
namespace {

// Creates a report file, asking the failure handling while it cannot be made.
std::unique_ptr<SequentialWriter> createReportFile(const std::string& name, int subsystemCode) {
  Failure failure = makeFailure(kCreateError, "TERM", subsystemCode);
  failure.fileName = name;
  failure.canRetry = true;
  failure.canDefault = true;
  // Retry opens the file again and counts the try; any other decision returns null, leaving the
  // slot empty, so emit drops that file's bytes.
  for (;;) {
    int error = 0;
    std::unique_ptr<File> file = disk().open(name, OpenMode::CreateWrite, error);
    if (file) return std::make_unique<SequentialWriter>(std::move(file));
    setSystemError(failure, error);
    if (raiseFailureOrStop(failure).decision != Decision::Retry) return nullptr;
    ++failure.tries;
  }
}

constexpr char kEndOfFile = 0x1A;
constexpr int kAlternateCreateCode = 2013;
constexpr int kPrintCreateCode = 2014;
constexpr int kPrintWriteCode = 2015;
constexpr int kAlternateWriteCode = 2016;

// Closes a report file. One that could not be written whole (a full disk) is
// removed, so that no reader takes what was cut short for the whole file, and
// the failure is named unless the run is over.
void finishReportFile(std::unique_ptr<SequentialWriter>& file, const std::string& name,
                      int writeCode, bool raise) {
  if (!file) return;
  const int error = file->flush();
  // The writer is released before a failed file is removed, so it is already closed when it is
  // deleted.
  file.reset();
  if (error == 0) return;
  disk().remove(name);
  if (!raise) return;
  Failure failure = makeFailure(kWriteError, "TERM", writeCode);
  failure.fileName = name;
  setSystemError(failure, error);
  failure.canDefault = true;
  raiseFailureOrStop(failure);
}

}  // namespace

ReportChannel& reportChannel() {
  static ReportChannel channel;
  return channel;
}

void ReportChannel::setPrinting(bool on) {
  printing_ = on;
  // A successful flush keeps the print file open for later printing; only a failed one goes on to
  // removal and the write failure.
  if (!on && printFile_ && printFile_->flush() != 0) {
    finishReportFile(printFile_, printName_, kPrintWriteCode, true);
  }
}

void ReportChannel::openPrintFile(const std::string& name) {
  // The old file is closed under its own name, with its own write check, before the name is
  // replaced.
  closePrintFile();
  printName_ = name;
  printFile_ = createReportFile(name, kPrintCreateCode);
}

void ReportChannel::closePrintFile() {
  finishReportFile(printFile_, printName_, kPrintWriteCode, true);
}

void ReportChannel::closeAlternate(bool raise) {
  // The end mark is written before the final flush, so it is covered by the same write check.
  if (alternateFile_ && alternateEndMark_ == EndMark::Write) alternateFile_->write(&kEndOfFile, 1);
  finishReportFile(alternateFile_, alternateName_, kAlternateWriteCode, raise);
}

void ReportChannel::openAlternateFile(const std::string& name, EndMark endMark) {
  closeAlternate(true);
  alternateEndMark_ = endMark;
  alternateName_ = name;
  if (!name.empty()) alternateFile_ = createReportFile(name, kAlternateCreateCode);
}

void ReportChannel::emit(std::string_view bytes) {
  if (alternate_ && alternateFile_) alternateFile_->write(bytes.data(), bytes.size());
  if (printing_ && printFile_) printFile_->write(bytes.data(), bytes.size());
}

void ReportChannel::endOfRun() {
  // At the end of the run failures are not raised; a file that failed is still removed.
  closeAlternate(false);
  finishReportFile(printFile_, printName_, kPrintWriteCode, false);
}

void ReportChannel::reset() {
  endOfRun();
  consoleEcho_ = true;
  printing_ = false;
  alternate_ = false;
}

}  // namespace coword
