#include "table/sorted_index.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstring>

#include "base/disk.h"
#include "table/record_scanner.h"
#include "table/store_failures.h"

// The index file, in pages of 1024 bytes; page 0 is the header, the other
// pages form a balanced tree whose leaves all stand at the same depth. Pages
// are written children first, so the root is the last page.
//
// Header page (integers little-endian):
//   0    2    signature, 6 (an index without condition)
//   2    2    update counter, 1
//   4    4    file offset of the root page
//   8    4    file offset of the first free page, 0
//   12   2    entry size = key length + 8
//   14   2    key length
//   16   2    key decimals, 0
//   18   2    most entries per page, 18
//   20   2    half of it, 9
//   22   256  key expression, e.g. "upper(word)", zero-filled
//   278  1    unique flag, 0
//   279  1    zero
//   280  1    descending flag, 0
//   281  1    zero
//   282  256  condition, empty
//   538  12   tag name, e.g. "WORD"
//   550  474  zero
//
// Tree page:
//   0    2    number of entries n
//   2    38   19 offsets (2 bytes each) of the entry slots inside the page
//   40   ...  19 slots of entry size: child page offset (4), record number (4),
//             key; slot i's child holds the keys before entry i, slot n holds
//             only the child after the last entry. Leaves have child offset 0.
namespace coword {
namespace {

constexpr std::size_t kPageSize = 1024;
constexpr std::size_t kMaxEntries = 18;
constexpr std::size_t kSlotsOffset = 2 + 2 * (kMaxEntries + 1);

void put16(char* out, std::uint32_t value) {
  out[0] = static_cast<char>(value & 0xFF);
  out[1] = static_cast<char>((value >> 8) & 0xFF);
}

void put32(char* out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out + 2, value >> 16);
}

void putText(char* out, std::size_t room, const std::string& text) {
  std::memcpy(out, text.data(), std::min(room - 1, text.size()));
}

// Lays the entries out as tree pages after the pages already in `file`.
class TreeWriter {
 public:
  TreeWriter(std::vector<char>& file, const std::vector<std::uint32_t>& order,
             const std::vector<char>& keys, std::size_t keyLength)
      : file_(file), order_(order), keys_(keys), keyLength_(keyLength) {}

  // Writes the tree and returns the root page's offset.
  std::uint32_t write() {
    int height = 1;
    while (capacity(height) < order_.size()) ++height;
    return writeNode(0, order_.size(), height);
  }

 private:
  static std::size_t capacity(int height) {
    std::size_t entries = kMaxEntries;
    for (int h = 1; h < height; ++h) entries = (entries + 1) * (kMaxEntries + 1) - 1;
    return entries;
  }

  // Writes the node for entries [first, first + count) at the given height:
  // the entries are shared out evenly over as few children as can hold them.
  std::uint32_t writeNode(std::size_t first, std::size_t count, int height) {
    std::vector<std::uint32_t> children;
    std::vector<std::size_t> entries;
    if (height == 1) {
      for (std::size_t i = 0; i < count; ++i) entries.push_back(first + i);
    } else {
      std::size_t below = capacity(height - 1);
      std::size_t childCount = (count + 1 + below) / (below + 1);
      std::size_t inChildren = count - (childCount - 1);
      std::size_t at = first;
      for (std::size_t c = 0; c < childCount; ++c) {
        std::size_t share = inChildren / childCount + (c < inChildren % childCount ? 1 : 0);
        children.push_back(writeNode(at, share, height - 1));
        at += share;
        if (c + 1 < childCount) entries.push_back(at++);
      }
    }
    return writePage(entries, children);
  }

