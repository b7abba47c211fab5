// The word file as the word list reads it: found by its name or by one that
// differs in ASCII case only, with its line ends converted like a document's
// (lone CRs first, then LF to CR LF), so that a word file with LF or CR line
// ends gives one word per line as well. A word file with CR LF line ends reads
// exactly as it stands.
//
// The file is read as a stream, never held whole: a word file may be any size,
// while the word list keeps only its distinct words.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace coword {

// The start of a line of the word file, as much of it as the word list needs,
// and whether the whole line is well-formed UTF-8.
struct WordFileLine {
  std::string_view start;
  bool utf8 = false;
};

// Every line: its first `width` bytes (fewer when a character of a UTF-8
// line would be cut short there), the byte order mark that may open the file
// left out. Lines end at CR LF; a final line without one counts, a final 0x1A
// does not. Reading stops early when `take` returns false. A file that cannot
// be opened raises "Open error" (SDF/1001, retry, default) naming it; after a
// default there are no lines and the result is false. True when the file was
// read.
bool readWordFileLines(const std::string& wordFileName, std::size_t width,
                       const std::function<bool(const WordFileLine& line)>& take);

}  // namespace coword
