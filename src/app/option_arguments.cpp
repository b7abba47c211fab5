#include "app/option_arguments.h"

namespace coword {

std::pair<std::string, std::optional<std::string>> splitOption(const std::string& argument) {
  const std::size_t equals = argument.find('=');
  if (argument.rfind("--", 0) != 0 || equals == std::string::npos) return {argument, std::nullopt};
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

}  // namespace coword
