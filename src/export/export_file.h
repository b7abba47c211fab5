// A file that the network exports write front to back in one go: the GraphML
// files and the pictures.
//
// Creating it goes through the same failure as a report file ("Create error",
// retry or default). Unlike the report files, whose lost lines go unnoticed, a
// write that fails is raised as "Write error" when the file is finished, and
// the incomplete file is removed, so that no half document is left to be taken
// for a whole one.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/disk.h"

namespace coword {

class ExportFile {
 public:
  // Creates or truncates the file. After a Default it has no file, and what
  // is written is dropped.
  explicit ExportFile(std::string path);
  ~ExportFile();  // finishes, if finish() was not called
  ExportFile(const ExportFile&) = delete;
  ExportFile& operator=(const ExportFile&) = delete;

  bool isOpen() const { return writer_ != nullptr; }
  void write(std::string_view bytes);
  // Writes out what is buffered and closes the file; raises the write failure
  // when any write failed, and removes the file then.
  void finish();

 private:
  std::string path_;
  std::unique_ptr<SequentialWriter> writer_;
};

// A file whose whole text is at hand: created, written and finished as above.
void writeExportFile(const std::string& path, std::string_view text);

}  // namespace coword
