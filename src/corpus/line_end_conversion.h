// Documents come with CR LF, LF or CR line ends, while the fixed-width import
// separates lines only at CR LF. Every CR that no LF follows first becomes LF
// (TextBlocks); then the conversion works on blocks of 512 bytes: every LF
// becomes CR LF, then every CR CR becomes one CR; trailing blanks of the last
// (short) block are dropped.
//
// The word file goes through the same conversion as it is read, so that a
// word file with LF or CR line ends reads as one word per line too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace coword {

inline constexpr std::size_t kLineEndBlockSize = 512;

// Appends the converted form of one block of `size` bytes (at most 512). A
// block shorter than 512 bytes is the last one: its trailing blanks go.
void appendConvertedBlock(const char* data, std::size_t size, std::string& out);

// The converted form of a whole file's bytes, lone CRs included.
std::string convertedLineEnds(std::string_view bytes);

// Copies document k to its converted copy "t<k>.txt", replacing an earlier
// copy. A document that does not exist gives an empty copy and is named in
// the missing-document warning; one that exists but cannot be read (a
// directory, a FIFO, a device, no permission) raises "Open error" naming it
// (BASE/1001, retry, default: taken as empty). A copy that cannot be made
// raises "Create error" naming it (BASE/1004, retry, default); a copy whose
// bytes cannot all be written (a full disk) is removed and raises "Write
// error" naming it (BASE/1011, default). After either default the document is
// taken as empty, never counted from an older copy or from part of itself:
// false then.
bool convertLineEnds(std::int64_t documentNumber);

class InputFileNames;
// The same, looking the document up among names listed before.
bool convertLineEnds(std::int64_t documentNumber, InputFileNames& names);

}  // namespace coword
