/*
 * Keeps one process-wide vector of call levels. Each ProcedureScope pushes a level and keeps its
 * index, and at() writes the point into that slot. Destruction truncates back to that index, so
 * scopes must end in reverse order.
 */
#include "base/call_stack.h"

#include <cassert>
#include <utility>

namespace coword {
namespace {

std::vector<CallLevel>& levels() {
  static std::vector<CallLevel> stack;
  return stack;
}

}  // namespace

ProcedureScope::ProcedureScope(std::string name, std::string module) : depth_(levels().size()) {
  levels().push_back(CallLevel{std::move(name), 0, std::move(module)});
}

ProcedureScope::~ProcedureScope() {
  assert(levels().size() == depth_ + 1);
  levels().resize(depth_);
}

void ProcedureScope::at(int line) { levels()[depth_].line = line; }

// A reversed copy, innermost level first.
std::vector<CallLevel> activeCallLevels() {
  return {levels().rbegin(), levels().rend()};
}

}  // namespace coword
