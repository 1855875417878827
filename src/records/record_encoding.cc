/*
 * Lays out one accounting record as bytes at fixed offsets: a 22-byte header, then comment data
 * whose size depends on the comment type. EncodeAccountingRecordInto writes the header, gets the
 * size from AccountingRecordLength and fills only the comment fields of that size.
 * EncodeAccountingRecord wraps the result in a string of exactly that length.
 */
#include "records/record_encoding.h"

#include <cstring>

namespace orvane {

size_t AccountingRecordLength(uint8_t commentType) {
  switch (commentType) {
    case 3:
    case 4:
    case 5:
      return 32;
    case 6:
    case 8:
    case 9:
      return 28;
    default:
      return 22;
  }
}

size_t EncodeAccountingRecordInto(const RecordFields& fields, uint8_t* out) {
  std::memcpy(out, fields.leadingBytes.data(), 6);
  std::memcpy(out + 6, fields.timeStamp.data(), 6);
  std::memcpy(out + 12, fields.middleBytes.data(), 4);
  std::memcpy(out + 16, fields.clientId.data(), 4);
  out[20] = fields.typeHighByte;
  out[21] = fields.commentType;
  const size_t length = AccountingRecordLength(fields.commentType);
  // The branch tests the length rather than the type, so the comment data written always agrees
  // with AccountingRecordLength.
  if (length == 32) {
    std::memcpy(out + 22, fields.networkNumber.data(), 4);
    std::memcpy(out + 26, fields.nodeAddress.data(), 6);
  } else if (length == 28) {
    std::memcpy(out + 22, fields.commentStamp.data(), 6);
  }
  return length;
}

std::string EncodeAccountingRecord(const RecordFields& fields) {
  uint8_t bytes[kMaxRecordBytes];
  const size_t length = EncodeAccountingRecordInto(fields, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

}  // namespace orvane
