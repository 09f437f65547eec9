#include "graph/axis/AxisStep.h"

#include <cmath>
#include <limits>
#include <string>

#include "graph/axis/AxisMath.h"
#include "rtl/RoundHalfEven.h"

namespace korvane {

namespace {

using namespace axismath;

constexpr int64_t kSmallStepLimit = 922337203685477580;  // INT64_MAX div 10
constexpr int64_t kLargestPower = 1000000000000000000;   // 10^18
constexpr int kSmallStepDecimals = 18;  // the decimals of 10^-18
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

void EndLabelsOnly(TAxisStep& S) {
  S.Denom = 0;
  S.Format = "%g";
}

// round() of a positive real into 1 .. INT32_MAX, halves to even.
int32_t RoundCount(Extended V) {
  const Extended R = RoundHalfEven(V);
  if (!(R >= 1)) return 1;
  if (R >= kInt32Max) return kInt32Max;
  return static_cast<int32_t>(R);
}

void ChooseLogStep(const TAxisCore& A, TAxisStep& S) {
  const Extended R = std::fabs(Log10Ratio(A.RangeMax, A.RangeMin)) / (A.Divisions - 1);
  if (std::isnan(R)) {
    EndLabelsOnly(S);
    return;
  }
  int32_t Code;  // StepNumer
  if (R > 1) {
    const int32_t N = RoundCount(R);
    Code = -N;
    // 10^n; beyond the 64-bit range the largest power of ten stands in, and
    // the layout takes the factor from StepNumer.
    S.Denom = N <= 18 ? static_cast<int64_t>(Pow10(N)) : kLargestPower;
    S.Format = "%.1e";
  } else {
    Code = RoundCount(1 / R);
    S.Denom = 10;
    S.Format = Code >= 5 ? "%.2g" : "%.1g";
  }
  S.Numer = Code;
  const Extended Start = A.RangeStart();
  const Extended Sign = A.RangeMin < 0 ? -1 : 1;
  const Extended Magnitude = std::fabs(Start);
  const int64_t N = std::max<int64_t>(-int64_t{Code}, 1);
  const bool Rising = Magnitude < std::fabs(A.RangeEnd());
  int64_t E;
  if (Rising && Code >= 2)
    E = FloorLog10(Magnitude);
  else if (Rising)
    E = CeilMultiple(CeilLog10(Magnitude), N);
  else
    E = FloorMultiple(FloorLog10(Magnitude), N);
  S.TickBase = Sign * Pow10(E);
}

// The ideal step d = (RangeMax - RangeMin) / (Divisions - 1), with s =
// 0.075 d and the quotient d / M. A range of finite values can be wider than
// the largest extended value; then d comes from half the width.
struct TIdealStep {
  Extended D;     // infinite when the width overflows
  Extended Half;  // d / 2
  explicit TIdealStep(const TAxisCore& A)
      : D((A.RangeMax - A.RangeMin) / (A.Divisions - 1)),
        Half((A.RangeMax / 2 - A.RangeMin / 2) / (A.Divisions - 1)) {}
  Extended S() const { return std::isfinite(D) ? 0.075L * D : 0.15L * Half; }
  Extended Over(Extended M) const { return std::isfinite(D) ? D / M : 2 * (Half / M); }
};

// The label step by d / M, the ideal step over its power of ten: 2, 3 or 5
// times the power, or the next power (the ties follow from rounding halves
// to even). Returns the multiplier 1, 2, 3 or 5; 1 means the next power.
int StepMultiplier(Extended DOverM) {
  const Extended K = RoundHalfEven(DOverM);
  if (K <= 2) return 2;
  if (K == 3) return 3;
  if (K <= 6) return 5;
  return 1;
}

void ChooseLargeStep(const TAxisCore& A, const TIdealStep& D, TAxisStep& Out) {
  const Extended S = D.S();
  // M: the smallest power of ten 10^E (E >= 0) not below s, found by
  // stepping up from a power below it. Powers up to 10^27 are exact, so for
  // every step that 64 bits hold this is the 64-bit search.
  int64_t E = std::max<int64_t>(FloorLog10(S) - 1, 0);
  Extended M = Pow10(E);
  while (S > M) M = Pow10(++E);
  const int Multiplier = StepMultiplier(D.Over(M));
  if (Multiplier == 1) M = Pow10(E + 1);
  const Extended Step = Multiplier * M;
  // A step beyond the largest extended value (a range close to the whole
  // extended range with fewer than three labelled positions) has no
  // multiples to label.
  if (!std::isfinite(Step)) {
    EndLabelsOnly(Out);
    return;
  }
  Out.Numer = Step;
  Out.TickBase = Step == M ? M / 2 : M;
  if (M > 1000) {
    const Extended Top = std::fmax(std::fabs(A.RangeMin), A.RangeMax);
    Out.Format = "%." + std::to_string(CeilLog10(Top / M)) + "g";
  } else {
    Out.Format = "%.0f";
  }
  Out.Denom = 1;
}

// A step below 10^-18, the smallest that StepNumer / StepDenom holds with a
// 64-bit StepDenom: the same rule in extended arithmetic, E decimals from
// 19 on. The step itself goes into StepNumer over a StepDenom of 1, as a
// large step does; a step of 10^-18 keeps the 64-bit form.
void ChooseTinyStep(const TIdealStep& D, TAxisStep& Out) {
  const Extended S = D.S();
  int64_t E = std::max<int64_t>(kSmallStepDecimals + 1, -FloorLog10(S) - 2);
  while (TimesPow10(S, E) < 0.1L) ++E;
  int Multiplier = StepMultiplier(TimesPow10(D.D, E));
  if (Multiplier == 1) --E;
  if (E <= kSmallStepDecimals) {
    Out.Numer = 1;
    Out.Denom = kLargestPower;
    Out.TickBase = 0.5L / kLargestPower;
  } else {
    const Extended Step = TimesPow10(Multiplier, -E);
    const Extended Base = TimesPow10(Multiplier == 1 ? 0.5L : 1, -E);
    // Steps among the smallest subnormal values may round to nothing.
    if (!(Step > 0 && Base > 0)) {
      EndLabelsOnly(Out);
      return;
    }
    Out.Numer = Step;
    Out.Denom = 1;
    Out.TickBase = Base;
  }
  Out.Format = "%g";
}

// A step below 0.1: E decimals and M = 10^E, M at most 10^18.
void ChooseSmallStep(const TIdealStep& D, TAxisStep& Out) {
  const Extended S = D.S();
  int E = 0;
  int64_t M = 1;
  while (M * S < 0.1L && M < kSmallStepLimit) {
    ++E;
    M *= 10;
  }
  if (M * S < 0.1L) {  // the 64-bit denominator ends the search too early
    ChooseTinyStep(D, Out);
    return;
  }
  const int Multiplier = StepMultiplier(M * D.D);
  if (Multiplier == 1) {
    --E;
    M /= 10;
  }
  Out.Numer = Multiplier;
  Out.Denom = M;
  Out.TickBase = Multiplier == 1 ? 0.5L / M : 1.0L / M;
  Out.Format = E <= 5 ? "%." + std::to_string(E) + "f" : "%g";
}

void ChooseLinearStep(const TAxisCore& A, TAxisStep& Out) {
  const TIdealStep D(A);
  const Extended S = D.S();
  if (S >= 0.1L) {
    if (std::isfinite(S))
      ChooseLargeStep(A, D, Out);
    else  // a range end that is infinite
      EndLabelsOnly(Out);
  } else if (IsZeroScale(S)) {  // empty range (or a step that is not a number)
    EndLabelsOnly(Out);
  } else {
    ChooseSmallStep(D, Out);
  }
}

}  // namespace

TAxisStep ChooseStep(const TAxisCore& Axis) {
  // What a choice leaves alone stays as the axis has it.
  TAxisStep Out = Axis.Step();
  if (!(Axis.Divisions > 2))  // 2 or less, or not a number
    EndLabelsOnly(Out);
  else if (Axis.LogActive)
    ChooseLogStep(Axis, Out);
  else
    ChooseLinearStep(Axis, Out);
  return Out;
}

void RefreshStep(TAxisCore& Axis) {
  if (Axis.StepDirty) Axis.SetStep(ChooseStep(Axis));
}

}  // namespace korvane
