#include "driver/word_file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "corpus/case_insensitive_name.h"

namespace coword {
namespace {

// The error that opening the file for reading meets, 0 for none. Opened
// without waiting, so that a FIFO without a writer does not hold the check.
int readError(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return errno;
  if (S_ISDIR(status.st_mode)) return EISDIR;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

}  // namespace

std::optional<Failure> wordFileProblem(const std::string& wordFile) {
  const int error = readError(existingFileName(wordFile));
  if (error == 0) return std::nullopt;
  Failure failure = makeFailure(kOpenError, "SDF", 1001);
  failure.fileName = wordFile;
  setSystemError(failure, error);
  return failure;
}

}  // namespace coword
