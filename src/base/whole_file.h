// A small file read whole into memory through the disk of the run services.
#pragma once

#include <optional>
#include <string>

namespace coword {

// The file's bytes; none when it cannot be opened (missing, not a regular
// file, not readable) or a read fails.
std::optional<std::string> readWholeFile(const std::string& path);

}  // namespace coword
