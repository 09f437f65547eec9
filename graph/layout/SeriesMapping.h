// The exact mapping of a series' points into output units for a plot that
// clips (SeriesPlacement.h): which points have a place, and where.
#pragma once

#include <cmath>
#include <limits>

#include "graph/axis/AxisModel.h"
#include "graph/layout/LayoutTypes.h"
#include "graph/layout/SeriesSource.h"

namespace korvane {

// What becomes of a point: placed, left out (an infinite value), or a
// break of the line (a value that is not a number or that a logarithmic
// axis cannot place).
enum class TFate : uint8_t { Placed, Skip, Break };

inline TFate Worse(TFate A, TFate B) { return A > B ? A : B; }

// Output positions beyond this are held here before clipping, so that the
// clipping's arithmetic stays finite (2^60 output units: far beyond any
// page, and far below the extended range).
inline constexpr Extended kFarPosition = 0x1p60L;

// One axis: the finite values it can place lie strictly between Low and
// High (all of them on a linear axis, those of the range's sign on a
// logarithmic one).
class TAxisPlacing {
 public:
  TAxisPlacing(const TAxisCore& A, bool Column, Extended Scale)
      : FAxis(A), FColumn(Column), FScale(Scale) {
    constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
    const bool Negative = A.LogActive && A.RangeMin < 0;
    FLow = A.LogActive && !Negative ? 0 : -kInf;
    FHigh = Negative ? 0 : kInf;
    FLowD = static_cast<double>(FLow);
    FHighD = static_cast<double>(FHigh);
  }
  Extended Low() const { return FLow; }
  Extended High() const { return FHigh; }

  TFate Fate(Extended V) const {
    if (std::isnan(V)) return TFate::Break;
    if (std::isinf(V)) return TFate::Skip;
    return V > FLow && V < FHigh ? TFate::Placed : TFate::Break;
  }
  // The same for a double, without extended arithmetic (the bounds are 0
  // or infinite, doubles too).
  TFate Fate(double V) const {
    if (std::isnan(V)) return TFate::Break;
    if (std::isinf(V)) return TFate::Skip;
    return V > FLowD && V < FHighD ? TFate::Placed : TFate::Break;
  }
  // The position of a value placed: the axis pixel times the scale; not a
  // number where the axis has no mapping.
  Extended Position(Extended V) const {
    const Extended P = (FColumn ? FAxis.ValueToXF(V) : FAxis.ValueToYF(V)) * FScale;
    if (P > kFarPosition) return kFarPosition;
    if (P < -kFarPosition) return -kFarPosition;
    return P;
  }
  // The axis pixel of V, unscaled.
  Extended Pixel(Extended V) const { return FColumn ? FAxis.ValueToXF(V) : FAxis.ValueToYF(V); }
  const TAxisCore& Axis() const { return FAxis; }

 private:
  const TAxisCore& FAxis;
  bool FColumn;
  Extended FScale;
  Extended FLow;
  Extended FHigh;
  double FLowD;
  double FHighD;
};

class TSeriesMapping {
 public:
  TSeriesMapping(const TAxisCore& X, const TAxisCore& Y, double Scale)
      : FX(X, true, static_cast<Extended>(Scale)), FY(Y, false, static_cast<Extended>(Scale)) {}
  const TAxisPlacing& X() const { return FX; }
  const TAxisPlacing& Y() const { return FY; }

  TFate Fate(Extended X, Extended Y) const { return Worse(FX.Fate(X), FY.Fate(Y)); }
  TFate FateOf(const TSeriesSource& S, size_t J) const { return Fate(S.X[J], S.Y[J]); }
  // The fate of point J, and its position when placed.
  TFate Place(const TSeriesSource& S, size_t J, TPointF& P) const {
    const Extended X = S.X[J], Y = S.Y[J];
    const TFate F = Fate(X, Y);
    if (F != TFate::Placed) return F;
    P = {FX.Position(X), FY.Position(Y)};
    return std::isnan(P.X) || std::isnan(P.Y) ? TFate::Break : TFate::Placed;
  }

 private:
  TAxisPlacing FX;
  TAxisPlacing FY;
};

}  // namespace korvane
