// `coword prepare`: the command line after "prepare" read, the corpus made,
// and what was done told. The report goes to standard output, the problems
// of the exports and the failures to standard error ("coword: ..."), and the
// progress of a long import to standard error when that is a terminal.
#pragma once

#include <string>
#include <vector>

namespace coword {

// Returns the exit status: 0 done, 1 failed, 2 usage error or a folder that
// already holds a corpus, 128 + the signal's number when a signal ended it.
int runPrepareCommand(const std::vector<std::string>& arguments);

}  // namespace coword
