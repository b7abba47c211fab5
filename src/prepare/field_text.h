// How the readers of every format build a record's texts from the pieces an
// export gives: lines joined with one blank, keyword lists split, the year
// found in a date.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace coword {

// Without the blanks, tabs and line ends around it.
std::string_view trimmedText(std::string_view text);

// Adds a piece (a continuation line, a cell's next line) to a text, with one
// blank between them; an empty piece adds nothing.
void appendJoined(std::string& text, std::string_view piece);

// Adds each item of a list to `items`, trimmed; empty items are left out.
void appendItems(std::vector<std::string>& items, std::string_view list, char separator);

// Adds one item to a list written as text, "; " between items.
void appendListItem(std::string& list, std::string_view item);

// The first four digits in a row in a date ("2019 Mar", "2019/03/01/"), or
// empty when there are none.
std::string yearOf(std::string_view date);

// The text on one line: each line break, with the blanks around it, becomes
// one blank, and the blanks around the whole text go.
void makeOneLine(std::string& text);

// Whether the two texts are equal but for the case of ASCII letters.
bool sameLettersIgnoringCase(std::string_view a, std::string_view b);

}  // namespace coword
