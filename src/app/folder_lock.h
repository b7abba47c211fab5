// One run per working folder. The run works on fixed file names in its
// folder, so two runs there would overwrite each other's tables. A run holds an
// exclusive lock on the folder itself (no lock file of its own, which would be
// one more name in the folder) for as long as it lives; the lock goes with the
// process, however it ends.
#pragma once

#include <string>

namespace coword {

class FolderLock {
 public:
  // Tries to lock the current working folder without waiting.
  FolderLock();
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // False only when another process holds the folder. A folder that cannot be
  // opened or a file system without locks leaves the run unlocked but free to go.
  bool held() const { return !heldElsewhere_; }
  // The folder's absolute path, for the message.
  static std::string folderName();

 private:
  int fd_ = -1;
  bool heldElsewhere_ = false;
};

}  // namespace coword
