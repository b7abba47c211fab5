// Names listed in a message: "a, b, c".
#pragma once

#include <string>
#include <vector>

namespace coword {

std::string commaList(const std::vector<std::string>& items);

}  // namespace coword
