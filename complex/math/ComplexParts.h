// The constants and small computations shared by the complex arithmetic and
// the elementary functions, inline for the inner work of the latter (the
// exported CSqrNorm is defined through SqrNorm). Not installed.
#pragma once

#include "rtl/Types.h"

namespace korvane::complex_parts {

// pi and pi/2 rounded to extended precision.
inline constexpr Extended Pi = 3.14159265358979323846264338327950288L;
inline constexpr Extended PiHalf = 1.57079632679489661923132169163975144L;

inline Extended SqrNorm(Extended Re, Extended Im) { return Re * Re + Im * Im; }

// The exact rounding error of s = a + b (two-sum): a + b = s + SumError.
inline Extended SumError(Extended a, Extended b, Extended s) {
  const Extended bv = s - a;
  return (a - (s - bv)) + (b - bv);
}

}  // namespace korvane::complex_parts
