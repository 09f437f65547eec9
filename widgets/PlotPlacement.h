// Where the lines and markers of one series of the plot widget go: the
// series engine's clipped placement (graph/layout/SeriesPlacement.h) at the
// density of the output, handed to the plot's scene in its picture pixels.
// Not installed.
#pragma once

#include <QRect>
#include <cstddef>
#include <vector>

#include "graph/axis/AxisModel.h"
#include "graph/layout/LayoutTypes.h"

namespace korvane {

class PlotSeriesPrivate;

// The lines (runs of Points, run K ending before Points[RunEnds[K]]) and
// the marker positions of a series, in picture pixels as the scene's
// painter takes them (it paints each position at the middle of its pixel).
struct TScenePlacement {
  std::vector<TPointF> Points;
  std::vector<size_t> RunEnds;
  std::vector<TPointF> Markers;
};

// How the line will be painted: one-pixel aliased solid lines reduced to
// the pixels they paint, any other line reduced within a quarter of an
// output pixel.
enum class TPlacedLines : uint8_t { PixelLines, Fine };

// Places S through X and Y, cut at Area (picture pixels, edges included),
// for an output of Scale device pixels a picture pixel, into Out.
void PlaceForScene(const TAxisCore& X, const TAxisCore& Y, const PlotSeriesPrivate& S,
                   const QRect& Area, double Scale, TPlacedLines Lines, TScenePlacement& Out);

}  // namespace korvane
