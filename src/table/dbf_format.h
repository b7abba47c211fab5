// The bytes of a table file. A file is, in this order:
//
//   header        32 bytes
//   descriptors   32 bytes per field, in field order
//   terminator    0x0D 0x00
//   records       record n (from 1) at headerLength + (n - 1) * recordLength
//   end mark      0x1A directly after the last record; the file ends with it
//
// Integers are little-endian and unsigned.
//
// Header:
//   0      version byte, 0x03 as written
//   1..3   date of last update: year - 1900 (one byte), month, day
//   4..7   number of records
//   8..9   header length = 32 + 32 * fields + 2 (the offset of record 1)
//   10..11 record length = 1 + the sum of the field widths
//   12..31 zero when created; a later header write leaves them as they are
//
// Field descriptor:
//   0..10  name, upper case, at most 10 characters, the rest zero (byte 10 always zero)
//   11     type letter 'C' or 'N'
//   12..15 zero
//   16     N: width      C: width % 256
//   17     N: decimals   C: width / 256   (a character field may be 65 535 wide)
//   18..31 zero
//
// Record: the deletion mark (' ' live, '*' deleted), then every field's bytes
// with no separator. A character field is its text padded with blanks; a
// numeric field is the right-aligned text of its number, or asterisks when the
// number did not fit. A freshly appended record is all blanks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "table/field.h"

namespace coword::dbf {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr std::size_t kTerminatorSize = 2;
constexpr std::uint8_t kVersion = 0x03;
constexpr std::uint8_t kDescriptorsEnd = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr char kLiveMark = ' ';
constexpr char kDeletedMark = '*';
constexpr std::size_t kMaxNameLength = 10;
// The header length must fit its two bytes: 32 + 32 * 2046 + 2 = 65 506.
constexpr std::size_t kMaxFields = 2046;
constexpr std::size_t kMaxRecordLength = 65535;

struct Date {
  int year = 0;  // e.g. 2024
  int month = 1;
  int day = 1;
};

// Today's local date, as a header records it.
Date today();

std::size_t headerLength(std::size_t fieldCount);

// Header bytes 0..11: version, date, record count, header and record length.
// Written on creation and when a table is flushed or closed after its record
// count changed; bytes 12..31 are left as the file holds them.
constexpr std::size_t kHeaderCountsSize = 12;
void encodeHeaderCounts(std::uint8_t* out, Date date, std::uint32_t recordCount,
                        std::uint16_t headerLength, std::uint16_t recordLength);

// Header bytes 4..7, the record count alone: written whenever it changes.
constexpr std::uint64_t kRecordCountOffset = 4;
constexpr std::size_t kRecordCountSize = 4;
void encodeRecordCount(std::uint8_t* out, std::uint32_t recordCount);
std::uint32_t decodeRecordCount(const std::uint8_t* in);

// The whole prefix of a new file: header, descriptors and terminator.
std::vector<std::uint8_t> encodePrefix(const std::vector<Field>& fields, Date date,
                                       std::uint32_t recordCount);

// Lays the fields out in a record: offsets from 1, names stored upper case.
// Returns the record length.
std::size_t layOut(std::vector<Field>& fields);

bool isKnownVersion(std::uint8_t version);

enum class Damage {
  None,
  UnknownVersion,
  DescriptorsCutShort,
  UnknownFieldType,
  FieldsOutsideRecord,
};

struct Layout {
  std::vector<Field> fields;
  std::uint32_t headerLength = 0;
  std::uint32_t recordLength = 0;
};

// Reads the version byte and the descriptors. `bytes` holds what the file has
// from offset 0, at least the header and at most the header length; a prefix
// that ends before the header length is cut short.
Damage decodeLayout(const std::uint8_t* bytes, std::size_t size, Layout& layout);

// The header length a 32-byte header claims.
std::uint32_t claimedHeaderLength(const std::uint8_t* header);

}  // namespace coword::dbf
