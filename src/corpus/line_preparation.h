// What a line of the word file or of a document becomes before it is
// normalised (term_normalization.h), so that words a separator joins are words
// of their own and accented letters become their plain letters instead of
// vanishing:
//
// 1. A tab, '/', '\' and '|' become blanks ("input/output" is INPUT OUTPUT).
// 2. In a line that is well-formed UTF-8, the dashes U+2012 to U+2015 (figure
//    dash, en dash, em dash, horizontal bar) become blanks, and then the line is
//    transliterated by ICU's "Latin-ASCII" transform ("café" is "cafe", "ß" is
//    "ss", a no-break space a blank).
//
// What stays outside ASCII, and every byte from 128 of a line that is not
// UTF-8, the normalisation deletes. The hyphen-minus is no separator: it is
// deleted too, so "co-word" stays one word.
#pragma once

#include <string>
#include <string_view>

namespace coword {

// The first line of a file without the UTF-8 byte order mark that may open
// it.
std::string_view withoutByteOrderMark(std::string_view firstLine);

// Prepares lines one after the other in room of its own. An ASCII line
// without separators, the usual line, is given back as it is, without a copy
// and without going through ICU.
class LinePreparation {
 public:
  // The prepared line: `line` itself, or a view of this object's room that
  // holds until the next call.
  std::string_view prepared(std::string_view line);
  // The same for the start of a line whose whole, `wholeLineIsUtf8` says, is
  // well-formed UTF-8 (the start must not end inside a character).
  std::string_view prepared(std::string_view line, bool wholeLineIsUtf8);

 private:
  std::string room_;
  std::string transliterated_;
};

// Prepares the lines of one document in their order, the first without its
// byte order mark: the line tables store them, the counting of a document
// whose lines went on in further records reads them again.
class DocumentLinePreparation {
 public:
  std::string_view prepared(std::string_view line) {
    if (first_) line = withoutByteOrderMark(line);
    first_ = false;
    return lines_.prepared(line);
  }

 private:
  LinePreparation lines_;
  bool first_ = true;
};

}  // namespace coword
