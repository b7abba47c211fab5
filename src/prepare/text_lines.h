// The lines of a decoded export, one after another with their numbers. A line
// is handed on without its LF and without the CR before it, so that CR LF and
// LF files read alike.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace coword {

class TextLines {
 public:
  explicit TextLines(std::string_view text) : text_(text) {}

  // The next line, or false at the end of the text.
  bool next(std::string_view& line) {
    if (at_ >= text_.size()) return false;
    const char* start = text_.data() + at_;
    const void* end = std::memchr(start, '\n', text_.size() - at_);
    const std::size_t length =
        end == nullptr ? text_.size() - at_
                       : static_cast<std::size_t>(static_cast<const char*>(end) - start);
    line = std::string_view(start, length);
    at_ += length + 1;
    ++number_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
  }

  // The 1-based number of the line `next` gave last.
  std::int64_t number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::int64_t number_ = 0;
};

}  // namespace coword
