// The standard descriptors 0, 1 and 2 as a run finds them. One that was closed
// would be the number the next open returns, so the first table file would
// take it and screens, warnings or keys would go to or come from that table.
// Each closed one is therefore opened on /dev/null before anything else
// happens; the run remembers which, so that results meant for a closed
// standard output are reported as lost rather than silently dropped.
#pragma once

namespace coword {

struct StandardDescriptors {
  bool outputWasClosed = false;
};

// Opens every closed descriptor among 0, 1 and 2 on /dev/null.
StandardDescriptors occupyClosedStandardDescriptors();

}  // namespace coword
