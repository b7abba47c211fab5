/*
 * Closes all work areas, drops tables in the making, then switches off and closes the alternate
 * report file.
 */
#include "table/full_reset.h"

#include "base/report_channel.h"
#include "table/work_areas.h"

namespace coword {

void fullReset() {
  workAreas().closeAllAreas();
  workAreas().forgetTablesInTheMaking();
  reportChannel().setAlternate(false);
  reportChannel().closeAlternateFile();
}

}  // namespace coword
