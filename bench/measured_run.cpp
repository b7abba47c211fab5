// Runs a program and reports what it cost: its wall time and, from wait4, its
// user and system time and its peak resident memory.
//
// tools/run-benchmark starts the measured runs through this small process
// rather than straight from Python. A process's peak resident memory counts
// the pages it shared with its parent until it replaced itself with the
// program, so a run started by the benchmark's Python reported Python's own
// size whenever that was the larger: at L, where Python holds the names of the
// corpus's 100,000 documents, 53.9 MiB for a program that peaked at 49.6 MiB.
// Started from here, the program's peak is its own.
//
// Usage: measured_run FIGURES PROGRAM [ARGUMENT...]
// The program inherits the working folder, the environment and the standard
// streams. FIGURES receives one line "STATUS WALL USER SYSTEM PEAK": the
// program's exit status (128 + the signal's number when a signal ended it),
// seconds of wall, user and system time, and the peak resident memory in
// bytes. measured_run exits with the program's status, or 127 when it could
// not start it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: measured_run FIGURES PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) {
    std::fprintf(stderr, "measured_run: fork: %s\n", std::strerror(errno));
    return 127;
  }
  if (child == 0) {
    ::execv(argv[2], argv + 2);
    std::fprintf(stderr, "measured_run: %s: %s\n", argv[2], std::strerror(errno));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  while (::wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::fprintf(stderr, "measured_run: wait4: %s\n", std::strerror(errno));
      return 127;
    }
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::FILE* figures = std::fopen(argv[1], "w");
  if (!figures) {
    std::fprintf(stderr, "measured_run: %s: %s\n", argv[1], std::strerror(errno));
    return 127;
  }
  // ru_maxrss is in KiB on Linux.
  std::fprintf(figures, "%d %.6f %.6f %.6f %ld\n", exitStatus, wall, seconds(usage.ru_utime),
               seconds(usage.ru_stime), usage.ru_maxrss * 1024L);
  if (std::fclose(figures) != 0) return 127;
  return exitStatus;
}
