// All file access of the program goes through Disk, so that tests can put a
// disk of their own in its place: one that fails an open, writes short, or is
// full at the n-th write.
//
// Every call reports an error as a positive errno value (0 for success) and
// never throws or prints; the caller turns errors into failures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace coword {

class File {
 public:
  virtual ~File() = default;
  // Reads up to `size` bytes at `offset`; returns the count read (less at the
  // end of the file) or -errno.
  virtual std::int64_t readAt(std::uint64_t offset, void* data, std::size_t size) = 0;
  // Writes `size` bytes at `offset`; returns the count written or -errno (also
  // when part of the bytes went in before the error). A count below `size` is
  // a short write.
  virtual std::int64_t writeAt(std::uint64_t offset, const void* data, std::size_t size) = 0;
  // The file's size in bytes, or -errno.
  virtual std::int64_t size() = 0;
  // Cuts (or extends) the file to `size` bytes; 0 or errno.
  virtual int truncate(std::uint64_t size) = 0;
};

// The error of an input that is neither a regular file nor a directory (a
// FIFO, a device): above every errno value.
inline constexpr int kNotRegularFile = 0x10000;

// The reason for an error in words, as a message gives it after the file's
// name: "No such file or directory", "Is a directory", "Not a regular file".
std::string systemReason(int errorValue);

enum class OpenMode {
  Read,               // existing regular file, reading only (anything else: EISDIR
                      // or kNotRegularFile); never waits for a FIFO's writer
  ReadWriteExclusive, // existing file, reading and writing, no other process may hold it
  CreateExclusive,    // create or truncate, reading and writing, exclusive
  CreateWrite,        // create or truncate, writing (text files)
};
// The create modes replace a symbolic link, a file with other hard links, a
// FIFO or a device standing under the name by a new file of the name's own;
// nothing a link leads to is ever opened for writing. The read-write mode
// does not follow a symbolic link (ELOOP).

// Which names of a directory a listing takes.
using NameFilter = std::function<bool(std::string_view name)>;

class Disk {
 public:
  virtual ~Disk() = default;
  // Opens a file; on failure returns null and sets `error` to an errno value.
  // An exclusive open of a file that another process holds fails with EWOULDBLOCK.
  virtual std::unique_ptr<File> open(const std::string& path, OpenMode mode, int& error) = 0;
  // Deletes a file; 0 or errno (ENOENT when it did not exist).
  virtual int remove(const std::string& path) = 0;
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual bool exists(const std::string& path) = 0;
  // Makes a directory (permissions as the umask leaves them); 0 or errno
  // (EEXIST when the name is taken).
  virtual int makeDirectory(const std::string& path) = 0;
  // Removes an empty directory; 0 or errno.
  virtual int removeDirectory(const std::string& path) = 0;
  // Gives the file at `existing` the further name `added` (a hard link); 0 or
  // errno (EXDEV across file systems, EEXIST when the name is taken).
  virtual int hardLink(const std::string& existing, const std::string& added) = 0;
  // The names of the entries of a directory that `keep` accepts, in no
  // particular order. Only those are held: the working directory of a large
  // corpus has hundreds of thousands of names.
  virtual std::vector<std::string> listDirectory(const std::string& directory,
                                                 const NameFilter& keep) = 0;
};

// The disk of the run services: the real file system unless a test installed
// another.
Disk& disk();

// The real file system through POSIX calls.
class PosixDisk : public Disk {
 public:
  std::unique_ptr<File> open(const std::string& path, OpenMode mode, int& error) override;
  int remove(const std::string& path) override;
  int rename(const std::string& from, const std::string& to) override;
  bool exists(const std::string& path) override;
  int makeDirectory(const std::string& path) override;
  int removeDirectory(const std::string& path) override;
  int hardLink(const std::string& existing, const std::string& added) override;
  std::vector<std::string> listDirectory(const std::string& directory,
                                         const NameFilter& keep) override;
};

// Writes a file front to back through a buffer. Errors are kept, not thrown:
// the first one sticks and later writes do nothing.
class SequentialWriter {
 public:
  explicit SequentialWriter(std::unique_ptr<File> file, std::size_t bufferSize = 1 << 16);
  ~SequentialWriter();  // flushes
  SequentialWriter(const SequentialWriter&) = delete;
  SequentialWriter& operator=(const SequentialWriter&) = delete;

  void write(const void* data, std::size_t size);
  void write(const std::string& text) { write(text.data(), text.size()); }
  // Writes out the buffer; returns the first error so far (0 for none).
  int flush();
  int error() const { return error_; }
  std::uint64_t bytesWritten() const { return offset_ + buffer_.size(); }

 private:
  std::unique_ptr<File> file_;
  std::vector<char> buffer_;
  std::size_t capacity_;
  std::uint64_t offset_ = 0;
  int error_ = 0;
};

// Writes `bytes` as the whole new content of the file at `path`; 0 or errno.
int writeWholeFile(const std::string& path, std::string_view bytes);

// Reads a whole regular file into `bytes`; 0 or errno (kNotRegularFile).
int readWholeFile(const std::string& path, std::string& bytes);

// Reads a file front to back in blocks of the caller's choosing.
class SequentialReader {
 public:
  explicit SequentialReader(std::unique_ptr<File> file) : file_(std::move(file)) {}
  // Reads up to `size` bytes; returns the count (0 at the end) or -errno.
  std::int64_t read(void* data, std::size_t size);

 private:
  std::unique_ptr<File> file_;
  std::uint64_t offset_ = 0;
};

}  // namespace coword
