// How every output paints an axis that AxisGeometry.h laid out: one order
// of strokes and texts (PaintAxis) through one painter interface, which the
// picture's canvas, the EPS file and the QPainter outputs (PDF, SVG, the
// screen) implement in graph/frame.
#pragma once

#include <string>

#include "graph/layout/AxisGeometry.h"
#include "graph/layout/LayoutTypes.h"
#include "rtl/Painting.h"

namespace korvane {

// What an axis is painted with: strokes and texts in a colour, in picture
// pixel coordinates. The texts are written in the painter's own font, the
// one their layout was measured in, so that they stand where the layout
// put them.
class TAxisPainter {
 public:
  // The colour of the strokes or texts that follow; setting the colour in
  // force changes nothing.
  virtual void SetColor(TColor Color) = 0;
  // A tick: the stroke from Foot toward End.
  virtual void Tick(TPointF Foot, TPointF End) = 0;
  // S with its top-left corner at TopLeft.
  virtual void Text(const std::string& S, TPointF TopLeft) = 0;
  // S going on right after the text before it, on its line; TopLeft is
  // where that text ends.
  virtual void TextAfter(const std::string& S, TPointF TopLeft) = 0;
  // The axis line, the last stroke of an axis, over the tick feet.
  virtual void AxisLine(TPointF From, TPointF To) = 0;

 protected:
  ~TAxisPainter() = default;
};

// The colours of an axis: its strokes, and its texts.
struct TAxisColors {
  TColor Line = clBlack;
  TColor Text = clBlack;
};

inline TPointF AsPointF(TPoint P) {
  return {static_cast<Extended>(P.X), static_cast<Extended>(P.Y)};
}
inline TPointF AsPointF(TPointF P) { return P; }

// Paints Layout with Painter: tick by tick its stroke, its text and the
// title after it, in the order of the layout; then the axis line.
template <class TPlace>
void PaintAxis(TAxisPainter& Painter, const TAxisLayout<TPlace>& Layout, TAxisColors Colors) {
  for (const TAxisTick<TPlace>& T : Layout.Ticks) {
    Painter.SetColor(Colors.Line);
    Painter.Tick(AsPointF(T.Foot), AsPointF(T.End));
    Painter.SetColor(Colors.Text);
    Painter.Text(T.Text, AsPointF(T.TextAt));
    if (T.TitleAfter) Painter.TextAfter(T.After, AsPointF(T.AfterAt));
  }
  Painter.SetColor(Colors.Line);
  Painter.AxisLine(AsPointF(Layout.LineFrom), AsPointF(Layout.LineTo));
}

}  // namespace korvane
