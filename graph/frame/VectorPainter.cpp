#include "graph/frame/VectorPainter.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPen>
#include <QPointF>
#include <algorithm>
#include <vector>

#include "vcl/Graphics.h"
#include "vcl/Latin1Text.h"

namespace korvane {

namespace {

// The pen of every line: one pixel wide, ends cut square at the end points
// and corners mitred as in the EPS file (PostScript's default joins).
QPen LinePen(TColor Color) {
  QPen Pen(ColorToQColor(Color), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  Pen.setMiterLimit(10);
  return Pen;
}

// The middle of the pixel at a picture position.
QPointF PixelMiddle(TPointF P) {
  return {static_cast<double>(P.X) + 0.5, static_cast<double>(P.Y) + 0.5};
}

// The stroke that covers the pixels the picture paints for a line from From
// to To (To itself left out): across the line through the middle of the
// pixels, along it from the edge of From's pixel to the edge of To's, on the
// side it comes from. A slanting line runs from middle to middle.
QLineF PixelStroke(TPointF From, TPointF To) {
  QPointF A = PixelMiddle(From), B = PixelMiddle(To);
  const double Back = From.Y == To.Y ? (To.X > From.X ? 0.5 : -0.5) : 0;
  const double Up = From.X == To.X ? (To.Y > From.Y ? 0.5 : -0.5) : 0;
  A -= QPointF(Back, Up);
  B -= QPointF(Back, Up);
  return {A, B};
}

TPointF ToF(TPoint P) { return {static_cast<Extended>(P.X), static_cast<Extended>(P.Y)}; }

}  // namespace

void TVectorPainter::Ground(int Width, int Height) {
  FPainter.fillRect(QRectF(0, 0, Width, Height), Qt::white);
}

void TVectorPainter::Stroke(TPointF From, TPointF To) {
  if (From == To) return;  // the picture paints nothing either
  FPainter.drawLine(PixelStroke(From, To));
}

// In the colour of the pen.
void TVectorPainter::Text(const std::string& S, TPointF TopLeft, const TFont& Font) {
  if (S.empty()) return;
  // The baseline lies the font's ascent below the top, as on the canvas.
  const int Ascent = QFontMetrics(CanvasFont(Font)).ascent();
  FPainter.setFont(Font.ToQFont());
  FPainter.drawText(QPointF(static_cast<double>(TopLeft.X), static_cast<double>(TopLeft.Y) + Ascent),
                    Latin1(S));
}

void TVectorPainter::Axis(const TAxisPicture& Layout, const TFont& Font) {
  FPainter.setPen(LinePen(Font.Color()));
  for (const TPictureTick& T : Layout.Ticks) Stroke(ToF(T.Foot), ToF(T.End));
  // The line over the tick feet, as the picture draws it last.
  Stroke(ToF(Layout.LineFrom), ToF(Layout.LineTo));
  for (const TPictureTick& T : Layout.Ticks) {
    Text(T.Text, ToF(T.TextAt), Font);
    Text(T.After, ToF(T.AfterAt), Font);
  }
}

void TVectorPainter::Series(const TEpsSeries& Shape, const TFont& Font) {
  FPainter.setPen(LinePen(Shape.Color));
  std::vector<QPointF> Piece;
  Piece.reserve(PieceLength);
  for (size_t K = 0; K < Shape.RunCount(); ++K) {
    const std::span<const TPointF> Run = Shape.Run(K);
    if (Run.size() < 2) continue;
    // Pieces overlap by one point, so that together they draw the run.
    for (size_t From = 0; From + 1 < Run.size(); From += PieceLength - 1) {
      const size_t To = std::min(Run.size(), From + PieceLength);
      Piece.clear();
      for (size_t j = From; j < To; ++j) Piece.push_back(PixelMiddle(Run[j]));
      FPainter.drawPolyline(Piece.data(), static_cast<int>(Piece.size()));
    }
  }
  if (!Shape.Label) return;
  Stroke(Shape.Label->StrokeFrom, Shape.Label->StrokeTo);
  Text(Shape.Label->Text, Shape.Label->TextAt, Font);
}

}  // namespace korvane
