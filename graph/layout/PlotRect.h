// The rectangle of a plot: the columns the x axis spans and the rows the y
// axis spans, where grids, legends and clipped series go.
#pragma once

#include <algorithm>
#include <cstdint>

#include "graph/layout/AxisGeometry.h"

namespace korvane {

// Both ends included, Left <= Right and Top <= Bottom.
struct TPlotRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  friend bool operator==(const TPlotRect&, const TPlotRect&) = default;
};

// The columns between the ends of X's line and the rows between the ends
// of Y's line.
inline TPlotRect PlotRectOf(const TAxisPicture& X, const TAxisPicture& Y) {
  return {std::min(X.LineFrom.X, X.LineTo.X), std::min(Y.LineFrom.Y, Y.LineTo.Y),
          std::max(X.LineFrom.X, X.LineTo.X), std::max(Y.LineFrom.Y, Y.LineTo.Y)};
}

}  // namespace korvane
