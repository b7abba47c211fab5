/*
 * Hands each warning to the sink of the run services. When no sink is set, the warning is dropped.
 */
#include "base/warnings.h"

#include "base/run_services.h"

namespace coword {

void reportWarning(const std::string& text) {
  if (runServices().warningSink) runServices().warningSink(text);
}

}  // namespace coword
