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

// The text cut, at a character's end, to what fits in `room` pixels, with
// "…" where it was cut; the text itself when it fits.
std::string fittedText(std::string_view text, double room, double fontSize);

}  // namespace coword
