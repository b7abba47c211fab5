// Runs the real program in the current folder with its standard descriptors
// as a hostile caller leaves them (closed, on /dev/full, on a pipe nobody
// reads), optionally as an unprivileged user, and with a time limit: a run
// that has not ended after it counts as hung and is killed.
#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace coword::testing_support {

enum class Output {
  Captured,    // kept for the test to read
  Closed,      // no descriptor at all
  DevFull,     // every write fails for want of space
  BrokenPipe,  // a pipe whose reading end is closed
};

struct Launch {
  std::vector<std::string> arguments;
  std::string input;          // standard input's bytes (from a file)
  bool inputClosed = false;
  Output out = Output::Captured;
  Output err = Output::Captured;
  bool unprivileged = false;  // as user nobody when the test runs as root
  // Limits set in the child before the program starts (setrlimit), in bytes.
  std::optional<rlim_t> fileSizeLimit;     // RLIMIT_FSIZE, as ulimit -f
  std::optional<rlim_t> addressSpaceLimit; // RLIMIT_AS, as ulimit -v

  static Launch scripted(std::vector<std::string> arguments) {
    Launch how;
    how.arguments = std::move(arguments);
    return how;
  }
  // The dialogue, with `keys` as its keyboard.
  static Launch dialogue(std::string keys) {
    Launch how;
    how.input = std::move(keys);
    return how;
  }
  Launch& withInputClosed() { inputClosed = true; return *this; }
  Launch& withOut(Output output) { out = output; return *this; }
  Launch& withErr(Output output) { err = output; return *this; }
  Launch& asNobody() { unprivileged = true; return *this; }
  Launch& withFileSizeLimit(rlim_t bytes) { fileSizeLimit = bytes; return *this; }
  Launch& withAddressSpaceLimit(rlim_t bytes) { addressSpaceLimit = bytes; return *this; }
};

struct Ended {
  bool hung = false;
  int status = -1;  // exit status, -1 when ended by a signal
  int signal = 0;
  std::string out;
  std::string err;
};

Ended launch(const Launch& how);

// The arguments of a scripted run over the sample corpus's eight documents.
std::vector<std::string> scriptedRun(const std::string& wordFile = "words.txt",
                                     const std::string& ratio = "yes");

// An undisturbed scripted run on the sample corpus copied into `folder`, which
// it leaves as the current one.
Ended sampleRunIn(const std::filesystem::path& folder, const std::string& ratio = "yes");

// A folder and the folders above it up to `top` opened to every user, so that
// a run as nobody can work in it.
void openToEveryone(const std::filesystem::path& folder, const std::filesystem::path& top);

}  // namespace coword::testing_support
