/*
 * Turns a marker style into a radius or corner offsets around the origin, all derived from one
 * half-size H.
 */
#include "graph/layout/MarkerGeometry.h"

#include <cmath>

namespace korvane {

TMarkerOutline MarkerOutline(const TMarkerStyle& Style) {
  TMarkerOutline Out;
  // Written as a negation so that a NaN size gives no marker either.
  if (!(Style.Size > 0)) return Out;
  // Size 7 gives H = 3.5, so a square spans -3.5 to 3.5; size 5000 is cut to 1000 first.
  const double H = std::fmin(Style.Size, MaxMarkerSize) / 2;
  const bool Fill = Style.Filled;
  switch (Style.Shape) {
    case TMarkerShape::None: return Out;
    case TMarkerShape::Circle: return {TMarkerOutline::Circle, H, {}, Fill};
    case TMarkerShape::Square:
      return {TMarkerOutline::Polygon, 0, {{-H, -H}, {H, -H}, {H, H}, {-H, H}}, Fill};
    case TMarkerShape::Diamond:
      return {TMarkerOutline::Polygon, 0, {{0, -H}, {H, 0}, {0, H}, {-H, 0}}, Fill};
    case TMarkerShape::Triangle:
      return {TMarkerOutline::Polygon, 0, {{0, -H}, {H, H}, {-H, H}}, Fill};
    case TMarkerShape::Cross:
      return {TMarkerOutline::Strokes, 0, {{-H, -H}, {H, H}, {-H, H}, {H, -H}}, false};
    case TMarkerShape::Plus:
      return {TMarkerOutline::Strokes, 0, {{-H, 0}, {H, 0}, {0, -H}, {0, H}}, false};
  }
  return Out;
}

}  // namespace korvane
