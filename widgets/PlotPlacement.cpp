#include "widgets/PlotPlacement.h"

#include "graph/layout/SeriesPlacement.h"
#include "widgets/PlotSeriesPrivate.h"

namespace korvane {

namespace {

// A position of the engine in device pixels as the scene's picture pixel
// whose middle the painter paints it at: exact positions where the axes'
// own lines go (a value on a pixel is drawn through that pixel's middle,
// as the axis line is); the whole device pixels of pixel lines at the
// middles of those device pixels.
TPointF ScenePoint(TPointD P, double Scale, bool WholePixels) {
  const double shift = WholePixels ? 0.5 - 0.5 * Scale : 0;
  return {static_cast<Extended>((P.X + shift) / Scale),
          static_cast<Extended>((P.Y + shift) / Scale)};
}

}  // namespace

void PlaceForScene(const TAxisCore& X, const TAxisCore& Y, const PlotSeriesPrivate& S,
                   const QRect& Area, double Scale, TPlacedLines Lines, TScenePlacement& Out) {
  const TSeriesView view{
      {static_cast<Extended>(Area.left()), static_cast<Extended>(Area.top()),
       static_cast<Extended>(Area.right()), static_cast<Extended>(Area.bottom())},
      Scale};
  const TSeriesSource source = S.Source();
  const bool whole = Lines == TPlacedLines::PixelLines;
  if (S.LineVisible) {
    TSeriesPath path;
    PlaceSeries(X, Y, source, view, whole ? TSeriesLines::PixelLines : TSeriesLines::Fine, path);
    Out.Points.reserve(path.Points.size());
    for (const TPointD& p : path.Points) Out.Points.push_back(ScenePoint(p, Scale, whole));
    Out.RunEnds = std::move(path.RunEnds);
  }
  if (S.Marker != PlotSeries::NoMarker) {
    std::vector<TPointD> at;
    PlaceMarkers(X, Y, source, view, at);
    Out.Markers.reserve(at.size());
    for (const TPointD& p : at) Out.Markers.push_back(ScenePoint(p, Scale, false));
  }
}

}  // namespace korvane
