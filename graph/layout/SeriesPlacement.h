// Where a series goes in a plot that clips: the lines and markers of a
// series (SeriesSource.h) through the x and y axes into a plot rectangle,
// in the units of the output (device pixels of a screen at any device pixel
// ratio, units of a page), clipped geometrically at the rectangle. This is
// what the plot widget draws its series through; the frame's picture (values
// pinned to the border) and its EPS file keep their own layouts
// (SeriesGeometry.h).
//
// The rules, for every kind of line below:
// - Positions are those of the axes' exact mapping (ValueToXF, ValueToYF in
//   extended precision) times Scale. A segment that leaves the rectangle is
//   cut where it crosses the border and the part inside stays exactly
//   where the mapping puts it: no flat runs along the border, no vertical
//   walls. Every position handed out lies inside the rectangle.
// - A value that is not a number, in x or in y, breaks the line there, and
//   so does a value a logarithmic axis cannot place (0, or of the other
//   sign than its range); an infinite value is left out (the line goes from
//   the point before it to the point after it).
// - Point j is (X[j], Y[j]) for j below the shorter of the two lengths.
// - With facts saying that x is ascending (TSeriesSource::XAscending), only
//   the points whose x lies in view are read, found by binary search, with
//   one point more on each side so that lines enter and leave the view; the
//   result is the one of every point. Otherwise every point is read.
//
//   TSeriesView View{{40, 10, 780, 570}, devicePixelRatio};
//   TSeriesPath Path;                          // kept: its storage is reused
//   PlaceSeries(XAxis, YAxis, Source, View, TSeriesLines::Fine, Path);
//   for (size_t K = 0; K < Path.RunCount(); ++K)
//     Painter.drawPolyline(... Path.Run(K) ...);
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "graph/KorvanePlotExport.h"
#include "graph/axis/AxisModel.h"
#include "graph/layout/SeriesGeometry.h"
#include "graph/layout/SeriesSource.h"

namespace korvane {

// A position in output units (QPointF has the same two doubles).
struct TPointD {
  double X = 0;
  double Y = 0;
  friend bool operator==(const TPointD&, const TPointD&) = default;
};

// A rectangle in the axes' pixels (the coordinates ValueToXF and ValueToYF
// give), Left <= Right, Top <= Bottom, borders included.
struct TClipRect {
  Extended Left = 0;
  Extended Top = 0;
  Extended Right = 0;
  Extended Bottom = 0;
};

// The plot rectangle the series are clipped at, and the output units per
// axis pixel: the device pixel ratio on a screen, 1 for a page in the
// axes' pixels, the page's units per pixel otherwise.
struct TSeriesView {
  TClipRect Plot;
  double Scale = 1;
};

// How the line of a series is drawn, and so how far its points may be
// reduced without a visible change.
enum class TSeriesLines : uint8_t {
  // Every point, at its exact position (clipped). For EPS-like outputs
  // that want every point.
  Exact,
  // An aliased solid line one output pixel wide (QPainter without
  // antialiasing, cosmetic pen of width 0 or 1, at Scale device pixels per
  // axis pixel): positions rounded to whole output pixels, halves to even,
  // and the runs of points in one pixel column reduced as rtl/ColumnRuns.h
  // says. Painting the result gives exactly the pixels that painting the
  // rounded exact positions of every point gives. Fastest with a whole
  // Scale (1, 2, 3).
  PixelLines,
  // Any other line (antialiased, wide, dashed) on a screen, and pages (PDF,
  // SVG): exact positions, reduced per column of a grid of FineColumns(Scale)
  // columns an axis pixel (at least 4 an output pixel). In each column the
  // consecutive points are reduced to the first, the lowest, the highest
  // and the last, in their order; columns at the left and right borders of
  // the rectangle keep every point. On the grid of quarter output pixels
  // (columns of that width, rows of any height) the reduced line passes
  // through exactly the cells the line through every point passes through.
  Fine,
};

// Columns an axis pixel of the Fine reduction at Scale output units an
// axis pixel: 4 * Scale rounded up, at least 1.
int32_t FineColumns(double Scale);

// The lines of one series: runs of points, each drawn as one polyline; run
// K ends before Points[RunEnds[K]] and starts where run K - 1 ended. A run
// may hold a single point (a point between two breaks: nothing to stroke,
// a dot for a round cap).
struct TSeriesPath {
  std::vector<TPointD> Points;
  std::vector<size_t> RunEnds;

  size_t RunCount() const { return RunEnds.size(); }
  std::span<const TPointD> Run(size_t K) const {
    const size_t From = K == 0 ? 0 : RunEnds[K - 1];
    return std::span<const TPointD>(Points).subspan(From, RunEnds[K] - From);
  }
  // Empties the path and keeps its storage.
  void Clear() {
    Points.clear();
    RunEnds.clear();
  }
};

// The points From .. To - 1 of a source that are read for View: all of them
// unless x is known to be ascending, else the ones whose x lies within two
// axis pixels of the rectangle's columns and the next point on each side
// that is not left out.
struct TIndexRange {
  size_t From = 0;
  size_t To = 0;
};
TIndexRange VisibleRange(const TAxisCore& X, const TSeriesSource& Source, const TSeriesView& View);

// The lines of Source through X and Y into Out (emptied first). Placing
// Extended is the reference the default fast placement is checked against:
// every column found in extended precision, and for pixel lines every point
// rounded and handed to ColumnRuns, nothing reduced before. The fast
// placement gives the same path (for pixel lines: the same pixels).
KORVANE_PLOT_INTERNAL void PlaceSeries(const TAxisCore& X, const TAxisCore& Y, const TSeriesSource& Source,
                 const TSeriesView& View, TSeriesLines Lines, TSeriesPath& Out,
                 TPlacing Placing = TPlacing::Fast);

// The markers of Source: the exact position of every point (not left out,
// not breaking) that lies inside the rectangle, in the order of the points,
// into Out (emptied first).
KORVANE_PLOT_INTERNAL void PlaceMarkers(const TAxisCore& X, const TAxisCore& Y, const TSeriesSource& Source,
                  const TSeriesView& View, std::vector<TPointD>& Out);

}  // namespace korvane
