/*
 * Builds failures for table files and commands, each with a generic code, a subsystem and a
 * subsystem code. It raises them through raiseFailureOrStop with the answers each allows: retry,
 * default, both or neither. File failures also carry the file name, errno, tries and a system code
 * mapped from the errno; the others carry the operation or name involved.
 */
#include "table/store_failures.h"

#include <cerrno>

#include "base/disk.h"

namespace coword {
namespace {

Failure fileFailure(int genericCode, const std::string& subsystem, int subsystemCode,
                    const FileTrouble& trouble, int systemCode) {
  Failure failure = makeFailure(genericCode, subsystem, subsystemCode);
  failure.fileName = trouble.fileName;
  failure.systemCode = systemCode;
  failure.systemErrno = trouble.errnoValue;
  failure.tries = trouble.tries;
  return failure;
}

// An errno of 0 keeps system code 0; any other errno goes through dosErrorCode.
int systemCodeOf(int errnoValue) { return errnoValue == 0 ? 0 : dosErrorCode(errnoValue); }

FailureAnswer raiseRetryOnly(Failure failure) {
  failure.canRetry = true;
  return raiseFailureOrStop(failure);
}

FailureAnswer raiseRetryOrDefault(Failure failure) {
  failure.canRetry = true;
  failure.canDefault = true;
  return raiseFailureOrStop(failure);
}

FailureAnswer raiseDefaultOnly(Failure failure) {
  failure.canDefault = true;
  return raiseFailureOrStop(failure);
}

Failure operationFailure(int genericCode, const std::string& subsystem, int subsystemCode,
                         const std::string& operation) {
  Failure failure = makeFailure(genericCode, subsystem, subsystemCode);
  failure.operation = operation;
  return failure;
}

}  // namespace

int openSystemCode(const std::string& path, int errnoValue) {
  // A refusal on a file that exists is reported as 32 rather than as the mapped errno; a refusal
  // on a missing path falls through to the mapping.
  const bool refused = errnoValue == EACCES || errnoValue == EPERM || errnoValue == EROFS;
  if (refused && disk().exists(path)) return 32;
  return systemCodeOf(errnoValue);
}

FailureAnswer raiseTableOpenError(const FileTrouble& trouble, bool exclusive) {
  // Only an exclusive open checks for that case.
  const int systemCode = exclusive ? openSystemCode(trouble.fileName, trouble.errnoValue)
                                   : systemCodeOf(trouble.errnoValue);
  return raiseRetryOrDefault(fileFailure(kOpenError, "TABLES", 1001, trouble, systemCode));
}

FailureAnswer raiseCreateError(const FileTrouble& trouble, const std::string& subsystem,
                               int subsystemCode) {
  return raiseRetryOrDefault(fileFailure(kCreateError, subsystem, subsystemCode, trouble,
                                         systemCodeOf(trouble.errnoValue)));
}

FailureAnswer raiseHeaderReadError(const FileTrouble& trouble) {
  // When there is no errno, the header is reported as corrupt (TABLES/1012) instead of as a read
  // error.
  if (trouble.errnoValue == 0) return raiseCorruption(trouble);
  return raiseRetryOrDefault(
      fileFailure(kReadError, "TABLES", 1010, trouble, systemCodeOf(trouble.errnoValue)));
}

FailureAnswer raiseCorruption(const FileTrouble& trouble) {
  // Corruption carries no system error, so its system code is 0.
  return raiseRetryOrDefault(fileFailure(kCorruption, "TABLES", 1012, trouble, 0));
}

FailureAnswer raiseRecordReadError(const FileTrouble& trouble) {
  // Record reads and writes offer retry only, while header reads also allow a default.
  return raiseRetryOnly(
      fileFailure(kReadError, "TABLES", 1010, trouble, systemCodeOf(trouble.errnoValue)));
}

FailureAnswer raiseRecordWriteError(const FileTrouble& trouble) {
  return raiseRetryOnly(
      fileFailure(kWriteError, "TABLES", 1011, trouble, systemCodeOf(trouble.errnoValue)));
}

FailureAnswer raiseDataWidthError(const std::string& fieldName) {
  // Width and type errors in a field's value offer a default only, and the field name fills the
  // operation.
  return raiseDefaultOnly(operationFailure(kDataWidthError, "TABLES", 1021, fieldName));
}

FailureAnswer raiseDataTypeError(const std::string& fieldName) {
  return raiseDefaultOnly(operationFailure(kDataTypeError, "TABLES", 1020, fieldName));
}

void raiseWorkareaNotInUse(const std::string& command) {
  // Neither retry nor default is offered, and the answer is not returned.
  raiseFailureOrStop(operationFailure(kWorkareaNotInUse, "DBCMD", 2001, command));
}

FailureAnswer raiseNoVariable(const std::string& name, int tries) {
  Failure failure = operationFailure(kNoVariable, "BASE", 1003, name);
  // The caller's try count goes with the failure, as it does for file troubles.
  failure.tries = tries;
  return raiseRetryOnly(failure);
}

FailureAnswer raiseNoAlias(const std::string& designator, int tries) {
  Failure failure = operationFailure(kNoAlias, "BASE", 1002, designator);
  failure.tries = tries;
  return raiseRetryOnly(failure);
}

FailureAnswer raiseAliasInUse(const std::string& alias) {
  return raiseDefaultOnly(operationFailure(kAliasInUse, "DBCMD", 1011, alias));
}

void raiseArgumentError(const std::string& operation) {
  raiseFailureOrStop(operationFailure(kArgumentError, "DBCMD", 1014, operation));
}

}  // namespace coword
