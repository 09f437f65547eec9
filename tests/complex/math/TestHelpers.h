// Comparison helpers shared by the complex tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>

#include "complex/math/Complex.h"

namespace korvane {

// Printing lives in the same namespace as the record types so that argument-dependent lookup finds
// it from gtest's message templates. With 21 significant digits, two different 64-bit-mantissa
// values never print alike.
inline std::ostream& operator<<(std::ostream& os, const TComplexRec& z) {
  return os << std::setprecision(21) << '(' << static_cast<long double>(z.Re) << ", "
            << static_cast<long double>(z.Im) << ')';
}
inline std::ostream& operator<<(std::ostream& os, const TPolComplRec& p) {
  return os << std::setprecision(21) << "(norm " << static_cast<long double>(p.Norm) << ", arg "
            << static_cast<long double>(p.Arg) << ')';
}

}  // namespace korvane

namespace korvane_test {

using korvane::Extended;
using korvane::TComplexRec;
using korvane::TPolComplRec;

inline constexpr Extended kPi = 3.14159265358979323846264338327950288L;
inline constexpr Extended kPiHalf = kPi / 2;
// The spacing of values from 1 up to 2 with a 64-bit mantissa; NormwiseUlps scales it to other
// magnitudes.
inline constexpr Extended kEps = 0x1p-63L;  // one unit in the last place of 1

// Bit-for-bit equality, with the sign of a zero, and NaN equal to NaN.
inline bool Same(Extended a, Extended b) {
  // NaN compares unequal even to itself, so it has to be settled before the == below.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

// Error of (re, im) against (wantRe, wantIm), in units of the last place of
// the larger part of the wanted value.
inline Extended NormwiseUlps(Extended re, Extended im, Extended wantRe, Extended wantIm) {
  // One scale serves both parts, so a tiny part beside a large one is barely tested; callers
  // needing it accurate must also check its ratio.
  const Extended scale = std::max(std::fabs(wantRe), std::fabs(wantIm));
  const Extended err = std::max(std::fabs(re - wantRe), std::fabs(im - wantIm));
  // Zero has no binary exponent to scale by, so only an exact zero of either sign passes; INFINITY
  // exceeds every finite limit.
  if (scale == 0) return err == 0 ? 0 : INFINITY;
  // For a wanted (3, 4) the scale is 4, ilogb gives 2, and one unit is 4 * 2^-63 = 2^-61.
  return err / (std::ldexp(1.0L, std::ilogb(scale)) * kEps);
}

inline ::testing::AssertionResult Near(const TComplexRec& got, const TComplexRec& want,
                                       Extended ulps = 4) {
  const Extended e = NormwiseUlps(got.Re, got.Im, want.Re, want.Im);
  if (e <= ulps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << got << " is " << static_cast<double>(e) << " ulps from " << want;
}

// Norm and angle share one scale, so a large angle loosens the check on the norm. Angles a full
// turn apart do not match.
inline ::testing::AssertionResult Near(const TPolComplRec& got, const TPolComplRec& want,
                                       Extended ulps = 4) {
  const Extended e = NormwiseUlps(got.Norm, got.Arg, want.Norm, want.Arg);
  if (e <= ulps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << got << " is " << static_cast<double>(e) << " ulps from " << want;
}

// Zero imaginary parts leave the scale to the wanted value alone.
inline ::testing::AssertionResult NearReal(Extended got, Extended want, Extended ulps = 4) {
  const Extended e = NormwiseUlps(got, 0, want, 0);
  if (e <= ulps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << got << " is " << static_cast<double>(e) << " ulps from " << want;
}

inline ::testing::AssertionResult Same(const TComplexRec& got, const TComplexRec& want) {
  if (Same(got.Re, want.Re) && Same(got.Im, want.Im)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " is not exactly " << want;
}

// Compares the stored fields, not the point they describe: (2, 0) and (-2, pi) differ.
inline ::testing::AssertionResult Same(const TPolComplRec& got, const TPolComplRec& want) {
  if (Same(got.Norm, want.Norm) && Same(got.Arg, want.Arg)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " is not exactly " << want;
}

}  // namespace korvane_test
