/*
 * Reopens on /dev/null each of descriptors 0, 1 and 2 that is closed, which it detects by fcntl
 * failing with EBADF, and reports back only whether standard output was closed.
 */
#include "app/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace coword {
namespace {

bool isClosed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

void openOnDevNull(int fd) {
  const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  // open takes the lowest free number, so the result may already be fd itself.
  if (opened < 0 || opened == fd) return;
  ::dup2(opened, fd);
  ::close(opened);
}

}  // namespace

StandardDescriptors occupyClosedStandardDescriptors() {
  StandardDescriptors found;
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (!isClosed(fd)) continue;
    if (fd == STDOUT_FILENO) found.outputWasClosed = true;
    openOnDevNull(fd);
  }
  return found;
}

}  // namespace coword
