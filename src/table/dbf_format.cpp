/*
 * Reads and writes the fixed prefix of a dBASE table: the header with version, date, record count,
 * header length and record length, then one descriptor per field and a terminator. encodePrefix
 * lays these bytes out for a new table, and layOut gives fields their names and offsets before
 * that. decodeLayout checks a prefix read from disk and rebuilds the field list with offsets.
 * Every count is stored low byte first.
 */
#include "table/dbf_format.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <ctime>

namespace coword::dbf {
namespace {

void putLittle16(std::uint8_t* out, std::uint32_t value) {
  out[0] = static_cast<std::uint8_t>(value);
  out[1] = static_cast<std::uint8_t>(value >> 8);
}

// Two 16-bit halves, low half first: 0x00012345 becomes the bytes 45 23 01 00.
void putLittle32(std::uint8_t* out, std::uint32_t value) {
  putLittle16(out, value);
  putLittle16(out + 2, value >> 16);
}

std::uint32_t little16(const std::uint8_t* in) {
  return static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8;
}

// Zero-filling first leaves a short name ended by zero bytes, which decodeDescriptor stops at.
// Character fields use bytes 16 and 17 as one 16-bit width, so a width of 300 is stored as 44 and
// 1.
void encodeDescriptor(const Field& field, std::uint8_t* out) {
  std::fill(out, out + kDescriptorSize, 0);
  std::copy_n(field.name.begin(), std::min(field.name.size(), kMaxNameLength), out);
  out[11] = static_cast<std::uint8_t>(field.type);
  if (field.isNumeric()) {
    out[16] = static_cast<std::uint8_t>(field.width);
    out[17] = static_cast<std::uint8_t>(field.decimals);
  } else {
    out[16] = static_cast<std::uint8_t>(field.width % 256);
    out[17] = static_cast<std::uint8_t>(field.width / 256);
  }
}

// The name is read up to the first zero byte or the name limit, then upper-cased. Any type but
// character or numeric reports damage, with only the name set.
Damage decodeDescriptor(const std::uint8_t* in, Field& field) {
  std::size_t length = 0;
  while (length < kMaxNameLength && in[length] != 0) ++length;
  field.name.assign(reinterpret_cast<const char*>(in), length);
  for (char& c : field.name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  switch (in[11]) {
    case 'C':
      field.type = FieldType::Character;
      field.width = in[16] + 256 * in[17];
      field.decimals = 0;
      return Damage::None;
    case 'N':
      field.type = FieldType::Numeric;
      field.width = in[16];
      field.decimals = in[17];
      return Damage::None;
    default:
      return Damage::UnknownFieldType;
  }
}

}  // namespace

Date today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// The fixed header, one descriptor slot per field, then the terminator.
std::size_t headerLength(std::size_t fieldCount) {
  return kHeaderSize + kDescriptorSize * fieldCount + kTerminatorSize;
}

void encodeHeaderCounts(std::uint8_t* out, Date date, std::uint32_t recordCount,
                        std::uint16_t headerLength, std::uint16_t recordLength) {
  out[0] = kVersion;
  // The year is kept in one byte as years since 1900.
  out[1] = static_cast<std::uint8_t>(date.year - 1900);
  out[2] = static_cast<std::uint8_t>(date.month);
  out[3] = static_cast<std::uint8_t>(date.day);
  encodeRecordCount(out + kRecordCountOffset, recordCount);
  putLittle16(out + 8, headerLength);
  putLittle16(out + 10, recordLength);
}

void encodeRecordCount(std::uint8_t* out, std::uint32_t recordCount) {
  putLittle32(out, recordCount);
}

// Joins the two halves that encodeRecordCount wrote, back into one 32-bit count.
std::uint32_t decodeRecordCount(const std::uint8_t* in) {
  return little16(in) | little16(in + 2) << 16;
}

std::vector<std::uint8_t> encodePrefix(const std::vector<Field>& fields, Date date,
                                       std::uint32_t recordCount) {
  assert(fields.size() <= kMaxFields);
  std::vector<std::uint8_t> bytes(headerLength(fields.size()), 0);
  // Starts at 1 for the flag byte each record begins with, so widths 10 and 8 give a record length
  // of 19.
  std::size_t recordLength = 1;
  for (const Field& field : fields) recordLength += static_cast<std::size_t>(field.width);
  assert(recordLength <= kMaxRecordLength);
  encodeHeaderCounts(bytes.data(), date, recordCount, static_cast<std::uint16_t>(bytes.size()),
                     static_cast<std::uint16_t>(recordLength));
  std::uint8_t* descriptor = bytes.data() + kHeaderSize;
  for (const Field& field : fields) {
    encodeDescriptor(field, descriptor);
    descriptor += kDescriptorSize;
  }
  descriptor[0] = kDescriptorsEnd;
  descriptor[1] = 0;
  return bytes;
}

// Offsets follow the flag byte: widths 10 and 8 get offsets 1 and 11, and 19 is returned. Names
// are cut to the name limit after storedFieldName, and non-numeric fields drop their decimals.
std::size_t layOut(std::vector<Field>& fields) {
  std::size_t offset = 1;
  for (Field& field : fields) {
    field.name = storedFieldName(field.name);
    if (field.name.size() > kMaxNameLength) field.name.resize(kMaxNameLength);
    if (!field.isNumeric()) field.decimals = 0;
    field.offset = static_cast<int>(offset);
    offset += static_cast<std::size_t>(field.width);
  }
  return offset;
}

bool isKnownVersion(std::uint8_t version) {
  switch (version) {
    case 0x03: case 0x07:                         // plain tables
    case 0x83: case 0x87: case 0xF5: case 0xE5:   // with a memo file
    case 0x06: case 0x86: case 0xE6: case 0xF6:   // the same, encrypted
    case 0x30: case 0x31: case 0x32:              // the other dialect
      return true;
    default:
      return false;
  }
}

// Read from bytes 8 and 9 alone, before the rest of the prefix is known to be present.
std::uint32_t claimedHeaderLength(const std::uint8_t* header) { return little16(header + 8); }

Damage decodeLayout(const std::uint8_t* bytes, std::size_t size, Layout& layout) {
  assert(size >= kHeaderSize);
  if (!isKnownVersion(bytes[0])) return Damage::UnknownVersion;
  layout.headerLength = little16(bytes + 8);
  layout.recordLength = little16(bytes + 10);
  layout.fields.clear();
  // The header length must cover at least the fixed header and lie within the bytes read;
  // otherwise the descriptors are reported as cut short.
  if (layout.headerLength < kHeaderSize || size < layout.headerLength) {
    return Damage::DescriptorsCutShort;
  }
  // Whole slots only: what is left before the header length is the terminator.
  for (std::size_t at = kHeaderSize; at + kDescriptorSize <= layout.headerLength;
       at += kDescriptorSize) {
    // The terminator byte ends the list before the header length is reached.
    if (bytes[at] == kDescriptorsEnd) break;
    Field field;
    if (Damage damage = decodeDescriptor(bytes + at, field); damage != Damage::None) return damage;
    layout.fields.push_back(std::move(field));
  }
  // Records are read at the stride the header names; every field must lie inside it.
  std::size_t offset = 1;
  // Offsets are recomputed as layOut gives them, from the decoded widths.
  for (Field& field : layout.fields) {
    field.offset = static_cast<int>(offset);
    offset += static_cast<std::size_t>(field.width);
  }
  // A stride wider than the fields is accepted. Widths 10 and 10 under a record length of 19 end
  // at offset 21 and report damage.
  if (layout.recordLength == 0 || offset > layout.recordLength) return Damage::FieldsOutsideRecord;
  return Damage::None;
}

}  // namespace coword::dbf
