// A disk that refuses to create files, or whose files fail every write, for
// tests of what the exports do when the file system lets them down.
#pragma once

#include <cerrno>
#include <memory>
#include <string>

#include "table/disk.h"

namespace coword::testing {

class FaultyDisk : public PosixDisk {
 public:
  enum class Fault { CreateFails, WritesFail };
  explicit FaultyDisk(Fault fault) : fault_(fault), previous_(installDisk(this)) {}
  ~FaultyDisk() override { installDisk(previous_); }

  std::unique_ptr<File> open(const std::string& path, OpenMode mode, int& error) override {
    if (fault_ == Fault::CreateFails && mode != OpenMode::Read) {
      error = EACCES;
      return nullptr;
    }
    std::unique_ptr<File> file = PosixDisk::open(path, mode, error);
    if (!file || fault_ != Fault::WritesFail) return file;
    return std::make_unique<FullFile>(std::move(file));
  }

 private:
  // Every write reports a full disk.
  class FullFile : public File {
   public:
    explicit FullFile(std::unique_ptr<File> file) : file_(std::move(file)) {}
    std::int64_t readAt(std::uint64_t offset, void* data, std::size_t size) override {
      return file_->readAt(offset, data, size);
    }
    std::int64_t writeAt(std::uint64_t, const void*, std::size_t) override { return -ENOSPC; }
    std::int64_t size() override { return file_->size(); }
    int truncate(std::uint64_t size) override { return file_->truncate(size); }

   private:
    std::unique_ptr<File> file_;
  };

  Fault fault_;
  Disk* previous_;
};

}  // namespace coword::testing
