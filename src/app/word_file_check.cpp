#include "app/word_file_check.h"

#include "base/disk.h"
#include "corpus/case_insensitive_name.h"

namespace coword {

std::optional<Failure> wordFileProblem(const std::string& wordFile) {
  // Opened as the word list's import opens it: without waiting, and only a
  // regular file.
  int error = 0;
  if (disk().open(existingFileName(wordFile), OpenMode::Read, error)) return std::nullopt;
  Failure failure = makeFailure(kOpenError, "SDF", 1001);
  failure.fileName = wordFile;
  setSystemError(failure, error);
  return failure;
}

}  // namespace coword
