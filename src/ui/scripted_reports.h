// What a scripted run says on standard error, as Unix tools do: every message
// one line "coword: ..." ending in LF, a failure naming the file and the
// system's reason in words ("coword: cannot open words.txt: No such file or
// directory"). With --verbose a failure also gets the message of the alert
// box, its DOS-style code and the call trace, each line again "coword: ...".
#pragma once

#include <string>
#include <vector>

#include "base/call_stack.h"
#include "base/failure.h"

namespace coword {

// The text of a message line: "coword: " + text + LF.
std::string scriptedMessage(const std::string& text);

// The system's reason for a failed file operation in words, or empty text when
// there is none.
std::string systemReason(const Failure& failure);

// What went wrong, in words: "cannot open words.txt: No such file or directory".
std::string failureInWords(const Failure& failure);

// The report of a failure that ends a scripted run.
std::string scriptedQuitReport(const Failure& failure, const std::vector<CallLevel>& levels,
                               bool verbose);

// The report of a scripted run ended by a cancel key or a signal.
std::string scriptedCancelReport(int cancelKey, const std::vector<CallLevel>& levels,
                                 bool verbose);

// The report of an unrecoverable error that ends a scripted run:
// "coword: unrecoverable error 9001: memory allocation failed", with the call
// trace when `verbose`.
std::string scriptedUnrecoverableReport(int number, const std::vector<CallLevel>& levels,
                                        bool verbose);

// Names the tables a stopped run had open and had written to, the one being
// filled among them; empty text for none.
std::string incompleteFilesReport(const std::vector<std::string>& files);

}  // namespace coword
