// The bits of an Extended: a 64-bit mantissa with an explicit integer bit,
// then 15 bits of biased exponent (bias 16383) under the sign bit. Exact
// work on the value (text conversion, rounding) reads and writes them
// directly, so that it depends on no floating-point state.
#pragma once

#include <cstdint>
#include <cstring>

#include "rtl/Types.h"

namespace korvane {

struct TExtendedBits {
  uint64_t Mant;
  uint16_t SignExp;
};

// Reads the bits where V is stored, with loads of their own sizes.
inline TExtendedBits SplitExtended(const Extended& V) {
  TExtendedBits b;
  std::memcpy(&b.Mant, &V, sizeof b.Mant);
  std::memcpy(&b.SignExp, reinterpret_cast<const char*>(&V) + sizeof b.Mant, sizeof b.SignExp);
  return b;
}

inline Extended JoinExtended(uint64_t Mant, uint16_t SignExp) {
  Extended v = 0;
  std::memcpy(&v, &Mant, sizeof Mant);
  std::memcpy(reinterpret_cast<char*>(&v) + sizeof Mant, &SignExp, sizeof SignExp);
  return v;
}

}  // namespace korvane
