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

void EndLabelsOnly(TAxisCore& A) {
  A.StepDenom = 0;
  A.LabelFormat = "%g";
}

// round() of a positive real into 1 .. INT32_MAX, halves to even.
int32_t RoundCount(Extended V) {
  const Extended R = RoundHalfEven(V);
  if (!(R >= 1)) return 1;
  if (R >= kInt32Max) return kInt32Max;
  return static_cast<int32_t>(R);
}

void ChooseLogStep(TAxisCore& A) {
  const Extended R = std::fabs(Log10Ratio(A.RangeMax, A.RangeMin)) / (A.Divisions - 1);
  if (std::isnan(R)) {
    EndLabelsOnly(A);
    return;
  }
  int32_t Code;  // StepNumer
  if (R > 1) {
    const int32_t N = RoundCount(R);
    Code = -N;
    // 10^n; beyond the 64-bit range the largest power of ten stands in, and
    // the layout takes the factor from StepNumer.
    A.StepDenom = N <= 18 ? static_cast<int64_t>(Pow10(N)) : kLargestPower;
    A.LabelFormat = "%.1e";
  } else {
    Code = RoundCount(1 / R);
    A.StepDenom = 10;
    A.LabelFormat = Code >= 5 ? "%.2g" : "%.1g";
  }
  A.StepNumer = Code;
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
  A.TickBase = Sign * Pow10(E);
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

void ChooseLargeStep(TAxisCore& A, const TIdealStep& D) {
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
    EndLabelsOnly(A);
    return;
  }
  A.StepNumer = Step;
  A.TickBase = Step == M ? M / 2 : M;
  if (M > 1000) {
    const Extended Top = std::fmax(std::fabs(A.RangeMin), A.RangeMax);
    A.LabelFormat = "%." + std::to_string(CeilLog10(Top / M)) + "g";
  } else {
    A.LabelFormat = "%.0f";
  }
  A.StepDenom = 1;
}

// A step below 10^-18, the smallest that StepNumer / StepDenom holds with a
// 64-bit StepDenom: the same rule in extended arithmetic, E decimals from
// 19 on. The step itself goes into StepNumer over a StepDenom of 1, as a
// large step does; a step of 10^-18 keeps the 64-bit form.
void ChooseTinyStep(TAxisCore& A, const TIdealStep& D) {
  const Extended S = D.S();
  int64_t E = std::max<int64_t>(kSmallStepDecimals + 1, -FloorLog10(S) - 2);
  while (TimesPow10(S, E) < 0.1L) ++E;
  int Multiplier = StepMultiplier(TimesPow10(D.D, E));
  if (Multiplier == 1) --E;
  if (E <= kSmallStepDecimals) {
    A.StepNumer = 1;
    A.StepDenom = kLargestPower;
    A.TickBase = 0.5L / kLargestPower;
  } else {
    const Extended Step = TimesPow10(Multiplier, -E);
    const Extended Base = TimesPow10(Multiplier == 1 ? 0.5L : 1, -E);
    // Steps among the smallest subnormal values may round to nothing.
    if (!(Step > 0 && Base > 0)) {
      EndLabelsOnly(A);
      return;
    }
    A.StepNumer = Step;
    A.StepDenom = 1;
    A.TickBase = Base;
  }
  A.LabelFormat = "%g";
}

// A step below 0.1: E decimals and M = 10^E, M at most 10^18.
void ChooseSmallStep(TAxisCore& A, const TIdealStep& D) {
  const Extended S = D.S();
  int E = 0;
  int64_t M = 1;
  while (M * S < 0.1L && M < kSmallStepLimit) {
    ++E;
    M *= 10;
  }
  if (M * S < 0.1L) {  // the 64-bit denominator ends the search too early
    ChooseTinyStep(A, D);
    return;
  }
  const int Multiplier = StepMultiplier(M * D.D);
  if (Multiplier == 1) {
    --E;
    M /= 10;
  }
  A.StepNumer = Multiplier;
  A.StepDenom = M;
  A.TickBase = Multiplier == 1 ? 0.5L / M : 1.0L / M;
  A.LabelFormat = E <= 5 ? "%." + std::to_string(E) + "f" : "%g";
}

void ChooseLinearStep(TAxisCore& A) {
  const TIdealStep D(A);
  const Extended S = D.S();
  if (S >= 0.1L) {
    if (std::isfinite(S))
      ChooseLargeStep(A, D);
    else  // a range end that is infinite
      EndLabelsOnly(A);
  } else if (IsZeroScale(S)) {  // empty range (or a step that is not a number)
    EndLabelsOnly(A);
  } else {
    ChooseSmallStep(A, D);
  }
}

}  // namespace

void ChooseStep(TAxisCore& Axis) {
  if (!(Axis.Divisions > 2)) {  // 2 or less, or not a number
    EndLabelsOnly(Axis);
  } else if (Axis.LogActive) {
    ChooseLogStep(Axis);
  } else {
    ChooseLinearStep(Axis);
  }
  Axis.StepDirty = false;
}

}  // namespace korvane
