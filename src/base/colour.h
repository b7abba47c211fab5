// The few colours the console shows. Text is in the standard colour; only the
// alert box and the answer field of a question stand out.
#pragma once

#include <cstdint>

namespace coword {

enum class Colour : std::uint8_t {
  Standard,       // the terminal's own colours (white on black)
  AlertBox,       // bright white on red
  AlertSelected,  // bright white on blue: the selected option of an alert box
  Field,          // black on white: an edit field
};

}  // namespace coword
