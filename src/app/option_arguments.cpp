/*
 * Helpers for argument parsing: splitting "--name=value", and parsing numbers where the whole text
 * must be the number.
 */
#include "app/option_arguments.h"

#include <charconv>
#include <cmath>

namespace coword {

std::pair<std::string, std::optional<std::string>> splitOption(const std::string& argument) {
  const std::size_t equals = argument.find('=');
  // Only arguments starting with "--" are split, so "-h=x" stays whole. The split is at the first
  // '=': "--a=b=c" gives "--a" and "b=c".
  if (argument.rfind("--", 0) != 0 || equals == std::string::npos) return {argument, std::nullopt};
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

std::optional<std::int64_t> wholeNumberOf(const std::string& text, std::int64_t least,
                                          std::int64_t most) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars accepts no leading '+' or blank, so "+3" and " 3" are refused. "-1" parses but
  // falls below any positive least.
  if (text.empty() || error != std::errc() || stop != end || value < least || value > most) {
    return std::nullopt;
  }
  return value;
}

std::optional<double> positiveNumberOf(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars can give infinity or NaN, which isfinite refuses. Exponents such as "1e3" are
  // accepted.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || value <= 0) {
    return std::nullopt;
  }
  return value;
}

}  // namespace coword
