/*
 * Starts the real program for one test with the standard streams, user and limits a Launch asks
 * for, waits for it, and collects what it wrote. launch gives standard input an unlinked temporary
 * file that holds the input bytes, rewound to its start, and gets each output's descriptors from
 * prepare. The forked child rearranges them in becomeProgram before exec. The parent closes the
 * child's copies, polls waitpid every 5 ms for up to 20 seconds, kills the run and marks it hung
 * past that, then reads back each captured file. sampleRunIn changes the test process's current
 * folder and leaves it changed.
 */
#include "program_launch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/sample_corpus.h"
#include "support/unprivileged_binary.h"

namespace coword::testing_support {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr auto kPatience = std::chrono::seconds(20);

// A file already unlinked, for one of the child's streams.
int anonymousFile() {
  // The name is unlinked at once, so the file vanishes when its last descriptor closes; on failure
  // the -1 returned leads the caller to give the child that stream closed.
  char name[] = "/tmp/coword-stream-XXXXXX";
  const int fd = ::mkstemp(name);
  if (fd >= 0) ::unlink(name);
  return fd;
}

std::string contentOf(int fd) {
  std::string bytes;
  if (fd < 0) return bytes;
  char buffer[4096];
  for (off_t at = 0;;) {
    // pread from offset 0 ignores the offset the child's writes left at the end of the shared
    // file; the loop stops at end of file or on an error, and the descriptor is closed either way.
    const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
  ::close(fd);
  return bytes;
}

// The descriptor the child gets for an output (-1: closed), and the one the
// test reads it from afterwards (-1: nothing to read).
struct OutputEnds {
  int child = -1;
  int captured = -1;
};

OutputEnds prepare(Output output) {
  switch (output) {
    case Output::Captured: {
      // Two descriptors on one unlinked file: the child's is closed in the parent after the fork,
      // and the duplicate stays behind to read the output back.
      const int fd = anonymousFile();
      return {fd, ::dup(fd)};
    }
    case Output::Closed: return {};
    case Output::DevFull: return {::open("/dev/full", O_WRONLY), -1};
    case Output::BrokenPipe: {
      int ends[2];
      // With the reading end closed at once, every write to the other end fails with EPIPE or
      // raises SIGPIPE.
      if (::pipe(ends) != 0) return {};
      ::close(ends[0]);
      return {ends[1], -1};
    }
  }
  return {};
}

[[noreturn]] void becomeProgram(const Launch& how, const char* binary, int in,
                                const OutputEnds& out, const OutputEnds& err) {
  const int wanted[3] = {in, out.child, err.child};
  // Every descriptor moved clear of 0 to 2 first, so that setting one does not
  // overwrite another still to be set.
  int held[3];
  // Each wanted descriptor is copied to 10 or above first; if out were on 2 and err on 1, setting
  // fd 1 from out would otherwise destroy err's descriptor. The copies are closed with everything
  // from 3 to 63 below, while higher descriptors stay open.
  for (int i = 0; i < 3; ++i) held[i] = wanted[i] < 0 ? -1 : ::fcntl(wanted[i], F_DUPFD, 10);
  for (int i = 0; i < 3; ++i) {
    if (held[i] < 0) {
      ::close(i);
    } else {
      ::dup2(held[i], i);
    }
  }
  for (int fd = 3; fd < 64; ++fd) ::close(fd);
  // setgid must come before setuid, since after root is given up the group can no longer change.
  // Exit codes 125 here, 124 for a refused limit and 127 for a failed exec tell launch failures
  // apart.
  if (how.unprivileged && ::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
    ::_exit(125);
  }
  const auto limit = [](int resource, const std::optional<rlim_t>& bytes) {
    if (!bytes) return;
    // Soft and hard limits are set alike, so the program cannot raise them again.
    const rlimit value{*bytes, *bytes};
    if (::setrlimit(resource, &value) != 0) ::_exit(124);
  };
  limit(RLIMIT_FSIZE, how.fileSizeLimit);
  limit(RLIMIT_AS, how.addressSpaceLimit);
  ::unsetenv("TERM");
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary));
  for (const std::string& argument : how.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(binary, argv.data());
  ::_exit(127);
}

}  // namespace

Ended launch(const Launch& how) {
  int in = -1;
  if (!how.inputClosed) {
    in = anonymousFile();
    if (!how.input.empty() && ::write(in, how.input.data(), how.input.size()) < 0) in = -1;
    if (in >= 0) ::lseek(in, 0, SEEK_SET);
  }
  const OutputEnds out = prepare(how.out);
  const OutputEnds err = prepare(how.err);
  const char* binary = how.unprivileged ? testing::unprivilegedBinary().c_str() : COWORD_BINARY;
  const pid_t child = ::fork();
  if (child == 0) becomeProgram(how, binary, in, out, err);
  for (int fd : {in, out.child, err.child}) {
    if (fd >= 0) ::close(fd);
  }
  Ended ended;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      // After the kill the wait status is that of SIGKILL, so a hung run also reports signal 9 and
      // keeps status -1.
      ended.hung = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) ended.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
  ended.out = contentOf(out.captured);
  ended.err = contentOf(err.captured);
  return ended;
}

std::vector<std::string> scriptedRun(const std::string& wordFile, const std::string& ratio) {
  return {"--words", wordFile, "--documents", "8", "--ratio", ratio};
}

Ended sampleRunIn(const fs::path& folder, const std::string& ratio) {
  testing::copySampleCorpus(folder);
  fs::current_path(folder);
  return launch(Launch::scripted(scriptedRun("words.txt", ratio)));
}

void openToEveryone(const fs::path& folder, const fs::path& top) {
  // Walks from folder up through its parents, giving each every permission bit; it stops after
  // top, or at the root if top is never reached.
  for (fs::path at = folder;; at = at.parent_path()) {
    fs::permissions(at, fs::perms::all);
    if (at == top || at == at.parent_path()) break;
  }
}

}  // namespace coword::testing_support
