// Rounding to an integer with halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -0.5 -> -0), the rule of every real that becomes an integer:
// pixels, EPS coordinates, counts. The result is taken from the bits of the
// value, so it is exact whatever floating-point rounding mode is in force
// (rint, nearbyint and llrint follow that mode) and costs no more than the
// rounding instruction.
#pragma once

#include <cstdint>

#include "rtl/ExtendedBits.h"

namespace korvane {

namespace detail {

// The magnitude of B rounded, for a magnitude below 2^63.
inline uint64_t RoundedMagnitude(TExtendedBits B) {
  // value = Mant * 2^(e - 63); e < -1 is below one half.
  const int e = (B.SignExp & 0x7FFF) - 16383;
  if (e < -1) return 0;
  const int fractionBits = 63 - e;  // 1 .. 64
  const uint64_t whole = (B.Mant >> 1) >> (fractionBits - 1);
  const uint64_t fraction = B.Mant << (64 - fractionBits);  // its top bit weighs one half
  constexpr uint64_t kHalf = uint64_t{1} << 63;
  const bool up = fraction > kHalf || (fraction == kHalf && (whole & 1) != 0);
  return whole + (up ? 1 : 0);
}

}  // namespace detail

// V rounded. Magnitudes of 2^63 and more are integers already and, like
// infinities and values that are not a number, come back as they are.
inline Extended RoundHalfEven(Extended V) {
  const TExtendedBits b = SplitExtended(V);
  if ((b.SignExp & 0x7FFF) >= 16383 + 63) return V;
  const auto m = static_cast<Extended>(detail::RoundedMagnitude(b));
  return (b.SignExp & 0x8000) != 0 ? -m : m;
}

// V rounded and held within [-Limit, Limit] (0 <= Limit < 2^63); a value
// that is not a number gives 0.
inline int64_t RoundHalfEvenClamped(Extended V, int64_t Limit) {
  if (V != V) return 0;
  if (V >= static_cast<Extended>(Limit)) return Limit;
  if (V <= -static_cast<Extended>(Limit)) return -Limit;
  const TExtendedBits b = SplitExtended(V);
  const auto m = static_cast<int64_t>(detail::RoundedMagnitude(b));
  return (b.SignExp & 0x8000) != 0 ? -m : m;
}

}  // namespace korvane
