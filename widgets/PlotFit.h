// Fitting a plot's ranges to its data: the extent of the finite values of
// the series, and the range an axis gets for an extent, with its ends on
// the axis's labels. Not installed.
#pragma once

#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "rtl/Types.h"

namespace korvane {

// The finite values of one coordinate: all of them, the positive ones and
// the negative ones (for a logarithmic axis).
struct TValueExtent {
  static constexpr double kNone = std::numeric_limits<double>::infinity();
  double Min = kNone, Max = -kNone;
  double PositiveMin = kNone, PositiveMax = -kNone;
  double NegativeMin = kNone, NegativeMax = -kNone;

  void Add(double V);
  void Merge(const TValueExtent& E);
  bool Any() const { return Min <= Max; }
};

// The extents of x and y over the points that are drawn: both values
// finite.
struct TPointExtent {
  TValueExtent X, Y;
  void Add(std::span<const double> Xs, std::span<const double> Ys);
  void Merge(const TPointExtent& E) {
    X.Merge(E.X);
    Y.Merge(E.Y);
  }
};

// The range (start, end, ascending) for an axis of Divisions labelled
// positions that covers E: on a logarithmic axis (Log) the positive values,
// or the negative ones when there are none, from decade to decade; else
// every value, the ends on multiples of the label step the axis chooses
// for the range. A single value gets a range around it. Nothing when E has
// no value the axis can show.
std::optional<std::pair<Extended, Extended>> FitRange(const TValueExtent& E, bool Log,
                                                      double Divisions);

}  // namespace korvane
