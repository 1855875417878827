// The generator's random source: splitmix64 and integer arithmetic only, so that every
// machine draws the same numbers from the same seed. Drawn once or more per record, so the
// draws are inline.
#pragma once

#include <cstdint>

namespace orvane {

struct Random {
  uint64_t state;
};

// The next 64 random bits.
inline uint64_t NextRandom(Random* random) {
  uint64_t z = (random->state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A whole number in [0, n), n > 0.
inline uint64_t RandomBelow(Random* random, uint64_t n) {
  return static_cast<uint64_t>((static_cast<unsigned __int128>(NextRandom(random)) * n) >> 64);
}

// A whole number in [low, high].
inline uint64_t RandomBetween(Random* random, uint64_t low, uint64_t high) {
  return low + RandomBelow(random, high - low + 1);
}

// A fraction in [0, 1) with 53 random bits: exact, so comparisons agree everywhere.
inline double RandomUnit(Random* random) {
  return static_cast<double>(NextRandom(random) >> 11) * 0x1.0p-53;
}

}  // namespace orvane
