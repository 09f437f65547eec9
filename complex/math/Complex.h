// Complex numbers in Cartesian and polar form: records, constants and the
// arithmetic on them. Every function is a pure computation in extended
// precision; only the in-place forms (CScale, CInc, CMult, PolarMult) change
// their first argument, and they return a copy of its new value.
//
// Nothing here checks its operands: a zero divisor or an overflowing
// intermediate goes to the floating-point unit as it is, and the result
// (an exception, an infinity or a NaN) follows the floating-point exception
// settings in force, which this unit neither changes nor relies on.
#pragma once

#include <span>

#include "rtl/Types.h"

namespace korvane {

// A complex number in Cartesian form.
struct TComplexRec {
  Extended Re;
  Extended Im;
};

// A complex number in polar form, the angle in radians. No invariant: the
// angle is never reduced to a fixed range, and a record built field by field
// may hold a negative Norm.
struct TPolComplRec {
  Extended Norm;
  Extended Arg;
};

extern const TComplexRec CZero;  // 0
extern const TComplexRec Re1;  // 1
extern const TComplexRec Im1;  // i
extern const TPolComplRec PolarZero;  // norm 0, angle 0
extern const TPolComplRec Re1polar;  // norm 1, angle 0
extern const TPolComplRec Im1polar;  // norm 1, angle pi/2

// --- Cartesian construction and measures ---------------------------------
TComplexRec SetComplex(Extended Re, Extended Im);
Extended CSqrNorm(const TComplexRec& A);  // Re^2 + Im^2
Extended CNorm(const TComplexRec& A);  // |A|
// The angle of A in (-pi, pi]; 0 for the zero number, pi for every negative
// real number including those with a negative-zero imaginary part.
Extended CArg(const TComplexRec& A);
// Scalar product of A and B taken as plane vectors: Re*Re + Im*Im, also
// accurate when the two products cancel.
Extended ScalMult(const TComplexRec& A, const TComplexRec& B);

// --- Cartesian arithmetic --------------------------------------------------
#if !defined(KORVANE_OLDER_BUILD)
TComplexRec CScal(const TComplexRec& A, Extended X);  // X*A
#else
TComplexRec CScaleTo(const TComplexRec& A, Extended X);  // X*A (the older build's CScal)
#endif
TComplexRec CConj(const TComplexRec& A);
#if !defined(KORVANE_OLDER_BUILD)
TComplexRec CSqr(const TComplexRec& A);
#else
TComplexRec CSquare(const TComplexRec& A);  // the older build's CSqr
#endif
#if !defined(KORVANE_OLDER_BUILD)  // the older build has no CSqrt
// Principal square root: the real part is never negative, and the imaginary
// part is negative only for a strictly negative A.Im (so -x has the root
// (0, +sqrt x), also with a negative-zero imaginary part).
TComplexRec CSqrt(const TComplexRec& A);
#endif
TComplexRec CInv(const TComplexRec& A);
TComplexRec CDiff(const TComplexRec& A, const TComplexRec& B);  // A - B
#if !defined(KORVANE_OLDER_BUILD)  // the older build has no CDiff(X, A)
TComplexRec CDiff(Extended X, const TComplexRec& A);  // X - A
#endif
TComplexRec CDiv(const TComplexRec& A, const TComplexRec& B);  // A / B
#if !defined(KORVANE_OLDER_BUILD)  // the older build has only the sequence form
TComplexRec CSum(const TComplexRec& A, const TComplexRec& B);
TComplexRec CSum(const TComplexRec& A, Extended X);
#endif
// Sum of all elements, folded from the first with CInc. The rounding errors
// of the partial sums are carried along and added back at the end, so that a
// later cancellation (1E30, 1, -1E30) leaves the true sum. An empty sequence
// gives CZero.
TComplexRec CSum(std::span<const TComplexRec> A);
#if !defined(KORVANE_OLDER_BUILD)  // the older build has only the sequence form
TComplexRec CProd(const TComplexRec& A, const TComplexRec& B);
#endif
// Product of all elements, folded from the first with CMult; an empty
// sequence gives Re1.
TComplexRec CProd(std::span<const TComplexRec> A);

// --- Cartesian arithmetic in place -----------------------------------------
TComplexRec CScale(TComplexRec& A, Extended X);  // A := X*A
TComplexRec CInc(TComplexRec& A, const TComplexRec& B);  // A := A + B
// A := A*B from the values A held before the call (B may be A itself).
TComplexRec CMult(TComplexRec& A, const TComplexRec& B);

// --- Polar functions ---------------------------------------------------------
#if !defined(KORVANE_OLDER_BUILD)
// A negative Norm is stored as |Norm| with the angle turned by half a turn
// (+pi for an angle >= 0, -pi below); the angle is not reduced otherwise.
#else
// The older build stores both values as given, a negative Norm included.
#endif
TPolComplRec SetPolar(Extended Norm, Extended Arg);
// The scalar product of ScalMult from polar values,
// A.Norm * B.Norm * cos(A.Arg - B.Arg), with the difference of the angles
// taken exactly also where it does not fit in an extended real.
Extended PolarScalMult(const TPolComplRec& A, const TPolComplRec& B);
#if !defined(KORVANE_OLDER_BUILD)
// A times the real X; a negative product turns the angle by half a turn
// (-pi for an angle >= 0, +pi below, so an angle of 0 becomes -pi).
TPolComplRec PolarScal(const TPolComplRec& A, Extended X);
#else
// The older build's PolarScal: a negative product turns an angle > 0 by -pi
// and an angle <= 0 by +pi, so an angle of 0 becomes +pi.
TPolComplRec PolarScaleTo(const TPolComplRec& A, Extended X);
#endif
TPolComplRec PolarConj(const TPolComplRec& A);
TPolComplRec PolarMult(TPolComplRec& A, const TPolComplRec& B);  // in place
TPolComplRec PolarSquare(const TPolComplRec& A);
TPolComplRec PolarInv(const TPolComplRec& A);
TPolComplRec PolarDiv(const TPolComplRec& A, const TPolComplRec& B);
#if !defined(KORVANE_OLDER_BUILD)  // the older build has only the sequence form
TPolComplRec PolarProd(const TPolComplRec& A, const TPolComplRec& B);
#endif
// Product of all elements, folded from the first with PolarMult (angles
// added, not reduced, with the rounding errors of the partial angle sums
// added back as in CSum); an empty sequence gives Re1polar.
TPolComplRec PolarProd(std::span<const TPolComplRec> A);

// --- Conversions -------------------------------------------------------------
TPolComplRec ComplToPolar(const TComplexRec& A);
// As ComplToPolar, and hands back CSqrNorm(A) in SqrNorm. SqrNorm is written
// first, before the angle is taken from A.
TPolComplRec ComplToPolarSN(const TComplexRec& A, Extended& SqrNorm);
TComplexRec CPolarToDec(const TPolComplRec& A);

}  // namespace korvane
