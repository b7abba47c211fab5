// The failures the table store raises, built in one place so that every
// operation reports the same kind of trouble with the same codes and flags.
// Each call raises through raiseFailureOrStop: a Break becomes RunStopped, so
// a call that returns has Retry, Default or Substitute in hand.
#pragma once

#include <string>

#include "base/failure.h"

namespace coword {

struct FileTrouble {
  std::string fileName;
  int errnoValue = 0;  // 0 when the operating system reported nothing
  int tries = 0;
};

// TABLES/1001, retry and default. For an exclusive open the system code is 32
// for a file another process holds and for an existing file this process may
// not write.
FailureAnswer raiseTableOpenError(const FileTrouble& trouble, bool exclusive);
// TABLES/1004 (or another subsystem's create code), retry and default.
FailureAnswer raiseCreateError(const FileTrouble& trouble, const std::string& subsystem = "TABLES",
                               int subsystemCode = 1004);
// The header could not be read whole when the table was opened: TABLES/1010
// "Read error" when the system reported an error, else TABLES/1012
// "Corruption detected"; retry and default.
FailureAnswer raiseHeaderReadError(const FileTrouble& trouble);
// A damaged layout: TABLES/1012 "Corruption detected", retry and default.
FailureAnswer raiseCorruption(const FileTrouble& trouble);
// A record could not be read or written whole: TABLES/1010 "Read error" or
// TABLES/1011 "Write error"; retry only.
FailureAnswer raiseRecordReadError(const FileTrouble& trouble);
FailureAnswer raiseRecordWriteError(const FileTrouble& trouble);

// TABLES/1021 and TABLES/1020, naming the field; default only.
FailureAnswer raiseDataWidthError(const std::string& fieldName);
FailureAnswer raiseDataTypeError(const std::string& fieldName);
// DBCMD/2001, naming the command; no option but quitting.
void raiseWorkareaNotInUse(const std::string& command);
// BASE/1003, naming the variable; retry only.
FailureAnswer raiseNoVariable(const std::string& name, int tries);
// BASE/1002, naming the designator; retry only.
FailureAnswer raiseNoAlias(const std::string& designator, int tries);
// DBCMD/1011, naming the alias; default only.
FailureAnswer raiseAliasInUse(const std::string& alias);
// DBCMD/1014, naming the operation; no option but quitting.
void raiseArgumentError(const std::string& operation);

// The DOS-style system code of a failed open: 32 when the file exists but
// could not be opened for this process's exclusive writing.
int openSystemCode(const std::string& path, int errnoValue);

}  // namespace coword
