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
  if (R > 1) {
    const int32_t N = RoundCount(R);
    A.StepNumer = -N;
    // 10^n; beyond the 64-bit range the largest power of ten stands in, and
    // the layout takes the factor from StepNumer.
    A.StepDenom = N <= 18 ? static_cast<int64_t>(Pow10(N)) : kLargestPower;
    A.LabelFormat = "%.1e";
  } else {
    A.StepNumer = RoundCount(1 / R);
    A.StepDenom = 10;
    A.LabelFormat = A.StepNumer >= 5 ? "%.2g" : "%.1g";
  }
  const Extended Start = A.RangeStart();
  const Extended Sign = A.RangeMin < 0 ? -1 : 1;
  const Extended Magnitude = std::fabs(Start);
  const int64_t N = std::max<int64_t>(-int64_t{A.StepNumer}, 1);
  const bool Rising = Magnitude < std::fabs(A.RangeEnd());
  int64_t E;
  if (Rising && A.StepNumer >= 2)
    E = FloorLog10(Magnitude);
  else if (Rising)
    E = CeilMultiple(CeilLog10(Magnitude), N);
  else
    E = FloorMultiple(FloorLog10(Magnitude), N);
  A.TickBase = Sign * Pow10(E);
}

void ChooseLinearStep(TAxisCore& A) {
  const Extended D = (A.RangeMax - A.RangeMin) / (A.Divisions - 1);
  const Extended S = 0.075L * D;
  A.StepDenom = 1;
  if (S >= 0.1L) {
    int64_t M = 1;
    while (S > M && M < kLargestPower) M *= 10;
    // A step of more than 10 * 10^18 does not fit the 64-bit step loop, and
    // one of 2^31 or more not StepNumer.
    if (S > M) {
      EndLabelsOnly(A);
      return;
    }
    const Extended K = RoundHalfEven(D / M);
    int64_t Step;
    if (K <= 2)
      Step = 2 * M;
    else if (K == 3)
      Step = 3 * M;
    else if (K <= 6)
      Step = 5 * M;
    else {
      if (M > kInt32Max) {
        EndLabelsOnly(A);
        return;
      }
      M *= 10;
      Step = M;
    }
    if (Step > kInt32Max) {
      EndLabelsOnly(A);
      return;
    }
    A.StepNumer = static_cast<int32_t>(Step);
    A.TickBase = Step == M ? static_cast<Extended>(M) / 2 : static_cast<Extended>(M);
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
  const Extended K = RoundHalfEven(M * D);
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
