// A disk that passes everything to the real file system, except the faults a
// test asks for:
// - opens of one path that fail with an error (always, or a number of times);
// - a disk that refuses every change: opens for writing, removes and renames
//   of any path fail (a read-only file system);
// - writes that fail or come up short once a number of writes has gone through;
// - a full disk, on which a file cannot grow but can be written where it
//   already has bytes.
// It installs itself for its lifetime and counts opens and writes.
#pragma once

#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/disk.h"
#include "base/run_services.h"

namespace coword::testing {

class FaultDisk : public Disk {
 public:
  FaultDisk() : services_([this](RunServices& services) { services.disk = this; }) {}
  FaultDisk(const FaultDisk&) = delete;
  FaultDisk& operator=(const FaultDisk&) = delete;

  // The next `times` opens of this path fail with the error (-1: every one,
  // until cleared).
  void failOpen(const std::string& path, int error, int times = -1) {
    failingOpens_[path] = {error, times};
  }
  // Every open for writing, remove and rename, of any path, fails with the
  // error until cleared.
  void failWritableOpens(int error) { writableOpenError_ = error; }
  void clearOpenFaults() {
    failingOpens_.clear();
    writableOpenError_ = 0;
  }
  // How many opens of this path were attempted, failed ones included.
  int opensOf(const std::string& path) const {
    auto found = opens_.find(path);
    return found == opens_.end() ? 0 : found->second;
  }
  // Every path an open was attempted on, in name order.
  std::vector<std::string> openedPaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, count] : opens_) paths.push_back(path);
    return paths;
  }

  // After `goodWrites` more writes, every write fails with `error` (short:
  // writes half its bytes and reports that count) until healed.
  void failWritesAfter(int goodWrites, int error = ENOSPC, bool shortWrite = false) {
    writesLeft_ = goodWrites;
    writeError_ = error;
    shortWrite_ = shortWrite;
  }
  // After `goodWrites` more writes, the disk is full (see fillUp).
  void fillUpAfter(int goodWrites, bool shortWrite = false) {
    writesLeft_ = goodWrites;
    fillsUp_ = true;
    shortWrite_ = shortWrite;
  }
  void heal() {
    writesLeft_ = -1;
    full_ = false;
    fillsUp_ = false;
  }
  // Writes past a file's end fail with ENOSPC; with `shortWrite` the part
  // that lies inside the file is written and its length reported.
  void fillUp(bool shortWrite = false) {
    full_ = true;
    shortWrite_ = shortWrite;
  }
  // Writes attempted through this disk, failed ones included.
  int writes() const { return writes_; }

  std::unique_ptr<File> open(const std::string& path, OpenMode mode, int& error) override {
    ++opens_[path];
    if (auto fault = failingOpens_.find(path);
        fault != failingOpens_.end() && fault->second.times != 0) {
      if (fault->second.times > 0) --fault->second.times;
      error = fault->second.error;
      return nullptr;
    }
    if (writableOpenError_ != 0 && mode != OpenMode::Read) {
      error = writableOpenError_;
      return nullptr;
    }
    std::unique_ptr<File> file = real_.open(path, mode, error);
    if (!file) return nullptr;
    return std::make_unique<FaultFile>(std::move(file), *this);
  }
  int remove(const std::string& path) override {
    return writableOpenError_ != 0 ? writableOpenError_ : real_.remove(path);
  }
  int rename(const std::string& from, const std::string& to) override {
    return writableOpenError_ != 0 ? writableOpenError_ : real_.rename(from, to);
  }
  bool exists(const std::string& path) override { return real_.exists(path); }
  std::vector<std::string> listDirectory(const std::string& directory) override {
    return real_.listDirectory(directory);
  }

 private:
  class FaultFile : public File {
   public:
    FaultFile(std::unique_ptr<File> file, FaultDisk& disk) : file_(std::move(file)), disk_(disk) {}
    std::int64_t readAt(std::uint64_t offset, void* data, std::size_t size) override {
      return file_->readAt(offset, data, size);
    }
    std::int64_t writeAt(std::uint64_t offset, const void* data, std::size_t size) override {
      ++disk_.writes_;
      if (disk_.fillsUp_ && disk_.writesLeft_ == 0) {
        disk_.full_ = true;
        disk_.fillsUp_ = false;
        disk_.writesLeft_ = -1;
      }
      if (disk_.full_) return writeOnFullDisk(offset, data, size);
      if (disk_.writesLeft_ < 0) return file_->writeAt(offset, data, size);
      if (disk_.writesLeft_ > 0) {
        --disk_.writesLeft_;
        return file_->writeAt(offset, data, size);
      }
      if (disk_.shortWrite_ && size > 1) return file_->writeAt(offset, data, size / 2);
      return -disk_.writeError_;
    }
    std::int64_t size() override { return file_->size(); }
    int truncate(std::uint64_t size) override { return file_->truncate(size); }

   private:
    std::int64_t writeOnFullDisk(std::uint64_t offset, const void* data, std::size_t size) {
      const std::uint64_t end = static_cast<std::uint64_t>(file_->size());
      if (offset + size <= end) return file_->writeAt(offset, data, size);
      if (!disk_.shortWrite_ || offset >= end) return -ENOSPC;
      return file_->writeAt(offset, data, static_cast<std::size_t>(end - offset));
    }

    std::unique_ptr<File> file_;
    FaultDisk& disk_;
  };

  struct OpenFault {
    int error = 0;
    int times = -1;
  };

  PosixDisk real_;
  ScopedRunServices services_;  // installs this disk for its lifetime
  std::map<std::string, OpenFault> failingOpens_;
  std::map<std::string, int> opens_;
  int writableOpenError_ = 0;
  int writesLeft_ = -1;
  int writeError_ = ENOSPC;
  bool shortWrite_ = false;
  bool full_ = false;
  bool fillsUp_ = false;  // full_ once writesLeft_ runs out
  int writes_ = 0;
};

}  // namespace coword::testing
