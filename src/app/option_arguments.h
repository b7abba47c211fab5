// What the command lines of the program and of its subcommands share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace coword {

// Splits "--name=value" into its two parts; no value for "--name".
std::pair<std::string, std::optional<std::string>> splitOption(const std::string& argument);

// The whole number the text is, when it is one from `least` to `most`.
std::optional<std::int64_t> wholeNumberOf(const std::string& text, std::int64_t least,
                                          std::int64_t most);

// The number the text is, when it is finite and above 0: "1", "0.5", "2.25".
std::optional<double> positiveNumberOf(const std::string& text);

}  // namespace coword
