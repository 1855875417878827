/*
 * Models the extended-memory service with a vector that holds at most one block; handle 1 marks
 * that a block is allocated.
 */
#include "platform/extended_store.h"

#include <cmath>
#include <cstring>

#include "calendar/number_reading.h"

namespace orvane {

namespace {

constexpr int kNoBlockError = 0xA0;  // "all extended memory is allocated"

}  // namespace

int RequiredKilobytes() {
  // 315000 bytes, already even, give 315.0 when divided by 1000, so the result is 315.
  const int bytes = 63 * 5000;
  const int even = bytes / 2 * 2;
  return static_cast<int>(RoundHalfEven(even / 1000.0));
}

bool StorePresent(const ExtendedStore& store) { return store.present; }

int32_t LargestFreeBlock(const ExtendedStore& store) {
  return store.present && store.handle == 0 ? store.freeKilobytes : 0;
}

int AllocateStore(ExtendedStore& store, int32_t kilobytes) {
  // Refused when there is no service, when a block is already held, or when the size is above the
  // free amount or negative.
  if (!store.present || store.handle != 0 || kilobytes > store.freeKilobytes || kilobytes < 0) {
    return kNoBlockError;
  }
  // The block is zero-filled.
  store.block.assign(static_cast<size_t>(kilobytes) * 1024, 0);
  store.handle = 1;
  return 0;
}

void FreeStore(ExtendedStore& store) {
  store.block.clear();
  store.block.shrink_to_fit();
  store.handle = 0;
}

}  // namespace orvane
