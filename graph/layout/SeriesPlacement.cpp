/*
 * Turns the points of one series into clipped lines or marker positions in output units. The range
 * of points worth reading is found first; these then pass through the axis mapping, directly or by
 * way of column groups, into a segment clip that feeds a sink. The sink sets the form of the
 * result: exact positions, or rounded pixels reduced by column. It closes a run by storing the
 * current point count, so points must be written before their run is ended. Markers share the
 * range and the mapping but are only tested against the rectangle.
 */
#include "graph/layout/SeriesPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "graph/layout/ColumnGroups.h"
#include "graph/layout/SegmentClip.h"
#include "graph/layout/SeriesMapping.h"
#include "graph/layout/VectorState.h"
#include "rtl/ColumnRuns.h"
#include "rtl/RoundHalfEven.h"

namespace korvane {

int32_t FineColumns(double Scale) {
  // Written as a negation so that a scale that is not a number also gives 1.
  if (!(Scale > 0)) return 1;
  const double Columns = std::ceil(4 * Scale);
  // The cap is applied before the cast, so a huge or infinite scale cannot overflow the integer. A
  // scale of 1.3 gives 5.2, rounded up to 6.
  return Columns >= (1 << 20) ? 1 << 20 : static_cast<int32_t>(Columns);
}

namespace {

// The path of exact positions.
struct TPathSink {
  static constexpr bool kPixels = false;
  TSeriesPath& Out;
  void Start(const TPointF& P) { Add(P); }
  void Add(const TPointF& P) {
    Out.Points.push_back({static_cast<double>(P.X), static_cast<double>(P.Y)});
  }
  void End() { Out.RunEnds.push_back(Out.Points.size()); }
};

// The path of pixel lines: positions rounded, each run reduced as
// ColumnRuns.h says.
class TPixelSink {
 public:
  static constexpr bool kPixels = true;
  explicit TPixelSink(TSeriesPath& Out) : FOut{&Out}, FRuns(FOut) {}
  void Start(const TPointF& P) { Add(P); }
  void Add(const TPointF& P) {
    // Halves go to the even pixel: 2.5 becomes 2 and 3.5 becomes 4.
    FRuns.Add({static_cast<int32_t>(RoundHalfEvenClamped(P.X, PixelLimit)),
               static_cast<int32_t>(RoundHalfEvenClamped(P.Y, PixelLimit))});
  }
  void AddPixel(const TPoint& P) { FRuns.Add(P); }
  void End() {
    // Finish comes before the count is read, so that points the reduction still holds back fall
    // into this run and not the next.
    FRuns.Finish();
    FOut.Out->RunEnds.push_back(FOut.Out->Points.size());
  }

