// The check a scripted run makes before any work: the word file exists and can
// be read. A run that would only find out after converting every document
// stops at once instead, having written nothing.
#pragma once

#include <optional>
#include <string>

#include "base/failure.h"

namespace coword {

// The failure ("Open error" naming the file as given, with the system's
// error) when the word file, found as the run finds it, cannot be read; none
// when it can.
std::optional<Failure> wordFileProblem(const std::string& wordFile);

}  // namespace coword
