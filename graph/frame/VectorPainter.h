// Paints the plot layouts (graph/layout) with a QPainter on a vector
// device (PDF, SVG) whose coordinates are picture pixels: one unit is one
// pixel of the picture, whatever size a pixel has on the page. Strokes are a
// pixel wide and cover the pixels that the picture paints for them; texts
// stay texts, written in the font they were measured in.
#pragma once

#include <QPainter>
#include <span>

#include "graph/layout/AxisGeometry.h"
#include "graph/layout/SeriesGeometry.h"

namespace korvane {

class TFont;

class TVectorPainter {
 public:
  explicit TVectorPainter(QPainter& Painter) : FPainter(Painter) {}

  // The picture's white ground, Width x Height pixels.
  void Ground(int Width, int Height);

  // The ticks, labels, title and line of one axis, in the colour of Font.
  void Axis(const TAxisPicture& Layout, const TFont& Font);

  // A series at its exact positions: each run one line through its points,
  // written in pieces of at most PieceLength points that join at a shared
  // point; then the stroke and name of its label (in Font), all in the
  // series' colour.
  void Series(const TEpsSeries& Shape, const TFont& Font);

  static constexpr size_t PieceLength = 8192;

 private:
  void Stroke(TPointF From, TPointF To);
  void Text(const std::string& Text, TPointF TopLeft, const TFont& Font);
  QPainter& FPainter;
};

}  // namespace korvane
