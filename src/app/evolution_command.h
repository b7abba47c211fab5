// `coword evolution`: the command line after "evolution" read, the periods
// analysed, and what was found told: one line per period and the strongest
// link of each theme to the next period on standard output, the failures on
// standard error ("coword: ...").
#pragma once

#include <string>
#include <vector>

namespace coword {

// Returns the exit status: 0 done, 1 failed, 2 usage error, 128 + the
// signal's number when a signal ended it.
int runEvolutionCommand(const std::vector<std::string>& arguments);

}  // namespace coword
