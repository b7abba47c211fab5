// The one normalisation that words and document lines go through before
// words are looked for in lines: upper case, a small set of kept characters,
// and the plural endings S and EN stripped from the ends of words.
//
// A word matches a line when its normalised form stands between blanks in
// the line's normalised form, so both sides must be normalised alike.
#pragma once

#include <string>
#include <string_view>

namespace coword {

// The normalised text; it always ends with a blank.
std::string normalizeTerm(std::string_view text);
// The same into `out`, whose room is kept from one call to the next: the
// line tables normalise every line of every document this way.
void normalizeTermInto(std::string_view text, std::string& out);

// Whether a byte survives the character filter of normalizeTerm (A-Z, 0-9,
// blank, '#', '&', '@'); lower-case letters are upper-cased before the filter.
bool isKeptCharacter(unsigned char byte);

}  // namespace coword
