// Decimal helpers of the step choice and the tick layout. Quotients such as
// RangeMax / TickBase are meant to be whole numbers when a value lies on a
// tick; in binary they come out a few units in the last place off, so their
// floors and ceilings take a value within SnapTolerance (relative) of an
// integer as that integer, and powers of ten are decided the same way.
#pragma once

#include <cstdint>

#include "rtl/Types.h"

namespace korvane::axismath {

inline constexpr Extended SnapTolerance = 0x1p-48L;

// Decimal exponents of finite extended values lie well inside this bound;
// FloorLog10 and CeilLog10 return it for 0 and for infinity.
inline constexpr int64_t ExponentLimit = 100000;

// 10^E, exact up to 10^27 and correctly rounded for small negative E.
Extended Pow10(int64_t E);

// X * 10^E without overflowing or underflowing on the way where the result
// itself is a normal value (10^E alone may lie beyond the extended range).
Extended TimesPow10(Extended X, int64_t E);

// floor(log10 X) and ceil(log10 X) for X > 0; -ExponentLimit for 0 or less,
// +ExponentLimit for infinity, 0 for a value that is not a number.
int64_t FloorLog10(Extended X);
int64_t CeilLog10(Extended X);

// floor(log10(B / A)) and ceil(log10(B / A)) for positive A and B, also
// where the quotient itself overflows or underflows.
int64_t FloorLog10Ratio(Extended B, Extended A);
int64_t CeilLog10Ratio(Extended B, Extended A);

// floor and ceil of a quotient, snapping to a nearby integer.
Extended SnapFloor(Extended Q);
Extended SnapCeil(Extended Q);

// ln(B / A) and log10(B / A) for values of the same sign, also where the
// quotient itself would overflow or underflow.
Extended LnRatio(Extended B, Extended A);
Extended Log10Ratio(Extended B, Extended A);

// An integral extended value as a 64-bit integer: saturated at +-Limit,
// 0 for a value that is not a number.
int64_t ToInt64(Extended V, int64_t Limit = INT64_MAX);

// Integer division that truncates toward zero, with the smallest multiple of
// N at or above C and the largest at or below it (N >= 1, |C| moderate).
inline int64_t CeilMultiple(int64_t C, int64_t N) {
  return C >= 0 ? ((C + N - 1) / N) * N : -((-C) / N) * N;
}
inline int64_t FloorMultiple(int64_t C, int64_t N) {
  return C >= 0 ? (C / N) * N : -((-C + N - 1) / N) * N;
}

}  // namespace korvane::axismath
