// The command line. Without arguments the program runs its dialogue on the
// console; with --words and --documents it runs the same sequence as a script
// would, without screens or questions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace coword {

struct CommandLine {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  std::string error;  // what is wrong, for a usage error

  // Set together: a scripted run.
  std::optional<std::string> wordFile;
  std::optional<std::int64_t> documentCount;
  bool ratio = false;    // the answer to the observed/expected question
  bool timings = false;  // phase times on standard error at the end
  double resolution = 1;  // of the themes: above 1 finer, below 1 coarser
  bool verbose = false;  // failure reports of a scripted run with code and call trace
  bool dropAbsent = false;  // words in no document are left out instead of ending the run

  bool scripted() const { return wordFile.has_value(); }
};

// The arguments after the program's name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

std::string usageText();
// A usage error as the program reports it: the problem, then where to look,
// the help of the subcommand (`command`: "prepare", "evolution") if any.
std::string usageErrorText(const std::string& error, const std::string& command = "");
std::string versionText();

}  // namespace coword
