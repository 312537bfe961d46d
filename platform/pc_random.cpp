// A small pseudo-random generator: a permuted congruential generator on 32 bits.
#include <cstdint>

#include "platform/pc.h"

std::uint32_t RandomGenerator::Below(std::uint32_t bound) {
  if (bound == 0) return 0;
  // A 32-bit linear congruential step, its output scrambled by a data-dependent shift and a
  // multiply, so that neighbouring seeds (clock readings) still give unrelated numbers.
  state = state * 747796405u + 2891336453u;
  std::uint32_t word = ((state >> ((state >> 28) + 4u)) ^ state) * 277803737u;
  word = (word >> 22) ^ word;
  // Scaling instead of a remainder keeps every value equally likely up to rounding.
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(word) * bound) >> 32);
}
