// The command line of `coword prepare [options] EXPORT...`, the words after
// "prepare".
#pragma once

#include <string>
#include <vector>

#include "prepare/prepare_corpus.h"

namespace coword {

struct PrepareCommandLine {
  enum class Action { Prepare, Help, UsageError };
  Action action = Action::Prepare;
  std::string error;  // what is wrong, for a usage error
  PrepareSettings settings;
};

PrepareCommandLine parsePrepareCommandLine(const std::vector<std::string>& arguments);

std::string prepareUsageText();

}  // namespace coword