  std::uint32_t writePage(const std::vector<std::size_t>& entries,
                          const std::vector<std::uint32_t>& children) {
    const std::size_t entrySize = keyLength_ + 8;
    const std::size_t offset = file_.size();
    file_.resize(offset + kPageSize, 0);
    char* page = file_.data() + offset;
    put16(page, static_cast<std::uint32_t>(entries.size()));
    for (std::size_t slot = 0; slot <= kMaxEntries; ++slot) {
      put16(page + 2 + 2 * slot, static_cast<std::uint32_t>(kSlotsOffset + slot * entrySize));
    }
    for (std::size_t slot = 0; slot <= entries.size(); ++slot) {
      char* out = page + kSlotsOffset + slot * entrySize;
      if (slot < children.size()) put32(out, children[slot]);
      if (slot == entries.size()) break;
      std::uint32_t record = order_[entries[slot]];
      put32(out + 4, record);
      std::memcpy(out + 8, keys_.data() + (record - 1) * keyLength_, keyLength_);
    }
    return static_cast<std::uint32_t>(offset);
  }

  std::vector<char>& file_;
  const std::vector<std::uint32_t>& order_;
  const std::vector<char>& keys_;
  std::size_t keyLength_;
};

void writeHeaderPage(char* page, std::uint32_t root, std::size_t keyLength,
                     const std::string& keyText, const std::string& tagName) {
  put16(page + 0, 6);
  put16(page + 2, 1);
  put32(page + 4, root);
  put16(page + 12, static_cast<std::uint32_t>(keyLength + 8));
  put16(page + 14, static_cast<std::uint32_t>(keyLength));
  put16(page + 18, kMaxEntries);
  put16(page + 20, kMaxEntries / 2);
  putText(page + 22, 256, keyText);
  putText(page + 538, 12, tagName);
}

// Writes the whole file in one write; 0 or the errno of the failed open or write.
int writeFile(const std::string& path, const std::vector<char>& bytes) {
  int error = 0;
  std::unique_ptr<File> file = disk().open(path, OpenMode::CreateWrite, error);
  if (!file) return error;
  std::int64_t written = file->writeAt(0, bytes.data(), bytes.size());
  if (written < 0) return static_cast<int>(-written);
  return static_cast<std::size_t>(written) < bytes.size() ? ENOSPC : 0;
}

std::string baseNameUpper(const std::string& path) {
  std::string base = path.substr(path.find_last_of('/') + 1);
  base = base.substr(0, base.find('.'));
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return base;
}

}  // namespace

SortedIndex::SortedIndex(std::string path, int keyField, std::string keyText)
    : path_(std::move(path)), keyField_(keyField), keyText_(std::move(keyText)) {}

bool SortedIndex::build(Table& table) {
  const Field& key = table.fields().at(static_cast<std::size_t>(keyField_));
  const std::size_t keyLength = static_cast<std::size_t>(key.width);
  const std::uint32_t count = table.recordCount();
  std::vector<char> keys(count * keyLength);
  RecordScanner scanner(table);
  char* out = keys.data();
  while (const char* record = scanner.next()) {
    for (std::size_t k = 0; k < keyLength; ++k) {
      *out++ = static_cast<char>(std::toupper(static_cast<unsigned char>(record[key.offset + k])));
    }
  }
  order_.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) order_[i] = i + 1;
  std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
    return std::memcmp(keys.data() + (a - 1) * keyLength, keys.data() + (b - 1) * keyLength,
                       keyLength) < 0;
  });
  positionOf_.assign(count + 1, 0);
  for (std::uint32_t p = 0; p < count; ++p) positionOf_[order_[p]] = p;

  std::vector<char> bytes(kPageSize, 0);
  std::uint32_t root = TreeWriter(bytes, order_, keys, keyLength).write();
  writeHeaderPage(bytes.data(), root, keyLength, keyText_, baseNameUpper(path_));
  for (int tries = 0;; ++tries) {
    int error = writeFile(path_, bytes);
    if (error == 0) return true;
    if (raiseCreateError({path_, error, tries}, "TABLES", 1006).decision != Decision::Retry) {
      return false;
    }
  }
}

std::uint32_t SortedIndex::next(std::uint32_t recordNumber) const {
  if (recordNumber == 0 || recordNumber >= positionOf_.size()) return 0;
  std::size_t position = positionOf_[recordNumber] + 1;
  return position < order_.size() ? order_[position] : 0;
}

}  // namespace coword
