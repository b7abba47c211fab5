#include "export/export_file.h"

#include "base/failure.h"
#include "table/store_failures.h"

namespace coword {
namespace {

// The print file's codes: these files are written where the report files are.
constexpr int kCreateCode = 2014;
constexpr int kWriteCode = 2015;

}  // namespace

ExportFile::ExportFile(std::string path) : path_(std::move(path)) {
  FileTrouble trouble{path_, 0, 0};
  for (;;) {
    std::unique_ptr<File> file = disk().open(path_, OpenMode::CreateWrite, trouble.errnoValue);
    if (file) {
      writer_ = std::make_unique<SequentialWriter>(std::move(file));
      return;
    }
    if (raiseCreateError(trouble, "TERM", kCreateCode).decision != Decision::Retry) return;
    ++trouble.tries;
  }
}

ExportFile::~ExportFile() {
  // A destructor must not raise: an unfinished file (the run stopped while it
  // was written) is only closed.
  writer_.reset();
}

void ExportFile::write(std::string_view bytes) {
  if (writer_) writer_->write(bytes.data(), bytes.size());
}

void ExportFile::finish() {
  if (!writer_) return;
  const int error = writer_->flush();
  writer_.reset();
  if (error == 0) return;
  disk().remove(path_);
  Failure failure = makeFailure(kWriteError, "TERM", kWriteCode);
  failure.fileName = path_;
  setSystemError(failure, error);
  failure.canDefault = true;
  raiseFailureOrStop(failure);
}

void writeExportFile(const std::string& path, std::string_view text) {
  ExportFile file(path);
  file.write(text);
  file.finish();
}

}  // namespace coword
