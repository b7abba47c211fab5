#include "base/disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "base/run_services.h"

namespace coword {
namespace {

class PosixFile : public File {
 public:
  // `inputSize`: the size of an input, a file the run only reads, as it was
  // opened; a read reaches no further, and one that reaches it has reached
  // the end without asking again.
  explicit PosixFile(int fd, std::optional<std::uint64_t> inputSize = std::nullopt)
      : fd_(fd), inputSize_(inputSize) {}
  ~PosixFile() override { ::close(fd_); }

  std::int64_t readAt(std::uint64_t offset, void* data, std::size_t size) override {
    // An input ends where it ended when opened: what another writer appends
    // since (a live log) is not read, so that reading it ends.
    if (inputSize_) {
      const std::uint64_t left = *inputSize_ - std::min(offset, *inputSize_);
      size = static_cast<std::size_t>(std::min<std::uint64_t>(size, left));
    }
    std::size_t done = 0;
    while (done < size) {
      ssize_t n = ::pread(fd_, static_cast<char*>(data) + done, size - done,
                          static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return -errno;
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
  }

  std::int64_t writeAt(std::uint64_t offset, const void* data, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      ssize_t n = ::pwrite(fd_, static_cast<const char*>(data) + done, size - done,
                           static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      // The reason, even when part of the bytes went in: a file at the size
      // limit takes what fits and then refuses (EFBIG), a full disk likewise.
      if (n < 0) return -errno;
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(done);
  }

  std::int64_t size() override {
    struct stat status;
    if (::fstat(fd_, &status) != 0) return -errno;
    return static_cast<std::int64_t>(status.st_size);
  }

  int truncate(std::uint64_t size) override {
    return ::ftruncate(fd_, static_cast<off_t>(size)) == 0 ? 0 : errno;
  }

 private:
  int fd_;
  std::optional<std::uint64_t> inputSize_;
};

int openFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::Read: return O_RDONLY;
    case OpenMode::ReadWriteExclusive: return O_RDWR;
    case OpenMode::CreateExclusive: return O_RDWR | O_CREAT;
    case OpenMode::CreateWrite: return O_WRONLY | O_CREAT;
  }
  return O_RDONLY;
}

bool isExclusive(OpenMode mode) {
  return mode == OpenMode::ReadWriteExclusive || mode == OpenMode::CreateExclusive;
}

bool creates(OpenMode mode) {
  return mode == OpenMode::CreateExclusive || mode == OpenMode::CreateWrite;
}

// Opens without waiting for a writer (a FIFO) and without taking a terminal
// as the controlling one: whatever stands under a name opens at once, and the
// type check after the open decides.
int safeOpen(const std::string& path, int flags) {
  for (;;) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

// Why what `fd` stands for is no file to read: 0 for a regular file, whose
// size is then given.
int notARegularFile(int fd, std::uint64_t& size) {
  struct stat status;
  if (::fstat(fd, &status) != 0) return errno;
  if (S_ISDIR(status.st_mode)) return EISDIR;
  if (!S_ISREG(status.st_mode)) return kNotRegularFile;
  size = static_cast<std::uint64_t>(status.st_size);
  return 0;
}

// An input: a regular file of any size, reached through links as the user
// named it. A device that never ends, a FIFO or a directory is refused.
int openInput(const std::string& path, int& error, std::uint64_t& size) {
  const int fd = safeOpen(path, O_RDONLY);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  if ((error = notARegularFile(fd, size)) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A file the run makes replaces its name: whatever stands there that is not
// a regular file of this name alone (a symbolic link, a file with other hard
// links, a FIFO, a device) is removed and a new file made, so that nothing
// outside the name is ever written. A directory is not removed: it is an
// error (EISDIR), as is a regular file the process may not write.
// `empty` tells whether the file opened holds no bytes yet.
int openForCreation(const std::string& path, int flags, int& error, bool& empty) {
  const int existing = safeOpen(path, flags | O_NOFOLLOW);
  if (existing >= 0) {
    struct stat status;
    if (::fstat(existing, &status) != 0) {
      error = errno;
      ::close(existing);
      return -1;
    }
    empty = status.st_size == 0;
    if (S_ISREG(status.st_mode) && status.st_nlink <= 1) return existing;
    ::close(existing);
  } else if (errno != ELOOP && errno != ENXIO) {
    // ELOOP: a symbolic link; ENXIO: a FIFO without a reader.
    error = errno;
    return -1;
  }
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    error = errno;
    return -1;
  }
  const int fresh = safeOpen(path, flags | O_EXCL | O_NOFOLLOW);
  if (fresh < 0) error = errno;
  empty = true;
  return fresh;
}

PosixDisk& realDisk() {
  static PosixDisk instance;
  return instance;
}

}  // namespace

std::string systemReason(int errorValue) {
  if (errorValue == kNotRegularFile) return "Not a regular file";
  return std::strerror(errorValue);
}

Disk& disk() {
  Disk* installed = runServices().disk;
  return installed ? *installed : realDisk();
}

std::unique_ptr<File> PosixDisk::open(const std::string& path, OpenMode mode, int& error) {
  error = 0;
  bool empty = false;
  std::uint64_t inputSize = 0;
  const int fd = mode == OpenMode::Read  ? openInput(path, error, inputSize)
                 : creates(mode)         ? openForCreation(path, openFlags(mode), error, empty)
                                         : safeOpen(path, openFlags(mode) | O_NOFOLLOW);
  if (fd < 0) {
    if (error == 0) error = errno;
    return nullptr;
  }
  // Lock before truncating, so that a file another process holds is left intact.
  if (isExclusive(mode) && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error = errno;
    ::close(fd);
    return nullptr;
  }
  // An empty file is not cut: on some file systems cutting a file to zero
  // makes its close wait for the data written since to reach the disk. Its
  // size was taken as it was opened.
  if (creates(mode) && !empty && ::ftruncate(fd, 0) != 0) {
    error = errno;
    ::close(fd);
    return nullptr;
  }
  error = 0;
  if (mode == OpenMode::Read) return std::make_unique<PosixFile>(fd, inputSize);
  return std::make_unique<PosixFile>(fd);
}

int PosixDisk::remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

int PosixDisk::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool PosixDisk::exists(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0;
}

int writeWholeFile(const std::string& path, std::string_view bytes) {
  int error = 0;
  std::unique_ptr<File> file = disk().open(path, OpenMode::CreateWrite, error);
  if (!file) return error;
  SequentialWriter writer(std::move(file));
  writer.write(bytes.data(), bytes.size());
  return writer.flush();
}

int readWholeFile(const std::string& path, std::string& bytes) {
  int error = 0;
  std::unique_ptr<File> file = disk().open(path, OpenMode::Read, error);
  if (!file) return error;
  bytes.clear();
  const std::int64_t size = file->size();
  if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
  SequentialReader reader(std::move(file));
  char block[1 << 16];
  std::int64_t count;
  while ((count = reader.read(block, sizeof block)) > 0) {
    bytes.append(block, static_cast<std::size_t>(count));
  }
  return count < 0 ? static_cast<int>(-count) : 0;
}

int PosixDisk::makeDirectory(const std::string& path) {
  return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
}

int PosixDisk::removeDirectory(const std::string& path) {
  return ::rmdir(path.c_str()) == 0 ? 0 : errno;
}

int PosixDisk::hardLink(const std::string& existing, const std::string& added) {
  return ::link(existing.c_str(), added.c_str()) == 0 ? 0 : errno;
}

std::vector<std::string> PosixDisk::listDirectory(const std::string& directory,
                                                  const NameFilter& keep) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != ".." && keep(name)) names.emplace_back(name);
  }
  ::closedir(dir);
  return names;
}

SequentialWriter::SequentialWriter(std::unique_ptr<File> file, std::size_t bufferSize)
    : file_(std::move(file)), capacity_(bufferSize) {
  buffer_.reserve(capacity_);
}

SequentialWriter::~SequentialWriter() { flush(); }

void SequentialWriter::write(const void* data, std::size_t size) {
  if (error_ != 0 || !file_) return;
  const char* bytes = static_cast<const char*>(data);
  if (buffer_.size() + size > capacity_) {
    flush();
    if (size >= capacity_) {
      std::int64_t n = file_->writeAt(offset_, bytes, size);
      if (n < 0) {
        error_ = static_cast<int>(-n);
      } else {
        offset_ += static_cast<std::uint64_t>(n);
        if (static_cast<std::size_t>(n) < size) error_ = ENOSPC;
      }
      return;
    }
  }
  buffer_.insert(buffer_.end(), bytes, bytes + size);
}

int SequentialWriter::flush() {
  if (error_ != 0 || !file_ || buffer_.empty()) {
    buffer_.clear();
    return error_;
  }
  std::int64_t n = file_->writeAt(offset_, buffer_.data(), buffer_.size());
  if (n < 0) {
    error_ = static_cast<int>(-n);
  } else {
    offset_ += static_cast<std::uint64_t>(n);
    if (static_cast<std::size_t>(n) < buffer_.size()) error_ = ENOSPC;
  }
  buffer_.clear();
  return error_;
}

std::int64_t SequentialReader::read(void* data, std::size_t size) {
  if (!file_) return 0;
  std::int64_t n = file_->readAt(offset_, data, size);
  if (n > 0) offset_ += static_cast<std::uint64_t>(n);
  return n;
}

}  // namespace coword
