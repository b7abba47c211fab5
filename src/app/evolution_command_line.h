// The command line of `coword evolution --words FILE [--periods P]
// [--ratio yes|no] [--resolution X]`, the words after "evolution".
#pragma once

#include <string>
#include <vector>

#include "evolution/evolution_run.h"

namespace coword {

struct EvolutionCommandLine {
  enum class Action { Evolve, Help, UsageError };
  Action action = Action::Evolve;
  std::string error;
  EvolutionSettings settings;
};

EvolutionCommandLine parseEvolutionCommandLine(const std::vector<std::string>& arguments);

std::string evolutionUsageText();

}  // namespace coword
