#include "widgets/PlotFit.h"

#include <algorithm>
#include <cmath>

#include "graph/axis/AxisModel.h"
#include "graph/axis/AxisStep.h"

namespace korvane {

void TValueExtent::Add(double V) {
  if (!std::isfinite(V)) return;
  Min = std::min(Min, V);
  Max = std::max(Max, V);
  if (V > 0) {
    PositiveMin = std::min(PositiveMin, V);
    PositiveMax = std::max(PositiveMax, V);
  } else if (V < 0) {
    NegativeMin = std::min(NegativeMin, V);
    NegativeMax = std::max(NegativeMax, V);
  }
}

void TValueExtent::Merge(const TValueExtent& E) {
  Min = std::min(Min, E.Min);
  Max = std::max(Max, E.Max);
  PositiveMin = std::min(PositiveMin, E.PositiveMin);
  PositiveMax = std::max(PositiveMax, E.PositiveMax);
  NegativeMin = std::min(NegativeMin, E.NegativeMin);
  NegativeMax = std::max(NegativeMax, E.NegativeMax);
}

void TPointExtent::Add(std::span<const double> Xs, std::span<const double> Ys) {
  const size_t n = std::min(Xs.size(), Ys.size());
  for (size_t i = 0; i < n; ++i) {
    if (!std::isfinite(Xs[i]) || !std::isfinite(Ys[i])) continue;
    X.Add(Xs[i]);
    Y.Add(Ys[i]);
  }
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
  ChooseStep(axis);
  return {axis.LogActive, axis.StepDenom, axis.StepNumer};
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

std::optional<std::pair<Extended, Extended>> FitRange(const TValueExtent& E, bool Log,
                                                      double Divisions) {
  if (!E.Any()) return std::nullopt;
  Extended lo = E.Min, hi = E.Max;
  if (Log) {
    const bool positive = E.PositiveMin <= E.PositiveMax;
    const bool negative = E.NegativeMin <= E.NegativeMax;
    if (positive || negative) {
      const auto [a, b] =
          positive ? Decades(E.PositiveMin, E.PositiveMax) : Decades(E.NegativeMin, E.NegativeMax);
      // Whole decades, when the axis shows them logarithmically.
      if (StepOf(a, b, true, Divisions).LogActive) return std::make_pair(a, b);
      lo = positive ? E.PositiveMin : E.NegativeMin;
      hi = positive ? E.PositiveMax : E.NegativeMax;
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
