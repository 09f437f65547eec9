// Elementary functions of a complex argument, on the records of Complex.h,
// in extended precision. Stateless; arguments are not checked (a zero or
// negative norm for a logarithm, the poles of the inverse functions and
// overflowing exponentials go to the floating-point unit as they are).
#pragma once

#include "complex/math/Complex.h"

namespace korvane {

// e^Z in polar form: (exp Z.Re, Z.Im), the angle not reduced.
TPolComplRec Cexp(const TComplexRec& Z);
#if !defined(KORVANE_OLDER_BUILD)  // the older build has no CDexp
// e^Z in Cartesian form.
TComplexRec CDexp(const TComplexRec& Z);
#endif
// ln of a polar value: (ln P.Norm, P.Arg); the branch is the angle P carries,
// so Cln(Cexp(Z)) gives Z back.
TComplexRec Cln(const TPolComplRec& P);
#if !defined(KORVANE_OLDER_BUILD)  // the older build has no CDln
// Principal logarithm of a Cartesian value: (ln |Z|, CArg(Z)).
TComplexRec CDln(const TComplexRec& Z);
#endif
TComplexRec Csin(const TComplexRec& Z);
TComplexRec Ccos(const TComplexRec& Z);
// C := cos Z and S := sin Z, sharing the hyperbolic parts. All of Z is read
// before C is written, and C is written before S, so Z may be C or S.
void Trig(const TComplexRec& Z, TComplexRec& C, TComplexRec& S);
// Inverse hyperbolic tangent, 1/2 ln((1 + Z) / (1 - Z)) on the principal
// branch of CArg: the imaginary part lies in (-pi/2, pi/2], and on the cuts
// (real Z beyond +-1) it is +pi/2 for either sign of a zero imaginary part.
TComplexRec CArctgh(const TComplexRec& Z);
// Inverse tangent, -i CArctgh(i Z).
TComplexRec CArctg(const TComplexRec& Z);

}  // namespace korvane
