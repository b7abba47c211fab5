// The clean state between the preparation and the stages and at the end of
// every stage: no table open, the alternate report file closed and switched
// off. Printing, the print file and console echo stay as they are.
#pragma once

namespace coword {

void fullReset();

}  // namespace coword
