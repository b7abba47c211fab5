#include "base/run_services.h"

#include <cassert>
#include <cstdint>
#include <limits>
#include <utility>

#include "base/number.h"

namespace coword {
namespace {

RunServices& servicesInUse() {
  static RunServices services;
  return services;
}

}  // namespace

const RunServices& runServices() { return servicesInUse(); }

ScopedRunServices::ScopedRunServices(const Change& change) : previous_(servicesInUse()) {
  RunServices changed = previous_;
  change(changed);
  servicesInUse() = std::move(changed);
}

ScopedRunServices::~ScopedRunServices() { servicesInUse() = std::move(previous_); }

// The decimals live with the services, so that a scope that changes them
// (a stage under test) gives the previous ones back.
int decimalsSetting() { return servicesInUse().decimals; }

void setDecimalsSetting(int decimals) {
  assert(decimals >= 0 && decimals <= std::numeric_limits<std::uint16_t>::max());
  servicesInUse().decimals = decimals;
}

}  // namespace coword
