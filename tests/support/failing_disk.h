// A disk that refuses to open one named file a given number of times (with a
// chosen errno) and otherwise passes everything to the real file system.
#pragma once

#include <cerrno>
#include <string>

#include "table/disk.h"

namespace coword::testing {

class FailingOpenDisk : public PosixDisk {
 public:
  FailingOpenDisk(std::string name, int failures, int error = EACCES)
      : name_(std::move(name)), failuresLeft_(failures), error_(error) {
    previous_ = installDisk(this);
  }
  ~FailingOpenDisk() override { installDisk(previous_); }

  std::unique_ptr<File> open(const std::string& path, OpenMode mode, int& error) override {
    ++opens_[path == name_];
    if (path == name_ && failuresLeft_ != 0) {
      if (failuresLeft_ > 0) --failuresLeft_;
      error = error_;
      return nullptr;
    }
    return PosixDisk::open(path, mode, error);
  }

  int opensOfName() const { return opens_[1]; }

 private:
  std::string name_;
  int failuresLeft_;  // -1: always
  int error_;
  int opens_[2] = {0, 0};
  Disk* previous_ = nullptr;
};

}  // namespace coword::testing