 private:
  struct TPush {
    TSeriesPath* Out;
    void operator()(const TPoint& P) const {
      Out->Points.push_back({static_cast<double>(P.X), static_cast<double>(P.Y)});
    }
  };
  // Must stay declared before FRuns, which is constructed from it.
  TPush FOut;
  TColumnRuns<const TPush> FRuns;
};

// The rectangle in output units.
struct TOutputRect {
  Extended Left, Top, Right, Bottom;
  // Scaled like the mapped positions, so both compare in the same units: a left border of 40 at
  // scale 1.5 lies at 60.
  explicit TOutputRect(const TSeriesView& V)
      : Left(V.Plot.Left * static_cast<Extended>(V.Scale)),
        Top(V.Plot.Top * static_cast<Extended>(V.Scale)),
        Right(V.Plot.Right * static_cast<Extended>(V.Scale)),
        Bottom(V.Plot.Bottom * static_cast<Extended>(V.Scale)) {}
};

template <class TSink>
void Place(const TSeriesMapping& Map, const TSeriesSource& Source, const TSeriesView& View,
           TIndexRange Range, TSeriesLines Lines, TPlacing Placing, TSink& Sink) {
  const TOutputRect R(View);
  TSegmentClip<TSink> Clip(Sink, R.Left, R.Top, R.Right, R.Bottom);
  if (Lines == TSeriesLines::Exact ||
      (Lines == TSeriesLines::PixelLines && Placing == TPlacing::Extended)) {
    // Every point, as the reference has it.
    for (size_t j = Range.From; j < Range.To; ++j) {
      TPointF P;
      const TFate F = Map.Place(Source, j, P);
      // A skipped point does nothing here, so the clip joins the placed points on either side of
      // it.
      if (F == TFate::Placed)
        Clip.Add(P);
      else if (F == TFate::Break)
        Clip.Break();
    }
    Clip.Break();
    return;
  }
  TColumnGroups<TSegmentClip<TSink>> Groups(Map, Source, View, Lines, Placing, Clip);
  Groups.Place(Range);
  Clip.Break();
}

}  // namespace

TIndexRange VisibleRange(const TAxisCore& X, const TSeriesSource& Source, const TSeriesView& View) {
  const size_t Count = Source.Count();
  const TIndexRange All{0, Count};
  // The search needs ascending x and an axis that can be inverted; otherwise every point is read.
  if (!Source.XAscending() || Count < 2 || IsZeroScale(X.ScaleX) || !std::isfinite(X.ScaleX))
    return All;
  // Two pixels beyond the rectangle: the values there are found through
  // the inverse mapping, far more precise than a pixel.
  const Extended A = X.XToValue(View.Plot.Left - 2), B = X.XToValue(View.Plot.Right + 2);
  if (std::isnan(A) || std::isnan(B)) return All;
  // On an axis that runs backwards the left border has the larger value.
  const Extended Lo = std::min(A, B), Hi = std::max(A, B);
  TIndexRange R = Source.X.Visit([Lo, Hi](auto V) {
    const auto First =
        std::lower_bound(V.begin(), V.end(), Lo, [](auto Value, Extended L) { return Value < L; });
    const auto Last =
        std::upper_bound(First, V.end(), Hi, [](Extended H, auto Value) { return H < Value; });
    return TIndexRange{static_cast<size_t>(First - V.begin()),
                       static_cast<size_t>(Last - V.begin())};
  });
  // The search sees only x values, which may outnumber the points.
  R.To = std::min(R.To, Count);
  R.From = std::min(R.From, R.To);
  // One point more on each side, past those left out (any point with an
  // infinite value: one that also breaks the line is taken in as well, which
  // changes nothing).
  const auto LeftOut = [&Source](size_t J) {
    return std::isinf(Source.X[J]) || std::isinf(Source.Y[J]);
  };
  // The point is taken in before it is tested, so left-out points passed on the way belong to the
  // range too. If x runs 0 to 9 and 3 to 5 are in view, From goes from 3 to 2, and on to 1 if
  // point 2 is infinite.
  while (R.From > 0) {
    --R.From;
    if (!LeftOut(R.From)) break;
  }
  while (R.To < Count) {
    ++R.To;
    if (!LeftOut(R.To - 1)) break;
  }
  return R;
}

void PlaceSeries(const TAxisCore& X, const TAxisCore& Y, const TSeriesSource& Source,
                 const TSeriesView& View, TSeriesLines Lines, TSeriesPath& Out, TPlacing Placing) {
  ClearUpperVectorState();
  Out.Clear();
  const TSeriesMapping Map(X, Y, View.Scale);
  const TIndexRange Range = VisibleRange(X, Source, View);
  if (Lines == TSeriesLines::PixelLines) {
    TPixelSink Sink(Out);
    Place(Map, Source, View, Range, Lines, Placing, Sink);
  } else {
    TPathSink Sink{Out};
    Place(Map, Source, View, Range, Lines, Placing, Sink);
  }
}

void PlaceMarkers(const TAxisCore& X, const TAxisCore& Y, const TSeriesSource& Source,
                  const TSeriesView& View, std::vector<TPointD>& Out) {
  ClearUpperVectorState();
  Out.clear();
  const TSeriesMapping Map(X, Y, View.Scale);
  const TOutputRect R(View);
  const TIndexRange Range = VisibleRange(X, Source, View);
  for (size_t j = Range.From; j < Range.To; ++j) {
    TPointF P;
    if (Map.Place(Source, j, P) != TFate::Placed) continue;
    // Still needed after the range, which holds points beyond the sides and says nothing about y.
    if (P.X >= R.Left && P.X <= R.Right && P.Y >= R.Top && P.Y <= R.Bottom)
      Out.push_back({static_cast<double>(P.X), static_cast<double>(P.Y)});
  }
}

}  // namespace korvane
