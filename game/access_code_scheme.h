// How the access code is scrambled: a generator of its own from a fixed seed shifts each of
// the six stored characters within the printable codes.
#pragma once

#include <cstdint>

inline constexpr int AccessCodeLength = 6;
inline constexpr std::uint32_t AccessCodeSeed = 0x2F6B1D93u;
inline constexpr std::uint32_t AccessCodeShiftBound = 90;
inline constexpr int AccessCodeFirstChar = 33;  // '!'
inline constexpr int AccessCodeRange = 94;      // '!' .. '~'
