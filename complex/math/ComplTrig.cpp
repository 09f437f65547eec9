#include "complex/math/ComplTrig.h"

#include <cmath>

#include "complex/math/ComplexParts.h"

namespace korvane {

namespace {

using complex_parts::Pi;
using complex_parts::SqrNorm;
using complex_parts::SumError;

struct TSinCos {
  Extended Sin;
  Extended Cos;
};

// Arguments up to this size are reduced by SinCos itself.
constexpr Extended kReduceLimit = 0x1p24L;
constexpr Extended kTwoOverPi = 0xa2f9836e4e44152ap-64L;
// pi/2 = kHalfPi1 + kHalfPi2 + kHalfPi3 + (less than 2^-147). The first two
// have 40 significant bits, so that k times them is exact for |k| < 2^24.
constexpr Extended kHalfPi1 = 0xc90fdaa221p-39L;
constexpr Extended kHalfPi2 = 0xd18469898dp-80L;
constexpr Extended kHalfPi3 = -0xeba3f91f1976b7eep-146L;
// Adding and subtracting 1.5 * 2^63 rounds an extended real below 2^62 to
// the nearest integer.
constexpr Extended kRoundShift = 0x1.8p63L;

// sin x and cos x. The library reduces every argument beyond pi/4 with its
// exact many-digit method, which costs about as much as the sine and cosine
// themselves; here x = k pi/2 + r for |x| up to 2^24 with pi/2 in three
// parts (Cody and Waite): x - k kHalfPi1 and k kHalfPi2 are exact, and r
// comes as r + lo, two extended reals, with an error below 2^-120. The
// library's sin and cos of r (|r| <= pi/4, which it does not reduce) are
// corrected for lo to first order, and the quadrant k mod 4 places them.
// Where r is below 2^-40 (x next to a multiple of pi/2) that error would
// show in the last digits, and the library reduces x itself, as it does for
// x beyond 2^24, infinite or NaN.
TSinCos SinCos(Extended x) {
  const Extended a = std::fabs(x);
  if (a > 0.785L && a <= kReduceLimit) {
    const Extended k = (x * kTwoOverPi + kRoundShift) - kRoundShift;
    const Extended hi = x - k * kHalfPi1;  // exact (the two are within a factor of 2)
    const Extended mid = k * kHalfPi2;  // exact
    const Extended r1 = hi - mid;
    const Extended lo1 = SumError(hi, -mid, r1) - k * kHalfPi3;
    const Extended r = r1 + lo1;
    const Extended lo = lo1 - (r - r1);
    if (std::fabs(r) >= 0x1p-40L) {
      const Extended s0 = std::sin(r), c0 = std::cos(r);
      const Extended s = s0 + lo * c0, c = c0 - lo * s0;
      // |k| < 2^24, exact in a double; its two lowest bits are the quadrant.
      switch (static_cast<int32_t>(static_cast<double>(k)) & 3) {
        case 0: return {s, c};
        case 1: return {c, -s};
        case 2: return {-s, -c};
        default: return {-c, s};
      }
    }
  }
  return {std::sin(x), std::cos(x)};
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// The x87 unit's logarithm and two-argument arctangent, the instructions
// that the C library's log1pl and atan2l run for an extended real, without
// the call, the saving of the operands around it and the error-number
// checks.

// ln 2 rounded to extended precision, the constant of fldln2.
constexpr Extended Ln2 = 0.693147180559945309417232121458176568L;

// ln(1 + u) for u >= 0 (or NaN): ln 2 * log2(1 + u). fyl2xp1 keeps the
// leading digits of a small u but is defined only for |u| < 1 - sqrt(2)/2;
// beyond that 1 + u is formed and fyl2x takes its logarithm, as the library
// does.
Extended Log1p(Extended u) {
  Extended r;
  if (u < 0.29L) {
    asm("fyl2xp1" : "=t"(r) : "0"(u), "u"(Ln2) : "st(1)");
  } else {
    asm("fyl2x" : "=t"(r) : "0"(1.0L + u), "u"(Ln2) : "st(1)");
  }
  return r;
}

// atan2(y, x).
Extended Atan2(Extended y, Extended x) {
  Extended r;
  asm("fpatan" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
  return r;
}
#else
Extended Log1p(Extended u) { return std::log1p(u); }
Extended Atan2(Extended y, Extended x) { return std::atan2(y, x); }
#endif

// The angle of Re + i Im in (-pi, pi] with the rules of CArg where Im is
// zero: pi for a negative Re (for either sign of the zero), 0 for the zero
// number; otherwise the two-argument arctangent.
Extended Angle(Extended Re, Extended Im) {
  if (Im == 0) {
    if (Re < 0) return Pi;
    if (Re == 0) return 0.0L;
  }
  return Atan2(Im, Re);
}

// Below this |y| the exponential e^|y| is finite (ln of the largest
// extended real is 11356.52...).
constexpr Extended kExpLimit = 11356.0L;

struct THyperbolic {
  Extended Cosh;
  Extended Sinh;
};

// cosh y and sinh y from one exponential. t = e^|y| - 1 keeps its leading
// digits also for small |y|, where e^|y| alone would lose them to the 1.
// With e = 1 + t and w = t^2 / 2e: cosh y = 1 + w and sinh |y| = t - w,
// the small correction w added to the leading term, for small |y|; further
// out cosh y = (e + 1/e) / 2 and sinh |y| = (t + t/e) / 2, sums without
// cancellation. Beyond kExpLimit (and for infinite or NaN y) the library's
// own.
THyperbolic CoshSinh(Extended y) {
  const Extended a = std::fabs(y);
  if (!(a < kExpLimit)) return {std::cosh(y), std::sinh(y)};
  const Extended t = std::expm1(a);
  const Extended e = 1.0L + t;
  if (a < 0.5L) {
    const Extended w = 0.5L * t * t / e;
    return {1.0L + w, std::copysign(t - w, y)};
  }
  return {0.5L * (e + 1.0L / e), std::copysign(0.5L * (t + t / e), y)};
}

// atanh(x + i y). The real part is 1/4 ln(|1 + Z|^2 / |1 - Z|^2)
// = 1/4 ln(1 + 4x / |1 - Z|^2): one quotient, never negative for x >= 0;
// for x < 0 the same with 1 + Z and 1 - Z exchanged and the sign turned,
// so that log1p never sees a negative argument and small Z keep all their
// digits. The imaginary part is half the angle of (1 + Z) / (1 - Z), which
// is that of (1 + Z)(1 - conj Z) = ((1 - x)(1 + x) - y^2, 2y): the division
// by |1 - Z|^2 > 0 does not change the angle, and 2y keeps the sign of y
// exactly (also for huge |x|, where the quotient's own imaginary part would
// be lost to cancellation). On the cuts (real Z beyond +-1) the imaginary
// part is +pi/2 for either sign of a zero y, as CArg gives pi for the
// negative quotient there.
[[gnu::always_inline]] inline TComplexRec Arctgh(Extended x, Extended y) {
  const Extended re = x < 0 ? -0.25L * Log1p(-4.0L * x / SqrNorm(1.0L + x, y))
                            : 0.25L * Log1p(4.0L * x / SqrNorm(1.0L - x, y));
  return {re, 0.5L * Angle((1.0L - x) * (1.0L + x) - y * y, 2.0L * y)};
}

}  // namespace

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
  const TSinCos t = SinCos(Z.Re);
  const THyperbolic h = CoshSinh(Z.Im);
  return {t.Sin * h.Cosh, t.Cos * h.Sinh};
}

TComplexRec Ccos(const TComplexRec& Z) {
  const TSinCos t = SinCos(Z.Re);
  const THyperbolic h = CoshSinh(Z.Im);
  return {t.Cos * h.Cosh, -(t.Sin * h.Sinh)};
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

TComplexRec CArctgh(const TComplexRec& Z) { return Arctgh(Z.Re, Z.Im); }

TComplexRec CArctg(const TComplexRec& Z) {
  const TComplexRec U = Arctgh(-Z.Im, Z.Re);  // of i Z
  return {U.Im, -U.Re};  // -i U
}

}  // namespace korvane
