// Paints the lines of a series placed for a clipping plot (graph/layout/
// SeriesPlacement.h) with a QPainter in the output units they were placed
// in: each run one polyline in the painter's pen, long runs in pieces that
// join at a shared point (so that a PDF or SVG writer gets paths of a
// bounded length).
#pragma once

#include <QPainter>
#include <QPointF>
#include <vector>

#include "graph/layout/SeriesPlacement.h"

namespace korvane {

class TSeriesPainter {
 public:
  explicit TSeriesPainter(QPainter& Painter) : FPainter(Painter) {}

  // For pixel lines (TSeriesLines::PixelLines) the painter draws without
  // antialiasing with a cosmetic pen one pixel wide, in device pixels.
  void Lines(const TSeriesPath& Path);

  static constexpr size_t PieceLength = 8192;

 private:
  QPainter& FPainter;
  std::vector<QPointF> FPiece;  // kept between calls
};

}  // namespace korvane
