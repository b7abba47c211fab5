/*
 * Implements the test disk: an in-memory file store, plus a layer of injected faults over either
 * that store or the POSIX disk. TestDisk::open counts every attempt and applies the per-path and
 * read-only faults. It then wraps the file it got in a FaultyFile, whose writes come back to
 * TestDisk::write. There the write counter and writesLeft_, full_, fillsUp_ and shortWrite_ decide
 * each result. Reads, sizes and truncations pass straight through. put and bytes use files_
 * directly, so a test's setup and inspection neither count nor meet faults.
 */
#include "support/test_disk.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace coword::testing {
namespace {

// Files held in memory by path; a file's bytes outlive its removal for the
// handles still open on it, as on the real file system.
class MemoryFiles : public Disk {
 public:
  std::unique_ptr<File> open(const std::string& path, OpenMode mode, int& error) override {
    auto found = files_.find(path);
    // Both create modes empty the shared bytes in place, so handles still open on the path see the
    // file emptied too.
    if (mode == OpenMode::CreateExclusive || mode == OpenMode::CreateWrite) {
      if (found == files_.end()) found = files_.emplace(path, std::make_shared<std::string>()).first;
      found->second->clear();
    } else if (found == files_.end()) {
      error = ENOENT;
      return nullptr;
    }
    error = 0;
    return std::make_unique<MemoryFile>(found->second);
  }
  // Only the name goes; open MemoryFiles hold the shared string and keep reading and writing it.
  int remove(const std::string& path) override { return files_.erase(path) ? 0 : ENOENT; }
  int rename(const std::string& from, const std::string& to) override {
    auto found = files_.find(from);
    if (found == files_.end()) return ENOENT;
    std::shared_ptr<std::string> bytes = found->second;
    files_.erase(found);
    // Any file already named `to` is replaced, and handles open on `from` follow the bytes to the
    // new name.
    files_[to] = std::move(bytes);
    return 0;
  }
  bool exists(const std::string& path) override { return files_.count(path) > 0; }
  // A path names a file alone: folders are only the start of file names here.
  int makeDirectory(const std::string&) override { return 0; }
  int removeDirectory(const std::string&) override { return 0; }
  // Both names hold the same bytes, as a hard link's do.
  int hardLink(const std::string& existing, const std::string& added) override {
    const auto found = files_.find(existing);
    if (found == files_.end()) return ENOENT;
    if (files_.count(added) > 0) return EEXIST;
    files_[added] = found->second;
    return 0;
  }
  // Every file, whatever the folder: the fuzz targets work in one.
  std::vector<std::string> listDirectory(const std::string&, const NameFilter& keep) override {
    std::vector<std::string> names;
    for (const auto& file : files_) {
      if (keep(file.first)) names.push_back(file.first);
    }
    return names;
  }

 private:
  class MemoryFile : public File {
   public:
    explicit MemoryFile(std::shared_ptr<std::string> bytes) : bytes_(std::move(bytes)) {}
    std::int64_t readAt(std::uint64_t offset, void* data, std::size_t size) override {
      // A read at or past the end returns 0 bytes, as at end of file.
      if (offset >= bytes_->size()) return 0;
      std::size_t count = std::min<std::size_t>(size, bytes_->size() - offset);
      std::memcpy(data, bytes_->data() + offset, count);
      return static_cast<std::int64_t>(count);
    }
    std::int64_t writeAt(std::uint64_t offset, const void* data, std::size_t size) override {
      // Growth beyond 1 << 28 bytes is refused with a negative errno, the form writeAt results
      // take. truncate below returns it positive.
      if (offset + size > kMaxFileSize) return -ENOSPC;
      // Writing past the end fills the gap with zero bytes first.
      if (bytes_->size() < offset + size) bytes_->resize(offset + size, '\0');
      std::memcpy(bytes_->data() + offset, data, size);
      return static_cast<std::int64_t>(size);
    }
    std::int64_t size() override { return static_cast<std::int64_t>(bytes_->size()); }
    int truncate(std::uint64_t size) override {
      if (size > kMaxFileSize) return ENOSPC;
      bytes_->resize(size, '\0');
      return 0;
    }

   private:
    // Far more than any input makes; a file that grows beyond it is a runaway.
    static constexpr std::uint64_t kMaxFileSize = std::uint64_t{1} << 28;
    std::shared_ptr<std::string> bytes_;
  };

  std::map<std::string, std::shared_ptr<std::string>> files_;
};

}  // namespace

// A file of the files underneath whose writes go through the disk's faults.
class TestDisk::FaultyFile : public File {
 public:
  FaultyFile(std::unique_ptr<File> file, TestDisk& disk) : file_(std::move(file)), disk_(disk) {}
  std::int64_t readAt(std::uint64_t offset, void* data, std::size_t size) override {
    return file_->readAt(offset, data, size);
  }
  std::int64_t writeAt(std::uint64_t offset, const void* data, std::size_t size) override {
    return disk_.write(*file_, offset, data, size);
  }
  std::int64_t size() override { return file_->size(); }
  int truncate(std::uint64_t size) override { return file_->truncate(size); }

 private:
  std::unique_ptr<File> file_;
  TestDisk& disk_;
};

// services_ is built after files_ because of declaration order, and its lambda installs this disk
// as the program's disk.
TestDisk::TestDisk(Files files)
    : files_(files == Files::InMemory ? std::unique_ptr<Disk>(std::make_unique<MemoryFiles>())
                                      : std::make_unique<PosixDisk>()),
      services_([this](RunServices& services) { services.disk = this; }) {}

