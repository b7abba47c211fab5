// The report file channel: line output (writeLine, writeText) redirected into a
// print file and an alternate file, while console echo decides whether it also
// reaches the screen.
//
// Bytes: a file gets exactly the bytes of the lines sent while its switch is on,
// with no translation: each writeLine sends CR LF (0x0D 0x0A) and then its text.
// Closing the print file appends nothing; closing the alternate file appends one
// end-of-file byte 0x1A unless it was opened with EndMark::Omit. Opening either
// file truncates an existing one.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/disk.h"
#include "base/end_mark.h"

namespace coword {

class ReportChannel {
 public:
  bool consoleEcho() const { return consoleEcho_; }
  void setConsoleEcho(bool on) { consoleEcho_ = on; }
  bool printing() const { return printing_; }
  // Switching printing off writes out what the print file holds; a file that
  // could not be written whole is removed and raises "Write error" (TERM/2015,
  // default allowed) naming it, rather than staying behind cut short.
  void setPrinting(bool on);
  bool alternate() const { return alternate_; }
  void setAlternate(bool on) { alternate_ = on; }

  // Closes an open print file, then creates this one. When it cannot be created
  // the "Create error" failure (TERM/2014) is raised; after Default the slot
  // stays without a file and printed lines are dropped.
  void openPrintFile(const std::string& name);
  // Closes an open alternate file (with its 0x1A unless it was opened with
  // EndMark::Omit), then creates this one; an empty name only closes. `endMark`
  // decides how the new file will end. Failure: "Create error" (TERM/2013),
  // and "Write error" (TERM/2016) for a closed file that could not be written
  // whole, which is removed.
  void openAlternateFile(const std::string& name, EndMark endMark = EndMark::Write);
  void closeAlternateFile() { openAlternateFile({}); }
  void closePrintFile();

  // Sends bytes of line output to every destination that is switched on.
  void emit(std::string_view bytes);

  // At the end of the run: the alternate file gets its 0x1A, both are closed.
  // Nothing is raised any more; a file that could not be written whole is
  // removed.
  void endOfRun();
  // Back to the state at the start of a run, closing files as at its end.
  void reset();

 private:
  bool consoleEcho_ = true;
  bool printing_ = false;
  bool alternate_ = false;
  void closeAlternate(bool raise);

  std::unique_ptr<SequentialWriter> printFile_;
  std::string printName_;
  std::unique_ptr<SequentialWriter> alternateFile_;
  std::string alternateName_;
  EndMark alternateEndMark_ = EndMark::Write;
};

// The run-wide channel.
ReportChannel& reportChannel();

}  // namespace coword
