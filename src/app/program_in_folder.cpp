/*
 * Starts this program's own executable again in another folder, waits for it, and keeps its
 * standard output and standard error as strings. Two close-on-exec pipes carry the child's output.
 * The parent closes its write ends right after the spawn, so reading can reach end of file. Stop
 * forwarding points at the child while it runs and is set back to 0 once it has been reaped. When
 * the child cannot be started, status stays -1 and err holds the reason.
 */
#include "app/program_in_folder.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "app/stop_forwarding.h"
#include "base/disk.h"
#include "ui/scripted_reports.h"

namespace coword {
namespace {

constexpr const char* kOwnExecutable = "/proc/self/exe";

// A closed end is -1, so closing an end twice, or closing one that was never opened, does nothing.
struct Pipe {
  int read = -1;
  int write = -1;
  bool open() {
    int ends[2];
    // O_CLOEXEC keeps these descriptors out of the child. The child sees only the copies placed on
    // its descriptors 1 and 2, because dup2 clears close-on-exec on the new descriptor.
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    read = ends[0];
    write = ends[1];
    return true;
  }
  void closeRead() {
    if (read >= 0) ::close(read);
    read = -1;
  }
  void closeWrite() {
    if (write >= 0) ::close(write);
    write = -1;
  }
};

// Reads both pipes to their ends, whichever has something.
void collect(Pipe& out, Pipe& err, ChildRun& run) {
  // Both pipes are read as data arrives. Otherwise the child could block writing to a full error
  // pipe while this process waits on the output pipe, and neither would go on.
  pollfd waiting[2] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
  std::string* into[2] = {&run.out, &run.err};
  int open = 2;
  char block[1 << 14];
  while (open > 0) {
    if (::poll(waiting, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // A finished pipe has its fd set to -1, which poll skips, leaving revents at 0.
      if (waiting[i].fd < 0 || waiting[i].revents == 0) continue;
      const ssize_t count = ::read(waiting[i].fd, block, sizeof block);
      if (count > 0) {
        into[i]->append(block, static_cast<std::size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        waiting[i].fd = -1;
        --open;
      }
    }
  }
}

int statusOf(int waited) {
  if (WIFEXITED(waited)) return WEXITSTATUS(waited);
  // Same rule as ChildRun::status: a child ended by SIGTERM (15) gives 143.
  if (WIFSIGNALED(waited)) return 128 + WTERMSIG(waited);
  return -1;
}

}  // namespace

ChildRun runProgramIn(const std::string& folder, const std::vector<std::string>& arguments) {
  ChildRun run;
  Pipe out, err;
  if (!out.open() || !err.open()) {
    run.err = scriptedMessage("cannot start the analysis in " + folder + ": " + systemReason(errno));
    out.closeRead();
    out.closeWrite();
    err.closeRead();
    err.closeWrite();
    return run;
  }
  std::vector<std::string> words = {"coword"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
  ::posix_spawn_file_actions_adddup2(&actions, err.write, STDERR_FILENO);
  ::posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // The caller may ignore the signals that end a run while its child runs;
  // the child gets their default back, as a program started from a shell.
  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  sigset_t ending;
  sigemptyset(&ending);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&ending, signal);
  ::posix_spawnattr_setsigdefault(&attributes, &ending);
  // A group of its own: a signal from the terminal reaches it only through
  // this process, once.
  ::posix_spawnattr_setpgroup(&attributes, 0);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  pid_t child = -1;
  const int spawned = ::posix_spawn(&child, kOwnExecutable, &actions, &attributes, argv.data(), environ);
  ::posix_spawnattr_destroy(&attributes);
  ::posix_spawn_file_actions_destroy(&actions);
  // The parent's write ends must be closed before collecting. While this process still holds a
  // writer, read never returns 0 and collect never ends.
  out.closeWrite();
  err.closeWrite();
  // posix_spawn returns its error number instead of setting errno, so that number is what gets
  // reported.
  if (spawned != 0) {
    out.closeRead();
    err.closeRead();
    run.err = scriptedMessage("cannot start the analysis in " + folder + ": " + systemReason(spawned));
    return run;
  }
  forwardStopsTo(child);
  collect(out, err, run);
  out.closeRead();
  err.closeRead();
  int waited = 0;
  // The wait is repeated while signals interrupt it.
  while (::waitpid(child, &waited, 0) < 0 && errno == EINTR) {
  }
  // Forwarding is switched off only after the child has been reaped.
  forwardStopsTo(0);
  run.status = statusOf(waited);
  return run;
}

}  // namespace coword
