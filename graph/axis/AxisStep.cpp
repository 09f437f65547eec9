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

void ChooseLinearStep(TAxisCore& A) {
  const TIdealStep D(A);
  const Extended S = D.S();
  A.StepDenom = 1;
  if (S >= 0.1L) {
    if (!std::isfinite(S)) {  // a range end that is infinite
      EndLabelsOnly(A);
      return;
    }
    // M: the smallest power of ten 10^E (E >= 0) not below s, found by
    // stepping up from a power below it. Powers up to 10^27 are exact, so
    // for every step that 64 bits hold this is the 64-bit search.
    int64_t E = std::max<int64_t>(FloorLog10(S) - 1, 0);
    Extended M = Pow10(E);
    while (S > M) M = Pow10(++E);
    const Extended K = RoundHalfEven(D.Over(M));
    Extended Step;
    if (K <= 2)
      Step = 2 * M;
    else if (K == 3)
      Step = 3 * M;
    else if (K <= 6)
      Step = 5 * M;
    else {
      M = Pow10(E + 1);
      Step = M;
    }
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
    return;
  }
  if (IsZeroScale(S)) {  // empty range (or a step that is not a number)
    EndLabelsOnly(A);
    return;
  }
  int E = 0;
  int64_t M = 1;
  while (M * S < 0.1L && M < kSmallStepLimit) {
    ++E;
    M *= 10;
  }
  const Extended K = RoundHalfEven(M * D.D);
  if (K == 1 || K == 2)
    A.StepNumer = 2;
  else if (K == 3)
    A.StepNumer = 3;
  else if (K >= 4 && K <= 6)
    A.StepNumer = 5;
  else {
    A.StepNumer = 1;
    --E;
    M /= 10;
  }
  A.StepDenom = M;
  A.TickBase = A.StepNumer == 1 ? 0.5L / M : 1.0L / M;
  A.LabelFormat = E <= 5 ? "%." + std::to_string(E) + "f" : "%g";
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
