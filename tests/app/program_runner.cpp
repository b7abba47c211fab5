/*
 * Runs the real program in two ways: runWithPipes over three pipes, and TerminalSession over a
 * pseudo-terminal whose output also feeds a TerminalEmulator. runWithPipes writes all the input at
 * once and closes it, then reads standard output and error until both reach end of file or ten
 * seconds pass, killing the program if a stream is still open. It returns the exit status, -1
 * after a signal. Its watch is called between reads until it first returns true. A session is
 * driven through type, the waitFor calls and finish, and finish reaps the child so the destructor
 * has nothing to kill.
 */
#include "program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace coword::testing_support {
namespace {

constexpr auto kPatience = std::chrono::seconds(10);

[[noreturn]] void execProgram(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(COWORD_BINARY));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(COWORD_BINARY, argv.data());
  ::_exit(127);
}

int exitStatus(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1; }

void drain(int fd, std::string& into) {
  char buffer[4096];
  // One read per call; a read of zero bytes or an error leaves the string as it was, which
  // runWithPipes takes as the end of that stream.
  const ssize_t got = ::read(fd, buffer, sizeof buffer);
  if (got > 0) into.append(buffer, static_cast<std::size_t>(got));
}

}  // namespace

Finished runWithPipes(const std::vector<std::string>& arguments, const std::string& input) {
  // A watch that returns true at once ends watching before the first poll.
  return runWithPipes(arguments, input, [](pid_t) { return true; });
}

Finished runWithPipes(const std::vector<std::string>& arguments, const std::string& input,
                      const std::function<bool(pid_t)>& watch) {
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    ::unsetenv("TERM");
    execProgram(arguments);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  ::signal(SIGPIPE, SIG_IGN);
  [[maybe_unused]] ssize_t written = ::write(in[1], input.data(), input.size());
  ::close(in[1]);
  Finished finished;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  // The watch is tried once before the first poll, then once per turn until it returns true; while
  // it watches, polls time out after 2 ms so it sees the program often, and after 100 ms
  // afterwards.
  bool watching = !watch(child);
  while ((fds[0].fd >= 0 || fds[1].fd >= 0) && std::chrono::steady_clock::now() < deadline) {
    if (watching) watching = !watch(child);
    if (::poll(fds, 2, watching ? 2 : 100) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const std::size_t before = (i == 0 ? finished.out : finished.err).size();
      drain(fds[i].fd, i == 0 ? finished.out : finished.err);
      if ((i == 0 ? finished.out : finished.err).size() == before) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
      }
    }
  }
  // A stream still open here means the deadline passed; SIGKILL lets the waitpid below return.
  if (fds[0].fd >= 0 || fds[1].fd >= 0) ::kill(child, SIGKILL);
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) ::close(fd.fd);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  finished.status = exitStatus(status);
  return finished;
}

namespace {

// The small shell of TerminalOptions::asJob: the program in a process group
// of its own and in the foreground; when it stops, the terminal back to the
// shell, which clears it (as a user's next command might) and says so; on
// SIGUSR1, the shell's fg, the terminal back to the program and SIGCONT. Its
// status is the program's.
[[noreturn]] void runAsJob() {
  ::signal(SIGTTOU, SIG_IGN);
  // SIGUSR1 is blocked before the fork so that one sent before sigwait stays pending instead of
  // ending the shell. The program unblocks it and restores SIGTTOU before exec, and the shell
  // ignores SIGTTOU so that its own tcsetpgrp calls do not stop it.
  sigset_t fg;
  sigemptyset(&fg);
  sigaddset(&fg, SIGUSR1);
  ::sigprocmask(SIG_BLOCK, &fg, nullptr);
  // Both processes set the group and the foreground, so the result is the same whichever runs
  // first.
  const pid_t program = ::fork();
  if (program == 0) {
    ::setpgid(0, 0);
    ::tcsetpgrp(STDIN_FILENO, ::getpid());
    ::signal(SIGTTOU, SIG_DFL);
    ::sigprocmask(SIG_UNBLOCK, &fg, nullptr);
    execProgram({});
  }
  ::setpgid(program, program);
  ::tcsetpgrp(STDIN_FILENO, program);
  for (;;) {
    int status = 0;
    // WUNTRACED reports stops as well as ends; a failed wait exits 126, and an end by signal gives
    // 128 plus the signal's number.
    if (::waitpid(program, &status, WUNTRACED) < 0) ::_exit(126);
    if (!WIFSTOPPED(status)) {
      ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
    ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
    const std::string note = "\x1b[H\x1b[2J[1]+  Stopped\r\n";
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, note.data(), note.size());
    int signal = 0;
    ::sigwait(&fg, &signal);
    ::tcsetpgrp(STDIN_FILENO, program);
    ::kill(-program, SIGCONT);
  }
}

}  // namespace

