// A fresh, empty working directory for one test, since the program works on
// fixed file names in the current one: made under the system's temporary
// folder, entered on construction, left and removed on destruction. A test
// that runs the program elsewhere may keep it aside, not entered.
// ScratchDirectory is the object; ScratchDirectoryTest the same as a fixture.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/file_bytes.h"

namespace coword::testing {

class ScratchDirectory {
 public:
  enum class Entered { Yes, No };

  // Under `base`: the system's temporary folder unless a test wants another
  // (a memory-backed one for many short runs, say).
  explicit ScratchDirectory(const std::filesystem::path& base = std::filesystem::temp_directory_path(),
                            Entered entered = Entered::Yes) {
    std::string pattern = (base / "coword-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a scratch folder under " + base.string());
    }
    path_ = pattern;
    if (entered == Entered::Yes) {
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Every file of the directory by name, with its bytes.
  std::map<std::string, std::string> files() const { return folderFiles(path_); }

 private:
  std::filesystem::path previous_;  // empty when not entered
  std::filesystem::path path_;
};

class ScratchDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override { directory_.emplace(); }
  void TearDown() override { directory_.reset(); }

  const std::filesystem::path& directory() const { return directory_->path(); }

  static void writeFile(const std::string& name, const std::string& bytes) {
    writeFileBytes(name, bytes);
  }
  static std::string readFile(const std::string& name) { return fileBytes(name); }
  static bool fileExists(const std::string& name) { return std::filesystem::exists(name); }

 private:
  std::optional<ScratchDirectory> directory_;
};

}  // namespace coword::testing
