// The program as an unprivileged user can start it. The build may sit below a
// folder that only its owner may enter (a checkout made with mktemp -d), so a
// run as "nobody" starts a copy kept in a folder of its own that everyone may
// enter. Call it before switching users; the copy is removed at exit.
#pragma once

#include <filesystem>
#include <string>

#include "support/scratch_directory.h"

namespace coword::testing {

inline const std::string& unprivilegedBinary() {
  namespace fs = std::filesystem;
  static const ScratchDirectory folder(fs::temp_directory_path(), ScratchDirectory::Entered::No);
  static const std::string path = [] {
    const fs::perms everyoneRuns = fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec;
    const fs::path copy = folder.path() / "coword";
    fs::permissions(folder.path(), everyoneRuns);
    fs::copy_file(COWORD_BINARY, copy);
    fs::permissions(copy, everyoneRuns);
    return copy.string();
  }();
  return path;
}

}  // namespace coword::testing
