// The extended store: one block of memory beside the program's own, addressed by 32-bit
// byte offsets, into which records are copied and from which they are fetched one at a
// time. Transfers move an even number of bytes (an odd length is rounded down).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace orvane {

struct ExtendedStore {
  bool present = true;            // an extended-memory service is available
  int32_t freeKilobytes = 16384;  // largest block the service could hand out
  uint16_t handle = 0;            // 0 while no block is allocated
  std::vector<uint8_t> block;
};

// The size the program reserves: 5000 slots of 63 bytes, in kilobytes (315).
int RequiredKilobytes();

bool StorePresent(const ExtendedStore& store);
int32_t LargestFreeBlock(const ExtendedStore& store);
// Reserves a block of kilobytes x 1024 bytes; 0 on success, else a nonzero error code.
int AllocateStore(ExtendedStore& store, int32_t kilobytes);
void FreeStore(ExtendedStore& store);

// Copies length bytes (rounded down to even) into / out of the block; nothing when no block is
// allocated or the bytes fall outside it. Inline: the analysis moves a record per event.
inline bool InStoreBlock(const ExtendedStore& store, uint32_t offset, uint32_t length) {
  return store.handle != 0 && uint64_t{offset} + length <= store.block.size();
}
inline void StoreBytes(ExtendedStore& store, uint32_t offset, uint32_t length,
                       const uint8_t* bytes) {
  length &= ~1u;
  if (InStoreBlock(store, offset, length)) std::memcpy(store.block.data() + offset, bytes, length);
}
inline void FetchBytes(const ExtendedStore& store, uint32_t offset, uint32_t length,
                       uint8_t* bytes) {
  length &= ~1u;
  if (InStoreBlock(store, offset, length)) std::memcpy(bytes, store.block.data() + offset, length);
}

}  // namespace orvane
