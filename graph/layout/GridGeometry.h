// The grid of a plot: lines across the plot at the ticks of its axes, the
// major lines at the labels and the minor lines at the minor ticks, placed
// where the picture layout of each axis puts its ticks.
#pragma once

#include <vector>

#include "graph/layout/AxisGeometry.h"
#include "rtl/Types.h"

namespace korvane {

// A line painted as the axis lines are: from From toward To.
struct TGridLine {
  TPoint From;
  TPoint To;
  friend bool operator==(const TGridLine&, const TGridLine&) = default;
};

struct TPlotGrid {
  std::vector<TGridLine> Major;
  std::vector<TGridLine> Minor;
  friend bool operator==(const TPlotGrid&, const TPlotGrid&) = default;
  bool Empty() const { return Major.empty() && Minor.empty(); }
};

struct TGridLines {
  bool Major = true;
  bool Minor = false;
};

// For each tick of the horizontal axis (of X and Y, whichever lies along a
// row) a line down its column, running as the vertical axis's line runs;
// for each tick of the vertical axis a line along its row, running as the
// horizontal axis's line runs. A tick with a text makes a major line, one
// without a minor line; a minor line where a major line lies, a second line
// at one place, and a tick beyond the ends of its own axis are left out;
// the lines of each kind go in increasing column, then row order. Nothing when neither axis lies
// along a row and the other along a column.
TPlotGrid LayoutGrid(const TAxisPicture& X, const TAxisPicture& Y, TGridLines Which = {});

}  // namespace korvane
