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
#include "rtl/Types.h"

namespace korvane {

class TCanvas;

class TSeriesPainter {
 public:
  explicit TSeriesPainter(QPainter& Painter) : FPainter(Painter) {}

  // For pixel lines (TSeriesLines::PixelLines) the painter draws without
  // antialiasing with a cosmetic pen one pixel wide, in device pixels.
  void Lines(const TSeriesPath& Path);

  // Pixel lines through a canvas painting into a picture of device pixels
  // (a device pixel ratio of 1) in the canvas's pen: the plain spans of a
  // noisy line (the vertical lines within a column) go straight into the
  // picture's pixels (TCanvas::Polyline), which is much faster than Qt's
  // lines. The end pixel of each run stays unpainted, as with LineTo.
  static void PixelLines(TCanvas& Canvas, const TSeriesPath& Path);

  static constexpr size_t PieceLength = 8192;

 private:
  QPainter& FPainter;
  std::vector<QPointF> FPiece;  // kept between calls
};

}  // namespace korvane
