// The axis in Encapsulated PostScript: one graphics-state group with the
// tick line width, the font and colour of the axis, a labelled tick per
// label of the picture, the title and the axis line. Texts are measured on
// the picture's canvas, so that the file keeps the picture's layout; label
// texts are the formatted values as they are (no exponent shortening), and
// the file gets no minor ticks.
#include <memory>

#include "graph/eps/EpsWriter.h"
#include "graph/frame/CanvasMetrics.h"
#include "graph/frame/GraphAxis.h"
#include "graph/layout/AxisGeometry.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"

namespace korvane {

TCanvas* TGraphAxis::MeasureCanvas() {
  if (Image != nullptr) return Image->Canvas();
  // An axis without a picture measures with a canvas that paints nowhere.
  if (FMeasure == nullptr) FMeasure = std::make_unique<TCanvas>();
  return FMeasure.get();
}

void TGraphAxis::DrawPS() {
  PSWriteLn();
  PSWriteLn("gs");
  PSWriteInt(int64_t{3} * PSScale / 4);
  PSWriteLn(" slw");

  // The font and colour: the file follows the canvas font, which becomes
  // the axis font when name or height differ.
  TFont* F = MeasureCanvas()->Font();
  if (Font->Name() != F->Name() || Font->Height() != F->Height()) {
    PSSetFont(Font->Name(), Font->Height());
    if (Font->Color() != F->Color()) PSSetColor(Font->Color());
    F->Assign(Font);
  } else if (Font->Color() != F->Color()) {
    PSSetColor(Font->Color());
  }
  PSSetColor(Font->Color());

  if (StepDirty) Draw();

  const TAxisEps Eps = LayoutAxisEps(Core, TCanvasMetrics(MeasureCanvas()));
  for (const TEpsTick& T : Eps.Ticks) {
    // One line: the tick stroked, then the text at its end.
    PSMoveTo(T.Foot.X, T.Foot.Y);
    PSLineTo(T.End.X, T.End.Y);
    PSWrite(" s");
    PSShowText(T.Text, T.TextAt.X, T.TextAt.Y);
    if (T.TitleAfter) {
      // The title shown at the current point, right after the number.
      PSWriteString(T.After);
      PSWriteLn(" sh");
    }
  }

  PSMoveTo(Eps.LineFrom);
  PSLineTo(Eps.LineTo);
  PSWrite(" ");
  PSWriteInt(PSScale);
  PSWriteLn(" slw s gr");
}

}  // namespace korvane
