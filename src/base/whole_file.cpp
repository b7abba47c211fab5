/*
 * Reads the file in 64 KiB blocks until the reader returns 0 at its end or a negative count when a
 * read fails.
 */
#include "base/whole_file.h"

#include <memory>

#include "base/disk.h"

namespace coword {

std::optional<std::string> readWholeFile(const std::string& path) {
  int error = 0;
  std::unique_ptr<File> file = disk().open(path, OpenMode::Read, error);
  if (!file) return std::nullopt;
  std::string bytes;
  SequentialReader reader(std::move(file));
  char block[1 << 16];
  std::int64_t count;
  while ((count = reader.read(block, sizeof block)) > 0) bytes.append(block, static_cast<std::size_t>(count));
  // If a read fails partway, the bytes already read are thrown away and the caller gets nothing.
  if (count < 0) return std::nullopt;
  return bytes;
}

}  // namespace coword
