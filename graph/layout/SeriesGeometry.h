// Where the data lines of a plot go: the points of each series mapped
// through the plot's axes in one pass, in runs broken where a point has no
// place, and the label beside its first or last point, in the coordinates
// of each output. The painters write what these hold and nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "graph/axis/AxisModel.h"
#include "graph/eps/EpsWriter.h"
#include "graph/layout/GraphLine.h"
#include "graph/layout/LayoutTypes.h"

namespace korvane {

// An axis beside which line labels stand, with the metrics its own tick
// labels are measured with (a label stands clear of them).
struct TLabelAxis {
  const TAxisCore& Axis;
  const TTextMetrics& Metrics;
};

// The axes of a plot as its series use them: X and Y map the values; labels
// at the first point stand left of Left, labels at the last point right of
// Right. The stroke of a label is twice as long as the ticks of X.
struct TPlotAxes {
  const TAxisCore& X;
  const TAxisCore& Y;
  TLabelAxis Left;
  TLabelAxis Right;
};

// A line label: a stroke from StrokeFrom outward to StrokeTo, and Text with
// its top-left corner at TextAt.
template <class TCoord>
struct TLineLabel {
  TCoord StrokeFrom;
  TCoord StrokeTo;
  std::string Text;
  TCoord TextAt;
  friend bool operator==(const TLineLabel&, const TLineLabel&) = default;
};

// One series laid out: its colour, its runs of points (each drawn as one
// line through its points) and its label, if it has one.
template <class TCoord, class TLabelCoord = TCoord>
struct TSeriesShape {
  TColor Color = 0;
  // The runs one after another; run K ends before Points[RunEnds[K]] and
  // starts where run K - 1 ended.
  std::vector<TCoord> Points;
  std::vector<size_t> RunEnds;
  std::optional<TLineLabel<TLabelCoord>> Label;

  size_t RunCount() const { return RunEnds.size(); }
  std::span<const TCoord> Run(size_t K) const {
    const size_t From = K == 0 ? 0 : RunEnds[K - 1];
    return std::span<const TCoord>(Points).subspan(From, RunEnds[K] - From);
  }
};

// The picture: rounded pixels, every value clamped to its axis range first
// (a value beyond it lies on the border of the plot); a point with a value
// that is not finite breaks the line. The label row is the clamped row of
// its value; a label whose value is not finite is left out.
using TPictureSeries = TSeriesShape<TPoint>;
// The EPS file: unrounded, unclamped pixel positions (a value beyond its
// range lies outside the plot); a point without a finite position (not a
// number, or 0 on a logarithmic axis) breaks the line, and a label without
// one is left out.
using TEpsSeries = TSeriesShape<TPointF>;
// The EPS file as it is written: the points of TEpsSeries in EPS units
// (PSUnits of each coordinate at Scale units per pixel), the label as there.
using TEpsUnitSeries = TSeriesShape<TPSUnits, TPointF>;

// How the points are placed: by the rounding cells of RoundingCells.h,
// falling back to the extended computation where they are unsure (Fast), or
// by the extended computation alone (Extended). Both give the same points;
// the second is the reference the first is checked against.
enum class TPlacing : uint8_t { Fast, Extended };

// The pen the picture's lines are drawn with: any, or one pixel wide and
// solid, painted with the end-pixel rule (TCanvas::PaintsPixelLines). With
// the latter the runs of points in one pixel column are reduced as
// rtl/ColumnRuns.h says: fewer points, the same pixels.
enum class TPictureLines : uint8_t { AnyPen, PixelLines };

// Every series of Lines ([0] the x values, [1] and up the series) with
// their points 0 to LastPoint, as far as both value arrays reach; names are
// measured with Names. Nothing without two points or without the x values;
// empty entries and series without values are skipped.
std::vector<TPictureSeries> LayoutSeriesPicture(const TPlotAxes& Axes,
                                                std::span<TGraphLine* const> Lines,
                                                int32_t LastPoint, const TTextMetrics& Names,
                                                TPictureLines Pen = TPictureLines::AnyPen,
                                                TPlacing Placing = TPlacing::Fast);
std::vector<TEpsSeries> LayoutSeriesEps(const TPlotAxes& Axes, std::span<TGraphLine* const> Lines,
                                        int32_t LastPoint, const TTextMetrics& Names);
std::vector<TEpsUnitSeries> LayoutSeriesEpsUnits(const TPlotAxes& Axes,
                                                 std::span<TGraphLine* const> Lines,
                                                 int32_t LastPoint, const TTextMetrics& Names,
                                                 int32_t Scale, TPlacing Placing = TPlacing::Fast);

// The picture label of one series whose last point is LastIndex; none when
// the name is empty, or the point is missing or not finite (HasPictureLabel
// tells which without the axes).
std::optional<TLineLabel<TPoint>> PictureLineLabel(const TPlotAxes& Axes, const TGraphLine& Line,
                                                   int32_t LastIndex, const TTextMetrics& Names);
bool HasPictureLabel(const TGraphLine& Line, int32_t LastIndex);

// The picture's mapping of a data value: clamped to the axis range, then
// rounded to a pixel column of X or a row of Y.
inline Extended ClampToRange(const TAxisCore& A, Extended V) {
  if (V > A.RangeMax) return A.RangeMax;
  if (V < A.RangeMin) return A.RangeMin;
  return V;
}
inline int32_t PictureColumn(const TAxisCore& X, Extended Value) {
  return X.ValueToX(ClampToRange(X, Value));
}
inline int32_t PictureRow(const TAxisCore& Y, Extended Value) {
  return Y.ValueToY(ClampToRange(Y, Value));
}

}  // namespace korvane
