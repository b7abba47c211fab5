// Expected table files spelled out byte by byte, to compare with what the
// corpus phases leave on disk. The date of last update is taken from the
// actual file, since it is the day the test runs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace coword::testing {

struct ExpectedField {
  std::string name;
  char type;  // 'C' or 'N'
  int width;
  int decimals = 0;
};

inline void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The whole file: header (with the date bytes of `actual`), descriptors,
// terminator, the records (each with its deletion mark) and the end mark.
inline std::string tableBytes(const std::vector<ExpectedField>& fields,
                              const std::vector<std::string>& records, const std::string& actual) {
  std::uint32_t recordLength = 1;
  for (const ExpectedField& f : fields) recordLength += static_cast<std::uint32_t>(f.width);
  std::string out;
  out.push_back('\x03');
  out += actual.size() >= 4 ? actual.substr(1, 3) : std::string(3, '\0');
  putLittleEndian(out, static_cast<std::uint32_t>(records.size()), 4);
  putLittleEndian(out, static_cast<std::uint32_t>(32 + 32 * fields.size() + 2), 2);
  putLittleEndian(out, recordLength, 2);
  out.append(20, '\0');
  for (const ExpectedField& f : fields) {
    std::string name = f.name;
    name.resize(11, '\0');
    out += name;
    out.push_back(f.type);
    out.append(4, '\0');
    if (f.type == 'C') {
      out.push_back(static_cast<char>(f.width % 256));
      out.push_back(static_cast<char>(f.width / 256));
    } else {
      out.push_back(static_cast<char>(f.width));
      out.push_back(static_cast<char>(f.decimals));
    }
    out.append(14, '\0');
  }
  out += std::string("\x0D\x00", 2);
  for (const std::string& record : records) out += record;
  out.push_back('\x1A');
  return out;
}

// A live record: the blank deletion mark, then the fields' texts.
inline std::string liveRecord(std::initializer_list<std::string> fields) {
  std::string record(1, ' ');
  for (const std::string& field : fields) record += field;
  return record;
}

// A character field's text padded with blanks to its width.
inline std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A numeric field's text right-aligned in its width.
inline std::string rightAligned(const std::string& text, std::size_t width) {
  std::string aligned(width - text.size(), ' ');
  aligned += text;
  return aligned;
}

// "<prefix><k><suffix>", as the per-document files are named.
inline std::string numbered(const char* prefix, long long k, const char* suffix) {
  std::string name = prefix;
  name += std::to_string(k);
  name += suffix;
  return name;
}

}  // namespace coword::testing