TerminalSession::TerminalSession(const TerminalOptions& options)
    : terminal_(options.rows, options.columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  // The child gets a new pseudo-terminal of the asked size as its controlling terminal and
  // standard streams, and the parent keeps the master end to read and type through.
  child_ = ::forkpty(&master_, nullptr, nullptr, &size);
  if (child_ == 0) {
    // TERM is set or removed as asked, and the C locale is forced by setting LANG and clearing
    // LC_ALL and LC_CTYPE, which would take precedence over it.
    if (options.term) {
      ::setenv("TERM", options.term->c_str(), 1);
    } else {
      ::unsetenv("TERM");
    }
    ::setenv("LANG", "C", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_CTYPE");
    // The program starts with no arguments, either directly or under the job shell.
    if (options.asJob) runAsJob();
    execProgram({});
  }
}

TerminalSession::~TerminalSession() {
  if (child_ > 0) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
}

// Returns false when nothing arrives within the timeout, or on end of file or an error on the
// master; finish relies on this to know the output is drained. Each chunk goes both to the
// emulator and to the raw output.
bool TerminalSession::readSome(int timeoutMs) {
  pollfd ready{master_, POLLIN, 0};
  if (::poll(&ready, 1, timeoutMs) <= 0) return false;
  char buffer[4096];
  const ssize_t got = ::read(master_, buffer, sizeof buffer);
  if (got <= 0) return false;
  terminal_.feed(std::string_view(buffer, static_cast<std::size_t>(got)));
  output_.append(buffer, static_cast<std::size_t>(got));
  return true;
}

// The condition is checked before any read, so one already met returns true at once; otherwise
// reading goes on in 50 ms steps and gives up after ten seconds.
bool TerminalSession::waitFor(const std::function<bool(const TerminalEmulator&)>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!condition(terminal_)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    readSome(50);
  }
  return true;
}

bool TerminalSession::waitForRow(int row, const std::string& text) {
  return waitFor([&](const TerminalEmulator& t) { return t.row(row) == text; });
}

void TerminalSession::type(const std::string& bytes) {
  [[maybe_unused]] const ssize_t written = ::write(master_, bytes.data(), bytes.size());
}

bool TerminalSession::waitForText(const std::string& text) {
  return waitFor([&](const TerminalEmulator& t) { return t.text().find(text) != std::string::npos; });
}

// The signal goes to the terminal's foreground process group, which under asJob is the program and
// not the shell; without one it goes to the child alone.
void TerminalSession::signal(int number) {
  const pid_t foreground = ::tcgetpgrp(master_);
  ::kill(foreground > 0 ? -foreground : child_, number);
}

// The master's window size changes first, then the emulator is resized to match.
void TerminalSession::resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ::ioctl(master_, TIOCSWINSZ, &size);
  terminal_.resize(rows, columns);
}

// SIGUSR1 reaches the job shell, which answers it as fg.
void TerminalSession::continueJob() { ::kill(child_, SIGUSR1); }

int TerminalSession::finish() {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  int status = 0;
  // Output is read while waiting, so a program blocked on a full terminal can still end; -2 means
  // no end within ten seconds, and the child is left for the destructor to kill.
  while (::waitpid(child_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return -2;
    readSome(50);
  }
  // After the exit, reading goes on until 50 ms pass with nothing new, to catch output still
  // buffered in the terminal.
  while (readSome(50)) {
  }
  // The process is reaped, so clearing child_ keeps the destructor from signalling its pid.
  child_ = -1;
  return exitStatus(status);
}

bool TerminalSession::cooked() const {
  termios mode{};
  if (::tcgetattr(master_, &mode) != 0) return false;
  // Counts as cooked only when canonical input and echo are both on; a failed tcgetattr counts as
  // not cooked.
  return (mode.c_lflag & ICANON) != 0 && (mode.c_lflag & ECHO) != 0;
}

}  // namespace coword::testing_support
