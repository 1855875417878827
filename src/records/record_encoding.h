// Building accounting records byte for byte as a file server writes them: the fixtures of
// reader tests and the output of the synthetic file generator.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace orvane {

// Comment types the analysis cares about.
inline constexpr uint8_t kLoginComment = 3;
inline constexpr uint8_t kLogoutComment = 4;
inline constexpr uint8_t kServerBootComment = 8;
inline constexpr uint8_t kServerDownComment = 9;

// The longest record: 22 bytes of header and 10 bytes of comment data.
inline constexpr size_t kMaxRecordBytes = 32;

// Every field of one record. Fields that the record's comment type does not carry are
// ignored when it is encoded (a logout has no commentStamp, a type 7 record no nodeAddress).
struct RecordFields {
  std::array<uint8_t, 6> leadingBytes{};  // offsets 0-5, not interpreted by the reader
  // Offsets 6-11: year (two digits, 96 for 1996), month, day, hour, minute, second.
  std::array<uint8_t, 6> timeStamp{96, 3, 4, 8, 0, 0};
  std::array<uint8_t, 4> middleBytes{};  // offsets 12-15, not interpreted by the reader
  std::array<uint8_t, 4> clientId{};     // offsets 16-19, the user's bindery object ID
  uint8_t typeHighByte = 0;              // offset 20, ignored by the reader
  uint8_t commentType = kLoginComment;   // offset 21
  // Comment data of types 3, 4 and 5: network number, then the station's node address.
  std::array<uint8_t, 4> networkNumber{};
  std::array<uint8_t, 6> nodeAddress{};
  // Comment data of types 6 (six bytes the reader skips), 8 and 9 (the server's own time
  // stamp of the boot or down, in the order of timeStamp).
  std::array<uint8_t, 6> commentStamp{};
};

// Bytes a record of this comment type occupies: 32 for 3, 4, 5; 28 for 6, 8, 9; else 22.
size_t AccountingRecordLength(uint8_t commentType);

// Writes the record into out, which must hold kMaxRecordBytes, and returns its length.
size_t EncodeAccountingRecordInto(const RecordFields& fields, uint8_t* out);

// The record as the bytes a server would have written.
std::string EncodeAccountingRecord(const RecordFields& fields);

}  // namespace orvane
