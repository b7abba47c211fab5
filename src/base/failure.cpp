/*
 * Turns failures into decisions. makeFailure fills in the fixed description, and raiseFailure asks
 * the installed handler or else the default handling. raiseFailureOrStop turns a Break into
 * RunStopped. The default handling answers some failures silently, setting a process-wide
 * network-error flag for some open and append-lock failures, and offers Quit, Retry and Default
 * for the rest. The remaining functions format messages and map errno values to DOS-style codes.
 */
#include "base/failure.h"

#include <cassert>
#include <cerrno>
#include <utility>

#include "base/disk.h"
#include "base/run_services.h"

namespace coword {
namespace {

// A function-local static that the silent rules set and only resetNetworkErrorFlag clears.
bool& networkError() {
  static bool flag = false;
  return flag;
}

// Without a console there is nobody to ask: every question ends the run.
int answerQuit(const Failure&, const std::vector<std::string>&) { return 0; }

}  // namespace

std::string describeGenericCode(int genericCode) {
  switch (genericCode) {
    case kArgumentError: return "Argument error";
    case kZeroDivisor: return "Zero divisor";
    case kMemoryError: return "Memory low";
    case kNoVariable: return "Variable does not exist";
    case kNoAlias: return "Alias does not exist";
    case kAliasInUse: return "Alias already in use";
    case kCreateError: return "Create error";
    case kOpenError: return "Open error";
    case kReadError: return "Read error";
    case kWriteError: return "Write error";
    case kNoWords: return "Word file holds no words";
    case kAbsentWords: return "Words in no document";
    case kCorruption: return "Corruption detected";
    case kDataTypeError: return "Data type error";
    case kDataWidthError: return "Data width error";
    case kWorkareaNotInUse: return "Workarea not in use";
    case kAppendLockFailed: return "Append lock failed";
    case kLockFailure: return "Lock failure";
    // Codes without a fixed text get none, and failureMessage then leaves the description out.
    default: return {};
  }
}

Failure makeFailure(int genericCode, std::string subsystem, int subsystemCode) {
  Failure failure;
  failure.genericCode = genericCode;
  failure.subsystem = std::move(subsystem);
  failure.subsystemCode = subsystemCode;
  failure.description = describeGenericCode(genericCode);
  return failure;
}

FailureAnswer raiseFailure(const Failure& failure) {
  const FailureHandler& handler = runServices().failureHandler;
  // With no handler installed the question always picks Quit, so every failure past the silent
  // rules comes back as Break.
  FailureAnswer answer = handler ? handler(failure) : defaultFailureHandling(failure, answerQuit);
  // These checks, active only without NDEBUG, hold a handler to the options the failure allows.
  assert(answer.decision != Decision::Retry || failure.canRetry);
  assert(answer.decision != Decision::Default || failure.canDefault);
  assert(answer.decision != Decision::Substitute || failure.canSubstitute);
  return answer;
}

FailureAnswer raiseFailureOrStop(const Failure& failure) {
  FailureAnswer answer = raiseFailure(failure);
  // Exit status 1, with the failure's message as the exception text.
  if (answer.decision == Decision::Break) throw RunStopped(1, failureMessage(failure));
  return answer;
}

FailureAnswer defaultFailureHandling(const Failure& failure, const FailureQuestion& ask) {
  if (failure.genericCode == kZeroDivisor && failure.canSubstitute) {
    return {Decision::Substitute, Number::integer(0)};
  }
  if (failure.genericCode == kLockFailure && failure.canRetry) return {Decision::Retry, {}};
  // Code 32 is what dosErrorCode gives for EBUSY, ETXTBSY and EWOULDBLOCK, such as a lock that
  // another process holds during an exclusive open.
  if (failure.genericCode == kOpenError && failure.systemCode == 32 && failure.canDefault) {
    networkError() = true;
    return {Decision::Default, {}};
  }
  if (failure.genericCode == kAppendLockFailed && failure.canDefault) {
    networkError() = true;
    return {Decision::Default, {}};
  }
  std::vector<std::string> options{"Quit"};
  if (failure.canRetry) options.push_back("Retry");
  if (failure.canDefault) options.push_back("Default");
  // The options keep the order Quit, Retry, Default and drop those not allowed. With only
  // canDefault set they are Quit and Default, and index 1 means Default. An index outside the list
  // throws std::out_of_range.
  const std::string& chosen = options.at(static_cast<std::size_t>(ask(failure, options)));
  if (chosen == "Retry") return {Decision::Retry, {}};
  if (chosen == "Default") return {Decision::Default, {}};
  return {Decision::Break, {}};
}

bool networkErrorFlag() { return networkError(); }
void resetNetworkErrorFlag() { networkError() = false; }

std::string failureMessage(const Failure& failure) {
  std::string message = failure.severity > 1 ? "Error " : "Warning ";
  message += failure.subsystem.empty() ? "???" : failure.subsystem;
  message += '/';
  message += failure.subsystemCode != 0 ? std::to_string(failure.subsystemCode) : "???";
  if (!failure.description.empty()) message += "  " + failure.description;
  // The file name wins over the operation when both are set.
  if (!failure.fileName.empty()) {
    message += ": " + failure.fileName;
  } else if (!failure.operation.empty()) {
    message += ": " + failure.operation;
  }
  return message;
}

std::string failureNote(const Failure& failure) {
  if (failure.systemCode == 0) return {};
  return "(DOS Error " + std::to_string(failure.systemCode) + ")";
}

int dosErrorCode(int errnoValue) {
  switch (errnoValue) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case kNotRegularFile: return 5;
    case EROFS: return 19;
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK: return 32;
    case EEXIST: return 80;
    case ENOSPC:
    case EFBIG: return 112;  // a file at its size limit: as good as a full disk
    // Unlisted errno values pass through unchanged, so the note shows the raw number.
    default: return errnoValue;
  }
}

void setSystemError(Failure& failure, int errnoValue) {
  // Zero stays zero, so failureNote gives empty text for it.
  failure.systemCode = errnoValue == 0 ? 0 : dosErrorCode(errnoValue);
  failure.systemErrno = errnoValue;
}

}  // namespace coword