void TestDisk::put(const std::string& path, const std::string& bytes) {
  int error = 0;
  std::unique_ptr<File> file = files_->open(path, OpenMode::CreateWrite, error);
  // A write that reports fewer bytes than given counts as failure, just like a missing file.
  if (!file || file->writeAt(0, bytes.data(), bytes.size()) != static_cast<std::int64_t>(bytes.size())) {
    throw std::runtime_error("cannot put " + path);
  }
}

std::optional<std::string> TestDisk::bytes(const std::string& path) {
  int error = 0;
  std::unique_ptr<File> file = files_->open(path, OpenMode::Read, error);
  if (!file) return std::nullopt;
  // A negative size is treated as empty. The string is cut to the count actually read.
  std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(file->size(), 0)), '\0');
  const std::int64_t read = file->readAt(0, bytes.data(), bytes.size());
  bytes.resize(static_cast<std::size_t>(std::max<std::int64_t>(read, 0)));
  return bytes;
}

void TestDisk::failOpen(const std::string& path, int error, int times) {
  // A new fault for a path replaces any earlier one for that path.
  failingOpens_[path] = {error, times};
}

void TestDisk::clearOpenFaults() {
  failingOpens_.clear();
  // The open counts in opens_ are kept; only the faults go.
  writableOpenError_ = 0;
}

int TestDisk::opensOf(const std::string& path) const {
  auto found = opens_.find(path);
  return found == opens_.end() ? 0 : found->second;
}

std::vector<std::string> TestDisk::openedPaths() const {
  std::vector<std::string> paths;
  // opens_ is a std::map, so the paths come out in name order.
  for (const auto& [path, count] : opens_) paths.push_back(path);
  return paths;
}

// writesLeft_ counts the writes still allowed; -1, as heal sets it, means no write fault.
void TestDisk::failWritesAfter(int goodWrites, int error, bool shortWrite) {
  writesLeft_ = goodWrites;
  writeError_ = error;
  shortWrite_ = shortWrite;
}

void TestDisk::fillUpAfter(int goodWrites, bool shortWrite) {
  writesLeft_ = goodWrites;
  fillsUp_ = true;
  shortWrite_ = shortWrite;
}

void TestDisk::fillUp(bool shortWrite) {
  full_ = true;
  shortWrite_ = shortWrite;
}

// writeError_ and shortWrite_ are left as set; they matter again only once a new fault starts.
void TestDisk::heal() {
  writesLeft_ = -1;
  full_ = false;
  fillsUp_ = false;
}

std::unique_ptr<File> TestDisk::open(const std::string& path, OpenMode mode, int& error) {
  // Counted before any fault, so failed opens show in opensOf.
  ++opens_[path];
  // A count of -1 never reaches 0 and fails every open. A positive count goes down to 0, after
  // which the entry stays but no longer applies.
  if (auto fault = failingOpens_.find(path); fault != failingOpens_.end() && fault->second.times != 0) {
    if (fault->second.times > 0) --fault->second.times;
    error = fault->second.error;
    return nullptr;
  }
  // Only Read opens get past the read-only fault.
  if (writableOpenError_ != 0 && mode != OpenMode::Read) {
    error = writableOpenError_;
    return nullptr;
  }
  std::unique_ptr<File> file = files_->open(path, mode, error);
  if (!file) return nullptr;
  // Wrapping routes this file's writes through TestDisk::write so the faults and counts apply.
  return std::make_unique<FaultyFile>(std::move(file), *this);
}

int TestDisk::remove(const std::string& path) {
  return writableOpenError_ != 0 ? writableOpenError_ : files_->remove(path);
}

int TestDisk::rename(const std::string& from, const std::string& to) {
  return writableOpenError_ != 0 ? writableOpenError_ : files_->rename(from, to);
}

int TestDisk::makeDirectory(const std::string& path) {
  return writableOpenError_ != 0 ? writableOpenError_ : files_->makeDirectory(path);
}

int TestDisk::removeDirectory(const std::string& path) {
  return writableOpenError_ != 0 ? writableOpenError_ : files_->removeDirectory(path);
}

int TestDisk::hardLink(const std::string& existing, const std::string& added) {
  return writableOpenError_ != 0 ? writableOpenError_ : files_->hardLink(existing, added);
}

std::int64_t TestDisk::write(File& file, std::uint64_t offset, const void* data, std::size_t size) {
  // Counted before any fault, so failed writes are included.
  ++writes_;
  // fillUpAfter(2): the first two writes bring writesLeft_ from 2 to 0, and the third switches the
  // disk to full for good.
  if (fillsUp_ && writesLeft_ == 0) {
    full_ = true;
    fillsUp_ = false;
    writesLeft_ = -1;
  }
  if (full_) return writeOnFullDisk(file, offset, data, size);
  if (writesLeft_ < 0) return file.writeAt(offset, data, size);
  if (writesLeft_ > 0) {
    --writesLeft_;
    return file.writeAt(offset, data, size);
  }
  // While writesLeft_ stays 0, every later write fails too. A short write of 10 bytes writes 5 and
  // returns 5. A 1-byte write fails outright with -writeError_.
  if (shortWrite_ && size > 1) return file.writeAt(offset, data, size / 2);
  return -writeError_;
}

std::int64_t TestDisk::writeOnFullDisk(File& file, std::uint64_t offset, const void* data,
                                       std::size_t size) {
  // With a 100-byte file, 20 bytes at offset 90 fail with -ENOSPC, or with shortWrite write 10 and
  // return 10. At offset 100 or beyond they fail either way.
  const std::uint64_t end = static_cast<std::uint64_t>(file.size());
  if (offset + size <= end) return file.writeAt(offset, data, size);
  if (!shortWrite_ || offset >= end) return -ENOSPC;
  return file.writeAt(offset, data, static_cast<std::size_t>(end - offset));
}

}  // namespace coword::testing
