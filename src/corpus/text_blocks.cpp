#include "corpus/text_blocks.h"

#include <algorithm>
#include <utility>

#include "corpus/line_end_conversion.h"

namespace coword {
namespace {

constexpr std::size_t kBlocksPerChunk = 128;
constexpr std::size_t kChunkBytes = kBlocksPerChunk * kLineEndBlockSize;

}  // namespace

// One byte more than the blocks of a chunk is read, so that a CR at the end of
// a chunk is settled by the byte that follows it; that byte starts the next
// chunk.
TextBlocks::TextBlocks(Source source) : source_(std::move(source)), chunk_(kChunkBytes + 1) {}

std::size_t TextBlocks::next(const char*& data) {
  if (position_ == filled_) {
    if (ended_) return 0;
    refill();
  }
  const std::size_t size = std::min(kLineEndBlockSize, filled_ - position_);
  data = chunk_.data() + position_;
  position_ += size;
  return size;
}

void TextBlocks::refill() {
  std::size_t kept = 0;
  if (carried_) {
    chunk_[0] = chunk_[filled_];
    kept = 1;
  }
  std::size_t available = kept;
  while (available < chunk_.size()) {
    const std::size_t wanted = chunk_.size() - available;
    const std::int64_t n = source_(chunk_.data() + available, wanted);
    if (n <= 0) break;
    available += static_cast<std::size_t>(n);
    if (static_cast<std::size_t>(n) < wanted) break;  // the file ends here: no read to learn it
  }
  ended_ = available < chunk_.size();
  carried_ = !ended_;
  filled_ = ended_ ? available : kChunkBytes;
  position_ = 0;
  settleCarriageReturns(available);
}

void TextBlocks::settleCarriageReturns(std::size_t available) {
  for (std::size_t at = 0; at < filled_; ++at) {
    if (chunk_[at] != '\r') continue;
    const bool followedByLineFeed = at + 1 < available && chunk_[at + 1] == '\n';
    if (!followedByLineFeed) chunk_[at] = '\n';
  }
}

}  // namespace coword
