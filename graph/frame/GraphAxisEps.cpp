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
#include "graph/layout/AxisPainting.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"

namespace korvane {

namespace {

// An axis in the EPS file, inside the group that DrawPS opens in the
// axis's colour with the tick line width: each labelled tick one line (the
// tick stroked, then its text), the title after a number shown at the
// current point, and the axis line stroked with the full line width.
class TEpsAxisPainter final : public TAxisPainter {
 public:
  explicit TEpsAxisPainter(TColor Color) : FColor(Color) {}

  void SetColor(TColor Color) override {
    if (Color == FColor) return;
    FColor = Color;
    PSSetColor(Color);
  }
  void Tick(TPointF Foot, TPointF End) override {
    PSMoveTo(Foot.X, Foot.Y);
    PSLineTo(End.X, End.Y);
    PSWrite(" s");
  }
  void Text(const std::string& S, TPointF TopLeft) override { PSShowText(S, TopLeft.X, TopLeft.Y); }
  void TextAfter(const std::string& S, TPointF) override {
    PSWriteString(S);
    PSWriteLn(" sh");
  }
  void AxisLine(TPointF From, TPointF To) override {
    PSMoveTo(From.X, From.Y);
    PSLineTo(To.X, To.Y);
    PSWrite(" ");
    PSWriteInt(PSScale);
    PSWrite(" slw s");
  }

 private:
  TColor FColor;
};

}  // namespace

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

  TEpsAxisPainter Painter(Font->Color());
  PaintAxis(Painter, LayoutAxisEps(Core, TCanvasMetrics(MeasureCanvas())),
            {Font->Color(), Font->Color()});
  PSWriteLn(" gr");
}

}  // namespace korvane
