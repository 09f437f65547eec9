// The shape of a marker around the point it marks, the same for every
// painter: a circle, a closed outline, or strokes.
#pragma once

#include <cstdint>
#include <vector>

#include "graph/layout/PlotStyle.h"

namespace korvane {

// An offset from a marker's centre in pixels, rows growing downward.
struct TMarkerOffset {
  double X = 0;
  double Y = 0;
  friend bool operator==(const TMarkerOffset&, const TMarkerOffset&) = default;
};

struct TMarkerOutline {
  enum TKind : uint8_t { Nothing, Circle, Polygon, Strokes };
  TKind Kind = Nothing;
  // Circle: the radius.
  double Radius = 0;
  // Polygon: the corners of the closed outline; Strokes: the two ends of
  // each stroke, one pair after another.
  std::vector<TMarkerOffset> Points;
  // The inside is filled in the marker's colour (circles and polygons only).
  bool Filled = false;
};

// The outline of Style's shape at its size: the circle, square and diamond
// fill the box of Size x Size around the centre, the triangle stands on its
// lower edge with its tip at the middle of the upper edge, the cross runs
// corner to corner and the plus edge to edge. Nothing for TMarkerShape::None,
// a size that is not positive or a shape from outside the enumeration.
TMarkerOutline MarkerOutline(const TMarkerStyle& Style);

}  // namespace korvane
