#include "complex/math/Complex.h"

#include <cmath>

#include "complex/math/ComplexParts.h"

namespace korvane {

namespace {

using complex_parts::Pi;
using complex_parts::PiHalf;
using complex_parts::SumError;

// The sums of the sequence forms fold in index order. Where a partial sum was
// rounded and later elements cancel it (1E30, 1, -1E30), the rounding errors
// are all that is left of the true sum; they are collected alongside and
// added back at the end. A fold without rounding has nothing to add back and
// keeps its result bit for bit (including the sign of a zero).
void AddLost(Extended& sum, Extended lost) {
  if (lost != 0 && std::isfinite(lost)) sum += lost;
}

}  // namespace

const TComplexRec CZero = {0.0L, 0.0L};
const TComplexRec Re1 = {1.0L, 0.0L};
const TComplexRec Im1 = {0.0L, 1.0L};
const TPolComplRec PolarZero = {0.0L, 0.0L};
const TPolComplRec Re1polar = {1.0L, 0.0L};
const TPolComplRec Im1polar = {1.0L, PiHalf};

// --- Cartesian construction and measures ---------------------------------

TComplexRec SetComplex(Extended Re, Extended Im) { return {Re, Im}; }

Extended CSqrNorm(const TComplexRec& A) { return complex_parts::SqrNorm(A.Re, A.Im); }

Extended CNorm(const TComplexRec& A) { return std::sqrt(CSqrNorm(A)); }

Extended CArg(const TComplexRec& A) {
  // Divide by the larger component, so that the quotient stays in [-1, 1].
  if (std::fabs(A.Im) > std::fabs(A.Re)) {
    if (A.Im > 0) return PiHalf - std::atan(A.Re / A.Im);
    return -PiHalf - std::atan(A.Re / A.Im);
  }
  if (A.Re == 0) return 0.0L;
  if (A.Re > 0) return std::atan(A.Im / A.Re);
  // A negative zero imaginary part counts as >= 0: every negative real has
  // the angle pi.
  if (A.Im >= 0) return std::atan(A.Im / A.Re) + Pi;
  return std::atan(A.Im / A.Re) - Pi;
}

Extended ScalMult(const TComplexRec& A, const TComplexRec& B) {
  const Extended p = A.Re * B.Re;
  const Extended q = A.Im * B.Im;
  if ((p < 0 && q > 0) || (p > 0 && q < 0)) {
    // The two products cancel, and their rounding errors may be all that is
    // left of the sum. e = A.Im*B.Im - q is exact, and A.Re*B.Re + q is
    // rounded only once (fused), so the sum is within two units in the last
    // place however close the products are.
    const Extended e = std::fma(A.Im, B.Im, -q);
    const Extended f = std::fma(A.Re, B.Re, q);
    return f + e;
  }
  return p + q;
}

// --- Cartesian arithmetic --------------------------------------------------

#if !defined(KORVANE_OLDER_BUILD)
TComplexRec CScal(const TComplexRec& A, Extended X) { return {X * A.Re, X * A.Im}; }
#else
TComplexRec CScaleTo(const TComplexRec& A, Extended X) { return {X * A.Re, X * A.Im}; }
#endif

TComplexRec CConj(const TComplexRec& A) { return {A.Re, -A.Im}; }

#if !defined(KORVANE_OLDER_BUILD)
TComplexRec CSqr(const TComplexRec& A) {
#else
TComplexRec CSquare(const TComplexRec& A) {  // the older build's CSqr
#endif
  return {A.Re * A.Re - A.Im * A.Im, A.Re * A.Im * 2.0L};
}

#if !defined(KORVANE_OLDER_BUILD)  // the older build has no CSqrt
TComplexRec CSqrt(const TComplexRec& A) {
  const Extended r = CNorm(A);
  TComplexRec R;
  if (std::fabs(A.Im) < std::fabs(A.Re)) {
    // Near the real axis r and |A.Re| agree in their leading digits, and
    // r - |A.Re| would cancel them away (with |A.Im| < 1E-10 |A.Re| nothing
    // is left). Take that component from the product of the two instead:
    // Re * Im = A.Im / 2.
    const Extended big = std::sqrt((r + std::fabs(A.Re)) * 0.5L);
    const Extended small = std::fabs(A.Im) / (big * 2.0L);
    if (A.Re > 0) {
      R.Re = big;
      R.Im = small;
    } else {
      R.Re = small;
      R.Im = big;
    }
  } else {
    R.Re = std::sqrt((r + A.Re) * 0.5L);
    R.Im = std::sqrt((r - A.Re) * 0.5L);
  }
  if (A.Im < 0) R.Im = -R.Im;
  return R;
}
#endif

TComplexRec CInv(const TComplexRec& A) {
  const Extended n = CSqrNorm(A);
  return {A.Re / n, -A.Im / n};
}

TComplexRec CDiff(const TComplexRec& A, const TComplexRec& B) { return {A.Re - B.Re, A.Im - B.Im}; }

#if !defined(KORVANE_OLDER_BUILD)  // the older build has no CDiff(X, A)
TComplexRec CDiff(Extended X, const TComplexRec& A) { return {X - A.Re, -A.Im}; }
#endif

TComplexRec CDiv(const TComplexRec& A, const TComplexRec& B) {
  const Extended n = CSqrNorm(B);
  return {(A.Re * B.Re + A.Im * B.Im) / n, (A.Im * B.Re - A.Re * B.Im) / n};
}

#if !defined(KORVANE_OLDER_BUILD)  // the older build has only the sequence form
TComplexRec CSum(const TComplexRec& A, const TComplexRec& B) { return {A.Re + B.Re, A.Im + B.Im}; }

TComplexRec CSum(const TComplexRec& A, Extended X) { return {A.Re + X, A.Im}; }
#endif

TComplexRec CSum(std::span<const TComplexRec> A) {
  if (A.empty()) return CZero;
  TComplexRec acc = A[0];
  Extended lostRe = 0.0L, lostIm = 0.0L;
  for (std::size_t i = 1; i < A.size(); ++i) {
    const TComplexRec before = acc;
    CInc(acc, A[i]);
    lostRe += SumError(before.Re, A[i].Re, acc.Re);
    lostIm += SumError(before.Im, A[i].Im, acc.Im);
  }
  AddLost(acc.Re, lostRe);
  AddLost(acc.Im, lostIm);
  return acc;
}

#if !defined(KORVANE_OLDER_BUILD)  // the older build has only the sequence form
TComplexRec CProd(const TComplexRec& A, const TComplexRec& B) {
  return {A.Re * B.Re - A.Im * B.Im, A.Re * B.Im + A.Im * B.Re};
}
#endif

TComplexRec CProd(std::span<const TComplexRec> A) {
  if (A.empty()) return Re1;
  TComplexRec acc = A[0];
  for (std::size_t i = 1; i < A.size(); ++i) CMult(acc, A[i]);
  return acc;
}

// --- Cartesian arithmetic in place -----------------------------------------
// Both operands are read in full before A is written, so B may be A itself.

TComplexRec CScale(TComplexRec& A, Extended X) {
  A = {X * A.Re, X * A.Im};
  return A;
}

TComplexRec CInc(TComplexRec& A, const TComplexRec& B) {
  A = {A.Re + B.Re, A.Im + B.Im};
  return A;
}

TComplexRec CMult(TComplexRec& A, const TComplexRec& B) {
  const Extended ar = A.Re, ai = A.Im, br = B.Re, bi = B.Im;
  A = {ar * br - ai * bi, ai * br + ar * bi};
  return A;
}

// --- Polar functions ---------------------------------------------------------

TPolComplRec SetPolar(Extended Norm, Extended Arg) {
#if defined(KORVANE_OLDER_BUILD)  // the older build does not fold a negative norm
  return {Norm, Arg};
#else
  if (Norm < 0) return {std::fabs(Norm), Arg >= 0 ? Arg + Pi : Arg - Pi};
  return {std::fabs(Norm), Arg};
#endif
}

Extended PolarScalMult(const TPolComplRec& A, const TPolComplRec& B) {
  const Extended d = A.Arg - B.Arg;
  const Extended err = SumError(A.Arg, -B.Arg, d);
  if (err == 0) return A.Norm * B.Norm * std::cos(d);
  // The difference was rounded: for angles far from zero the dropped part is
  // no longer small against the period, and cos(d) alone would be the
  // cosine of some other angle. cos(d + err) from its two parts instead.
  return A.Norm * B.Norm * (std::cos(d) * std::cos(err) - std::sin(d) * std::sin(err));
}

#if !defined(KORVANE_OLDER_BUILD)
TPolComplRec PolarScal(const TPolComplRec& A, Extended X) {
  const Extended n = A.Norm * X;
  if (n < 0) return {std::fabs(n), A.Arg >= 0 ? A.Arg - Pi : A.Arg + Pi};
  return {n, A.Arg};
}
#else
// The older build's PolarScal, with the tie at angle 0 on the other side.
TPolComplRec PolarScaleTo(const TPolComplRec& A, Extended X) {
  const Extended n = A.Norm * X;
  if (n < 0) return {std::fabs(n), A.Arg > 0 ? A.Arg - Pi : A.Arg + Pi};
  return {n, A.Arg};
}
#endif

TPolComplRec PolarConj(const TPolComplRec& A) { return {A.Norm, -A.Arg}; }

TPolComplRec PolarMult(TPolComplRec& A, const TPolComplRec& B) {
  A = {A.Norm * B.Norm, A.Arg + B.Arg};
  return A;
}

TPolComplRec PolarSquare(const TPolComplRec& A) { return {A.Norm * A.Norm, A.Arg * 2.0L}; }

TPolComplRec PolarInv(const TPolComplRec& A) { return {1.0L / A.Norm, -A.Arg}; }

TPolComplRec PolarDiv(const TPolComplRec& A, const TPolComplRec& B) {
  return {A.Norm / B.Norm, A.Arg - B.Arg};
}

#if !defined(KORVANE_OLDER_BUILD)  // the older build has only the sequence form
TPolComplRec PolarProd(const TPolComplRec& A, const TPolComplRec& B) {
  return {A.Norm * B.Norm, A.Arg + B.Arg};
}
#endif

TPolComplRec PolarProd(std::span<const TPolComplRec> A) {
  if (A.empty()) return Re1polar;
  TPolComplRec acc = A[0];
  Extended lostArg = 0.0L;
  for (std::size_t i = 1; i < A.size(); ++i) {
    const Extended before = acc.Arg;
    PolarMult(acc, A[i]);
    lostArg += SumError(before, A[i].Arg, acc.Arg);
  }
  AddLost(acc.Arg, lostArg);
  return acc;
}

// --- Conversions -------------------------------------------------------------

TPolComplRec ComplToPolar(const TComplexRec& A) { return {CNorm(A), CArg(A)}; }

TPolComplRec ComplToPolarSN(const TComplexRec& A, Extended& SqrNorm) {
  SqrNorm = CSqrNorm(A);
  TPolComplRec R;
  R.Norm = std::sqrt(SqrNorm);
  R.Arg = CArg(A);
  return R;
}

TComplexRec CPolarToDec(const TPolComplRec& A) {
  return {A.Norm * std::cos(A.Arg), A.Norm * std::sin(A.Arg)};
}

}  // namespace korvane
