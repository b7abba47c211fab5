/*
 * Takes a non-blocking exclusive flock on a descriptor of the working folder itself and keeps it
 * until the object closes that descriptor.
 */
#include "app/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace coword {

FolderLock::FolderLock() {
  fd_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  int locked = 0;
  do {
    locked = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  // Only EWOULDBLOCK means another holder; any other failure leaves heldElsewhere_ false.
  if (locked != 0) heldElsewhere_ = errno == EWOULDBLOCK;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::string FolderLock::folderName() {
  char path[PATH_MAX];
  // Falls back to "." when getcwd fails, for example on a path longer than PATH_MAX.
  return ::getcwd(path, sizeof path) != nullptr ? std::string(path) : std::string(".");
}

}  // namespace coword
