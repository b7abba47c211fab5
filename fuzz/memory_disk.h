// A disk held in memory, so that the fuzz targets never touch the file system
// and each input starts from the same empty disk.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/disk.h"
#include "base/run_services.h"

namespace coword::fuzzing {

// Keeps each file as a shared byte string under its path in an ordered map, and the constructor
// makes this object the run's disk. open hands out a MemoryFile that shares the stored string, so
// writes through any open file show at once in bytes() and in later opens. rename moves the shared
// string to the new key, so files opened before it still see their bytes.
class MemoryDisk : public Disk {
 public:
  MemoryDisk() : services_([this](RunServices& services) { services.disk = this; }) {}
  MemoryDisk(const MemoryDisk&) = delete;
  MemoryDisk& operator=(const MemoryDisk&) = delete;

  void put(const std::string& path, std::string bytes) {
    files_[path] = std::make_shared<std::string>(std::move(bytes));
  }
  // The bytes of a file, or null when there is none.
  const std::string* bytes(const std::string& path) const {
    auto found = files_.find(path);
    return found == files_.end() ? nullptr : found->second.get();
  }

  std::unique_ptr<File> open(const std::string& path, OpenMode mode, int& error) override {
    auto found = files_.find(path);
    // Both create modes act alike here: an existing file is emptied, not refused.
    if (mode == OpenMode::CreateExclusive || mode == OpenMode::CreateWrite) {
      if (found == files_.end()) {
        found = files_.emplace(path, std::make_shared<std::string>()).first;
      }
      // Clearing the shared string in place, rather than swapping in a new one, also empties it
      // for files already open on this path.
      found->second->clear();
    } else if (found == files_.end()) {
      error = ENOENT;
      return nullptr;
    }
    error = 0;
    return std::make_unique<MemoryFile>(found->second);
  }
  // A removed file's bytes live on for any file still open on it, through the shared pointer.
  int remove(const std::string& path) override { return files_.erase(path) ? 0 : ENOENT; }
  int rename(const std::string& from, const std::string& to) override {
    auto found = files_.find(from);
    if (found == files_.end()) return ENOENT;
    std::shared_ptr<std::string> bytes = found->second;
    files_.erase(found);
    files_[to] = std::move(bytes);
    return 0;
  }
  bool exists(const std::string& path) override { return files_.count(path) > 0; }
  // The folder argument is not used: every file is listed, in sorted path order.
  std::vector<std::string> listDirectory(const std::string&) override {
    std::vector<std::string> names;
    for (const auto& file : files_) names.push_back(file.first);
    return names;
  }

 private:
  class MemoryFile : public File {
   public:
    explicit MemoryFile(std::shared_ptr<std::string> bytes) : bytes_(std::move(bytes)) {}
    std::int64_t readAt(std::uint64_t offset, void* data, std::size_t size) override {
      // Reads stop at the end: on a 10-byte file, offset 8 and size 5 copy 2 bytes and return 2.
      if (offset >= bytes_->size()) return 0;
      std::size_t count = std::min<std::size_t>(size, bytes_->size() - offset);
      std::memcpy(data, bytes_->data() + offset, count);
      return static_cast<std::int64_t>(count);
    }
    std::int64_t writeAt(std::uint64_t offset, const void* data, std::size_t size) override {
      // A write ending beyond the limit returns negative ENOSPC and changes nothing. A write that
      // starts past the end fills the gap with zero bytes.
      if (offset + size > kMaxFileSize) return -ENOSPC;
      if (bytes_->size() < offset + size) bytes_->resize(offset + size, '\0');
      std::memcpy(bytes_->data() + offset, data, size);
      return static_cast<std::int64_t>(size);
    }
    std::int64_t size() override { return static_cast<std::int64_t>(bytes_->size()); }
    int truncate(std::uint64_t size) override {
      // Unlike writeAt, this reports the error as a positive ENOSPC.
      if (size > kMaxFileSize) return ENOSPC;
      bytes_->resize(size, '\0');
      return 0;
    }

   private:
    // Far more than any input makes; a file that grows beyond it is a runaway.
    static constexpr std::uint64_t kMaxFileSize = std::uint64_t{1} << 28;
    std::shared_ptr<std::string> bytes_;
  };

  ScopedRunServices services_;  // installs this disk for its lifetime
  std::map<std::string, std::shared_ptr<std::string>> files_;
};

}  // namespace coword::fuzzing
