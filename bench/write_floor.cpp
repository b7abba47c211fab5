// The write floor of a run: the files the run left, same names and sizes,
// written from memory into an empty folder with one create, one write and one
// close each. tools/run-benchmark times this program as the least any program
// that leaves these files must pay the kernel.
//
// Usage: write_floor FOLDER < LIST, where LIST has one "SIZE NAME" line per file.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

bool writeWhole(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_floor FOLDER < LIST\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<std::pair<std::size_t, std::string>> files;
  std::size_t size = 0;
  std::string name;
  std::size_t largest = 0;
  while (std::cin >> size && std::getline(std::cin >> std::ws, name)) {
    files.emplace_back(size, name);
    largest = std::max(largest, size);
  }
  // The bytes a program would have in memory; touched once, as a program's would be.
  std::vector<char> bytes(largest, ' ');
  for (const auto& [length, file] : files) {
    const std::string path = folder + "/" + file;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || !writeWhole(fd, bytes.data(), length) || ::close(fd) != 0) {
      std::fprintf(stderr, "write_floor: %s: %s\n", path.c_str(), std::strerror(errno));
      return 1;
    }
  }
  return 0;
}
