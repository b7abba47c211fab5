// Deleting the files of the working directory whose names match a pattern in
// which "*" stands for any run of characters, the empty run included.
#pragma once

#include <string>
#include <string_view>

namespace coword {

// Whole-name match, case as written.
bool matchesPattern(std::string_view name, std::string_view pattern);

// Deletes every matching file of the working directory through disk().
// Nothing matching, or a file that cannot be deleted, goes unreported.
void deleteMatching(std::string_view pattern);

}  // namespace coword
