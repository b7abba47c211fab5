// The disk the tests and fuzz targets put in the program's place. Its files
// are the real file system's, or held in memory (for the fuzz targets, which
// must never touch the file system and start each input from the same empty
// disk). Over either it brings the faults a test asks for:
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
#include <optional>
#include <string>
#include <vector>

#include "base/disk.h"
#include "base/run_services.h"

namespace coword::testing {

class TestDisk : public Disk {
 public:
  enum class Files { Real, InMemory };

  explicit TestDisk(Files files = Files::Real);
  TestDisk(const TestDisk&) = delete;
  TestDisk& operator=(const TestDisk&) = delete;

  // A whole file made or read past the faults and the counts, as a test sets
  // up its disk and looks at it afterwards; no bytes when there is no file.
  void put(const std::string& path, const std::string& bytes);
  std::optional<std::string> bytes(const std::string& path);

  // The next `times` opens of this path fail with the error (-1: every one,
  // until cleared).
  void failOpen(const std::string& path, int error, int times = -1);
  // Every open for writing, remove and rename, of any path, fails with the
  // error until cleared.
  void failWritableOpens(int error) { writableOpenError_ = error; }
  void clearOpenFaults();
  // How many opens of this path were attempted, failed ones included.
  int opensOf(const std::string& path) const;
  // Every path an open was attempted on, in name order.
  std::vector<std::string> openedPaths() const;

  // After `goodWrites` more writes, every write fails with `error` (short:
  // writes half its bytes and reports that count) until healed.
  void failWritesAfter(int goodWrites, int error = ENOSPC, bool shortWrite = false);
  // After `goodWrites` more writes, the disk is full (see fillUp).
  void fillUpAfter(int goodWrites, bool shortWrite = false);
  // Writes past a file's end fail with ENOSPC; with `shortWrite` the part
  // that lies inside the file is written and its length reported.
  void fillUp(bool shortWrite = false);
  // Every write goes through again.
  void heal();
  // Writes attempted through this disk, failed ones included.
  int writes() const { return writes_; }

  std::unique_ptr<File> open(const std::string& path, OpenMode mode, int& error) override;
  int remove(const std::string& path) override;
  int rename(const std::string& from, const std::string& to) override;
  bool exists(const std::string& path) override { return files_->exists(path); }
  int makeDirectory(const std::string& path) override;
  int removeDirectory(const std::string& path) override;
  int hardLink(const std::string& existing, const std::string& added) override;
  std::vector<std::string> listDirectory(const std::string& directory,
                                         const NameFilter& keep) override {
    return files_->listDirectory(directory, keep);
  }

 private:
  class FaultyFile;
  struct OpenFault {
    int error = 0;
    int times = -1;
  };

  // The result of one write of `size` bytes at `offset` under the faults set.
  std::int64_t write(File& file, std::uint64_t offset, const void* data, std::size_t size);
  std::int64_t writeOnFullDisk(File& file, std::uint64_t offset, const void* data, std::size_t size);

  std::unique_ptr<Disk> files_;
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
