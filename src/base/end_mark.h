// Whether a delimited file ends with the end-of-file byte 0x1A after its last
// line (Write) or stops at the last line's CR LF (Omit).
#pragma once

namespace coword {

enum class EndMark { Write, Omit };

}  // namespace coword
