#include "complex/math/ComplTrig.h"

#include <cmath>

namespace korvane {

TPolComplRec Cexp(const TComplexRec& Z) { return SetPolar(std::exp(Z.Re), Z.Im); }

#if !defined(KORVANE_OLDER_BUILD)  // the older build has no CDexp
TComplexRec CDexp(const TComplexRec& Z) { return CPolarToDec(Cexp(Z)); }
#endif

TComplexRec Cln(const TPolComplRec& P) { return {std::log(P.Norm), P.Arg}; }

#if !defined(KORVANE_OLDER_BUILD)  // the older build has no CDln
TComplexRec CDln(const TComplexRec& Z) {
  const Extended n = CSqrNorm(Z);
  if (n > 0.5L && n < 2.0L) {
    // Near the unit circle ln |Z| is small, and taking the logarithm of the
    // rounded norm would leave only its rounding error (Z = (1, 1E-15) would
    // give 0). ln |Z| = 1/2 ln(1 + t) with t = |Z|^2 - 1 formed without
    // cancellation: a - 1 is exact for the larger component a in (0.5, 1.42).
    const Extended a = std::fmax(std::fabs(Z.Re), std::fabs(Z.Im));
    const Extended b = std::fmin(std::fabs(Z.Re), std::fabs(Z.Im));
    return {0.5L * std::log1p((a - 1.0L) * (a + 1.0L) + b * b), CArg(Z)};
  }
  return Cln(ComplToPolar(Z));
}
#endif

TComplexRec Csin(const TComplexRec& Z) {
  return {std::sin(Z.Re) * std::cosh(Z.Im), std::cos(Z.Re) * std::sinh(Z.Im)};
}

TComplexRec Ccos(const TComplexRec& Z) {
  return {std::cos(Z.Re) * std::cosh(Z.Im), -(std::sin(Z.Re) * std::sinh(Z.Im))};
}

void Trig(const TComplexRec& Z, TComplexRec& C, TComplexRec& S) {
  const Extended x = Z.Re;
  const Extended y = Z.Im;
  const Extended cx = std::cos(x);
  const Extended sx = std::sin(x);
  Extended ch, sh;
  if (std::fabs(y) < 1E-4L) {
    ch = std::cosh(y);
    sh = (y * y / 6.0L + 1.0L) * y;  // sinh y to the cubic term
  } else {
    const Extended e = std::exp(y);
    ch = (1.0L / e + e) / 2.0L;
    if (std::fabs(y) < 1.0L)
      // e - 1/e cancels the leading digits of e for small |y| (about 13 bits
      // at |y| = 1E-4); the library's sinh keeps them.
      sh = std::sinh(y);
    else
      sh = (e - 1.0L / e) / 2.0L;
  }
  C = {cx * ch, -(sx * sh)};
  S = {sx * ch, cx * sh};
}

TComplexRec CArctgh(const TComplexRec& Z) {
  const Extended x = Z.Re;
  const Extended y = Z.Im;
  const TComplexRec D = SetComplex(1.0L - x, -y);  // 1 - Z
  const TComplexRec N = SetComplex(x + 1.0L, y);   // 1 + Z
  TComplexRec Q = CDiv(N, D);
  if (std::fabs(x) >= 0x1p32L) {
    // For huge |x| the imaginary part of the quotient comes from two products
    // of opposite sign that cancel completely (y(1 - x) + (1 + x)y = 2y). The
    // quotient lies near -1, on the cut of the logarithm, so a lost or
    // flipped sign of that part turns the result's imaginary part from
    // -pi/2 into +pi/2. Use the cancelled form directly.
    Q.Im = (2.0L * y) / CSqrNorm(D);
  }
  if (CSqrNorm(Z) < 0.25L) {
    // For small Z the quotient is 1 + 2Z + ..., and the logarithm of its
    // rounded norm would keep only rounding error of the real part
    // (CArctgh((1E-20, 0)) would be 0). ln |Q|^2 = ln(1 + 4x / |1 - Z|^2),
    // taken on the side where the argument of log1p is not negative.
    const Extended re = x < 0 ? -0.25L * std::log1p(-4.0L * x / CSqrNorm(N))
                              : 0.25L * std::log1p(4.0L * x / CSqrNorm(D));
    return {re, 0.5L * CArg(Q)};
  }
  const TComplexRec L = Cln(ComplToPolar(Q));
#if !defined(KORVANE_OLDER_BUILD)
  return CScal(L, 0.5L);
#else
  return CScaleTo(L, 0.5L);
#endif
}

TComplexRec CArctg(const TComplexRec& Z) {
  const TComplexRec T = SetComplex(-Z.Im, Z.Re);  // i Z
  const TComplexRec U = CArctgh(T);
  return SetComplex(U.Im, -U.Re);  // -i U
}

}  // namespace korvane
