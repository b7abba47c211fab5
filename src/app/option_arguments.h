// What the command lines of the program and of its subcommands share.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace coword {

// Splits "--name=value" into its two parts; no value for "--name".
std::pair<std::string, std::optional<std::string>> splitOption(const std::string& argument);

}  // namespace coword
