#include "widgets/PlotFit.h"

#include <algorithm>
#include <cmath>

#include "graph/axis/AxisModel.h"
#include "graph/axis/AxisStep.h"

namespace korvane {

void MergeRanges(TValueFacts& A, const TValueFacts& B) {
  A.Min = std::min(A.Min, B.Min);
  A.Max = std::max(A.Max, B.Max);
  A.MinPositive = std::min(A.MinPositive, B.MinPositive);
  A.MaxPositive = std::max(A.MaxPositive, B.MaxPositive);
  A.MinNegative = std::min(A.MinNegative, B.MinNegative);
  A.MaxNegative = std::max(A.MaxNegative, B.MaxNegative);
}

namespace {

// What an axis of the given kind chooses for A to B: whether it maps
// logarithmically, and its label step (StepDenom 0: labels at the ends).
struct TStep {
  bool LogActive;
  int64_t StepDenom;
  Extended StepNumer;
};
TStep StepOf(Extended A, Extended B, bool Log, double Divisions) {
  TAxisCore axis(TPoint{0, 0}, TPoint{1000, 0}, A, B, Divisions - 1, 5, std::string());
  axis.LogScale = Log;
  axis.SetRange(A, B);
  const TAxisStep step = ChooseStep(axis);
  return {axis.LogActive, step.Denom, step.Numer};
}

// V / Step to the whole number it lies on when it lies within rounding of
// one, else rounded down (Up: up).
Extended Steps(Extended V, Extended Step, bool Up) {
  const Extended q = V / Step;
  const Extended near = std::nearbyint(q);
  if (std::fabs(q - near) <= 1e-9L * std::max<Extended>(1, std::fabs(q))) return near;
  return Up ? std::ceil(q) : std::floor(q);
}

// Decades around the values of one sign, Lo and Hi of equal sign.
std::pair<Extended, Extended> Decades(Extended Lo, Extended Hi) {
  const Extended a = std::min(std::fabs(Lo), std::fabs(Hi));
  const Extended b = std::max(std::fabs(Lo), std::fabs(Hi));
  Extended e0 = std::floor(std::log10(a));
  Extended e1 = std::ceil(std::log10(b));
  if (std::pow(10.0L, e0) > a) --e0;  // log10 rounded up past a decade
  if (e0 >= e1) {
    --e0;
    ++e1;
  }
  const Extended sign = Lo < 0 ? -1 : 1;
  const Extended p0 = sign * std::pow(10.0L, e0), p1 = sign * std::pow(10.0L, e1);
  return {std::min(p0, p1), std::max(p0, p1)};
}

}  // namespace

std::optional<std::pair<Extended, Extended>> FitRange(const TValueFacts& F, bool Log,
                                                      double Divisions) {
  if (!(F.Min <= F.Max)) return std::nullopt;
  Extended lo = F.Min, hi = F.Max;
  if (Log) {
    const bool positive = F.MinPositive <= F.MaxPositive;
    const bool negative = F.MinNegative <= F.MaxNegative;
    if (positive || negative) {
      const auto [a, b] =
          positive ? Decades(F.MinPositive, F.MaxPositive) : Decades(F.MinNegative, F.MaxNegative);
      // Whole decades, when the axis shows them logarithmically.
      if (StepOf(a, b, true, Divisions).LogActive) return std::make_pair(a, b);
      lo = positive ? F.MinPositive : F.MinNegative;
      hi = positive ? F.MaxPositive : F.MaxNegative;
    }
  }
  if (lo == hi) {
    const Extended half = lo == 0 ? 1 : std::fabs(lo) / 10;
    lo -= half;
    hi += half;
  }
  // Out to the next labels; a wider range may choose a wider step, so again
  // until the ends stay.
  for (int round = 0; round < 4; ++round) {
    const TStep axis = StepOf(lo, hi, false, Divisions);
    if (axis.StepDenom == 0) break;
    const Extended step = axis.StepNumer / static_cast<Extended>(axis.StepDenom);
    const Extended a = Steps(lo, step, false) * step;
    const Extended b = Steps(hi, step, true) * step;
    if (a == lo && b == hi) break;
    lo = a;
    hi = b;
  }
  return std::make_pair(lo, hi);
}

}  // namespace korvane
