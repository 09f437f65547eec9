#include "graph/axis/AxisMath.h"

#include <cmath>

#include "rtl/RoundHalfEven.h"

namespace korvane::axismath {

namespace {

constexpr int kExactPowers = 27;  // 5^27 < 2^64: 10^0 .. 10^27 are exact

}  // namespace

Extended Pow10(int64_t E) {
  if (E >= 0 && E <= kExactPowers) {
    Extended P = 1;
    for (int64_t i = 0; i < E; ++i) P *= 10;
    return P;
  }
  if (E < 0 && E >= -kExactPowers) return 1 / Pow10(-E);
  if (E > ExponentLimit) return INFINITY;
  if (E < -ExponentLimit) return 0;
  return std::pow(10.0L, static_cast<Extended>(E));
}

Extended TimesPow10(Extended X, int64_t E) {
  if (E >= -kExactPowers && E <= kExactPowers) return E >= 0 ? X * Pow10(E) : X / Pow10(-E);
  // Two factors of at most about 10^5000 each, whose product is 10^E.
  const int64_t Half = E / 2;
  return X * Pow10(Half) * Pow10(E - Half);
}

int64_t FloorLog10(Extended X) {
  if (std::isnan(X)) return 0;
  if (!(X > 0)) return -ExponentLimit;
  if (std::isinf(X)) return ExponentLimit;
  int64_t E = static_cast<int64_t>(std::floor(std::log10(X)));
  // log10 may be a unit off near powers of ten; decide by the powers.
  if (X >= Pow10(E + 1) * (1 - SnapTolerance)) return E + 1;
  if (X < Pow10(E) * (1 - SnapTolerance)) return E - 1;
  return E;
}

int64_t CeilLog10(Extended X) {
  if (std::isnan(X)) return 0;
  if (!(X > 0)) return -ExponentLimit;
  if (std::isinf(X)) return ExponentLimit;
  int64_t E = static_cast<int64_t>(std::ceil(std::log10(X)));
  if (X <= Pow10(E - 1) * (1 + SnapTolerance)) return E - 1;
  if (X > Pow10(E) * (1 + SnapTolerance)) return E + 1;
  return E;
}

namespace {

bool Representable(Extended Q) { return std::isfinite(Q) && std::isnormal(Q); }

}  // namespace

int64_t FloorLog10Ratio(Extended B, Extended A) {
  const Extended Q = B / A;
  if (Representable(Q)) return FloorLog10(Q);
  return ToInt64(std::floor(Log10Ratio(B, A)), ExponentLimit);
}

int64_t CeilLog10Ratio(Extended B, Extended A) {
  const Extended Q = B / A;
  if (Representable(Q)) return CeilLog10(Q);
  return ToInt64(std::ceil(Log10Ratio(B, A)), ExponentLimit);
}

namespace {

// The tolerance is relative to the larger of Q and its nearest integer: a
// quotient a little below 1 is taken as 1, but a quotient far below 1 (a
// range end a tiny fraction of a step above 0) is not taken as 0.
bool NearInteger(Extended Q, Extended& R) {
  R = RoundHalfEven(Q);
  return std::fabs(Q - R) <= SnapTolerance * std::fmax(std::fabs(Q), std::fabs(R));
}

}  // namespace

Extended SnapFloor(Extended Q) {
  Extended R;
  if (std::isfinite(Q) && NearInteger(Q, R)) return R;
  return std::floor(Q);
}

Extended SnapCeil(Extended Q) {
  Extended R;
  if (std::isfinite(Q) && NearInteger(Q, R)) return R;
  return std::ceil(Q);
}

Extended LnRatio(Extended B, Extended A) {
  const Extended Q = B / A;
  if (std::isfinite(Q) && Q > 0 && std::isnormal(Q)) return std::log(Q);
  return std::log(std::fabs(B)) - std::log(std::fabs(A));
}

Extended Log10Ratio(Extended B, Extended A) {
  const Extended Q = B / A;
  if (std::isfinite(Q) && Q > 0 && std::isnormal(Q)) return std::log10(Q);
  return std::log10(std::fabs(B)) - std::log10(std::fabs(A));
}

int64_t ToInt64(Extended V, int64_t Limit) {
  if (std::isnan(V)) return 0;
  if (V >= static_cast<Extended>(Limit)) return Limit;
  if (V <= -static_cast<Extended>(Limit)) return -Limit;
  return static_cast<int64_t>(V);
}

}  // namespace korvane::axismath
