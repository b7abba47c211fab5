// Runtime failures: the one way every operation of the program reports that it
// could not do its job, and learns what to do next.
//
// An operation fills a Failure and calls raiseFailure. The installed handler
// decides: retry the operation, give it up and go on (default), go on with a
// substitute value, or stop the run (break). The operation never decides by
// itself and never prints; only the handler talks to the user.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/number.h"

namespace coword {

// Generic failure codes and their fixed descriptions.
enum GenericCode : int {
  kZeroDivisor = 5,
  kCreateError = 20,
  kOpenError = 21,
  kReadError = 23,
  kWriteError = 24,
  kNoWords = 26,
  kAbsentWords = 27,
  kCorruption = 32,
  kDataTypeError = 33,
  kDataWidthError = 34,
  kWorkareaNotInUse = 35,
  kAppendLockFailed = 40,
  kLockFailure = 41,
  kArgumentError = 1,
  kNoVariable = 14,
  kNoAlias = 15,
  kAliasInUse = 18,
  kMemoryError = 11,
};

// The description that belongs to a generic code ("Zero divisor", "Open error"...).
std::string describeGenericCode(int genericCode);

struct Failure {
  int severity = 2;  // 2 error, 1 warning; the program raises errors only
  int genericCode = 0;
  std::string subsystem;  // "BASE", "SDF", "TABLES", "DBCMD", "TERM", "DELIM"
  int subsystemCode = 0;
  int systemCode = 0;  // DOS-style code of a failed file operation, 0 for none
  // The system's own error behind systemCode (an errno value, or
  // kNotRegularFile), for a message that gives the reason in words; 0 for none.
  int systemErrno = 0;
  std::string description;
  std::string fileName;
  std::string operation;
  std::vector<Number> arguments;
  bool canRetry = false;
  bool canDefault = false;
  bool canSubstitute = false;
  int tries = 0;
};

// Builds a failure with its description filled in from the generic code.
Failure makeFailure(int genericCode, std::string subsystem, int subsystemCode);

enum class Decision { Retry, Default, Substitute, Break };

// The answer to a failure: what the handling decided, with the value to go on
// with when it substitutes one.
struct FailureAnswer {
  Decision decision = Decision::Default;
  Number substitute;  // meaningful for Decision::Substitute only
};

// Hands the failure to the installed handler and returns its decision.
// Retry is returned only for a failure that can retry, Default only for one
// that can default, Substitute only for one that can substitute.
FailureAnswer raiseFailure(const Failure& failure);

// Raises the failure and turns a Break into RunStopped, for callers that have
// nothing to clean up themselves.
FailureAnswer raiseFailureOrStop(const Failure& failure);

// Thrown to abandon all work when the run ends early: after Quit, on a cancel
// key, or when a scripted run stops on a failure. main() catches it, closes what
// is open and exits with the status.
class RunStopped : public std::runtime_error {
 public:
  explicit RunStopped(int exitStatus, const std::string& why = "run stopped")
      : std::runtime_error(why), exitStatus_(exitStatus) {}
  int exitStatus() const { return exitStatus_; }

 private:
  int exitStatus_;
};

// The handler of the run services. Without one, the default handling's silent
// rules apply and every other failure is answered with Break (see
// defaultFailureHandling).
using FailureHandler = std::function<FailureAnswer(const Failure&)>;

// Decisions the user is asked for; the console supplies the alert box. Gets the
// failure, its message and the offered options ("Quit", "Retry", "Default"),
// returns the index of the chosen option (0 for Quit).
using FailureQuestion =
    std::function<int(const Failure&, const std::vector<std::string>& options)>;

// The default failure handling: the silent rules (zero divisor yields 0, lock
// failures retry, an open error with system code 32 and an append lock failure
// default and set the network-error flag); every other failure goes to the
// question. Choosing Quit yields Break.
FailureAnswer defaultFailureHandling(const Failure& failure, const FailureQuestion& ask);

// Set by the silent rules for tables in use elsewhere; read by nothing.
bool networkErrorFlag();
void resetNetworkErrorFlag();

// "Error SDF/1001  Open error: words.txt"
std::string failureMessage(const Failure& failure);
// "(DOS Error 2)", or empty text when the failure has no system code.
std::string failureNote(const Failure& failure);

// The DOS-style code shown for an operating-system error number.
int dosErrorCode(int errnoValue);

// Records a failed file operation's error: its DOS-style code and the error itself.
void setSystemError(Failure& failure, int errnoValue);

}  // namespace coword
