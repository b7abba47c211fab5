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

// Every line, as the fixed-width import cuts it for a record of `width`
// bytes: its first `width` bytes, padded with blanks. Lines end at CR LF; a
// final line without one counts, a final 0x1A does not. Reading stops early
// when `take` returns false. A file that cannot be opened raises "Open error"
// (SDF/1001, retry, default) naming it; after a default there are no lines
// and the result is false. True when the file was read.
bool readWordFileLines(const std::string& wordFileName, std::size_t width,
                       const std::function<bool(std::string_view line)>& take);

}  // namespace coword
