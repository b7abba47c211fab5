#include "base/error_output.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace coword {
namespace {

ErrorOutput& route() {
  static ErrorOutput current;
  return current;
}

}  // namespace

void writeErrorOutput(std::string_view bytes) {
  if (route()) {
    route()(bytes);
  } else {
    writeAll(STDERR_FILENO, bytes);
  }
}

ErrorOutput routeErrorOutput(ErrorOutput replacement) {
  return std::exchange(route(), std::move(replacement));
}

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace coword
