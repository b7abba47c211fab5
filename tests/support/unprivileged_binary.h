// The program as an unprivileged user can start it. The build may sit below a
// folder that only its owner may enter (a checkout made with mktemp -d), so a
// run as "nobody" starts a copy kept in a folder of its own that everyone may
// enter. Call it before switching users; the copy is removed at exit.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace coword::testing {

inline const std::string& unprivilegedBinary() {
  namespace fs = std::filesystem;
  static const std::string path = [] {
    std::string folder = (fs::temp_directory_path() / "coword-binary-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return std::string(COWORD_BINARY);
    static const std::string made = folder;
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(made, ignored);
    });
    const fs::perms everyoneRuns = fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec;
    const std::string copy = folder + "/coword";
    fs::permissions(folder, everyoneRuns);
    fs::copy_file(COWORD_BINARY, copy);
    fs::permissions(copy, everyoneRuns);
    return copy;
  }();
  return path;
}

}  // namespace coword::testing
