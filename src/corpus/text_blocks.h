// A document or word file as the line-end conversion reads it: in blocks of
// 512 bytes, only the last one shorter (possibly empty).
//
// Text from classic Mac systems ends its lines with CR alone, which the
// conversion would keep as an ordinary character, joining every line of the
// file into one. So before a block is handed on, every CR in it that is not
// directly followed by LF (in the file, across block boundaries too, or at
// the file's end) becomes LF. A CR LF pair is never touched, so files with
// CR LF or LF line ends read exactly as they stand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace coword {

class TextBlocks {
 public:
  // Reads up to `size` bytes into `data`: the count, fewer than `size` only
  // where the file ends (0 at its end), below 0 after a read error, which
  // ends the file as well.
  using Source = std::function<std::int64_t(char* data, std::size_t size)>;

  explicit TextBlocks(Source source);

  // The next block; its size is 512 except for the last one.
  std::size_t next(const char*& data);

 private:
  void refill();
  void settleCarriageReturns(std::size_t available);

  Source source_;
  std::vector<char> chunk_;
  std::size_t filled_ = 0;    // bytes of chunk_ that are handed out as blocks
  std::size_t position_ = 0;  // next byte to hand out
  bool carried_ = false;      // the byte after filled_ is the file's next byte
  bool ended_ = false;
};

}  // namespace coword
