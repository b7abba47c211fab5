#include "export/label_file.h"

#include "base/console.h"
#include "base/disk.h"
#include "base/report_channel.h"
#include "table/work_areas.h"

namespace coword {

void writeLabelFile(const std::string& fileName) {
  WorkAreas& db = workAreas();
  ReportChannel& channel = reportChannel();
  Console& out = console();

  db.closeAllAreas();
  db.openTable("words");
  disk().remove(fileName);
  // A syntax reader takes a trailing 0x1A for a bad character, so the label
  // file ends with its last line.
  channel.openAlternateFile(fileName, EndMark::Omit);
  channel.setAlternate(true);
  out.writeLine("Variable labels ");
  db.forEachRecord([&] {
    out.writeLine(db.getField("VARNAME").text() + "'" + db.getField("WORD").text() + "'/");
  });
  out.writeLine(".");
  channel.closeAlternateFile();
  channel.setAlternate(false);
  channel.setConsoleEcho(true);
}

}  // namespace coword
