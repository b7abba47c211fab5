// Numbers and text measures shared by the SVG pictures.
#pragma once

#include <string>
#include <string_view>

namespace coword {

// A coordinate or size with one decimal ("12.5").
std::string pixels(double value);

// The width a label takes in the sans-serif fonts SVG viewers fall back on,
// estimated from the kinds of its characters (UTF-8: a character beyond ASCII
// counts once, as a capital).
double textWidth(std::string_view text, double fontSize);

}  // namespace coword
