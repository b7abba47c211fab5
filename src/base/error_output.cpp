/*
 * Sends error bytes through the run services' route, or else to standard error with a write loop.
 */
#include "base/error_output.h"

#include <unistd.h>

#include <cerrno>

#include "base/run_services.h"

namespace coword {

void writeErrorOutput(std::string_view bytes) {
  if (const ErrorOutput& route = runServices().errorOutput) {
    route(bytes);
  } else {
    writeAll(STDERR_FILENO, bytes);
  }
}

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // A write of zero bytes would otherwise repeat forever, so it counts as a full disk.
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace coword
