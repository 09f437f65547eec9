#include "graph/frame/GraphAxis.h"

#include "graph/axis/AxisStep.h"
#include "graph/frame/CanvasMetrics.h"
#include "graph/layout/AxisGeometry.h"
#include "graph/layout/AxisPainting.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"

namespace korvane {

namespace {

// An axis on a canvas: lines in the pen's colour (LineTo leaves the end
// pixel out), texts in the canvas font, whose colour goes with the pen's.
class TCanvasAxisPainter final : public TAxisPainter {
 public:
  explicit TCanvasAxisPainter(TCanvas& Canvas) : FCanvas(Canvas) {}

  void SetColor(TColor Color) override {
    if (Color == FCanvas.Pen()->Color() && Color == FCanvas.Font()->Color()) return;
    FCanvas.Pen()->SetColor(Color);
    FCanvas.Font()->SetColor(Color);
  }
  void Tick(TPointF Foot, TPointF End) override { Line(Foot, End); }
  void Text(const std::string& S, TPointF TopLeft) override {
    if (!S.empty()) FCanvas.TextOut(Pixel(TopLeft.X), Pixel(TopLeft.Y), S);
  }
  void TextAfter(const std::string& S, TPointF TopLeft) override { Text(S, TopLeft); }
  void AxisLine(TPointF From, TPointF To) override { Line(From, To); }

 private:
  // The picture layout's coordinates are whole pixels.
  static int32_t Pixel(Extended V) { return static_cast<int32_t>(V); }
  void Line(TPointF From, TPointF To) {
    FCanvas.MoveTo(Pixel(From.X), Pixel(From.Y));
    FCanvas.LineTo(Pixel(To.X), Pixel(To.Y));
  }

  TCanvas& FCanvas;
};

}  // namespace

TGraphAxis::TGraphAxis(TImage* AImage, TPoint AStartPoint, TPoint AEndPoint, Extended ARangeStart,
                       Extended ARangeEnd, double ADivisions, int32_t ATickLength,
                       const std::string& ATitle)
    : Core(AStartPoint, AEndPoint, ARangeStart, ARangeEnd, ADivisions, ATickLength, ATitle),
      Image(AImage),
      Font(new TFont) {
  if (Image != nullptr) Font->Assign(Image->Canvas()->Font());
}

TGraphAxis::~TGraphAxis() { delete Font; }

void TGraphAxis::ChooseStep() { Core.SetStep(korvane::ChooseStep(Core)); }

void TGraphAxis::Draw() {
  if (StepDirty) ChooseStep();
  if (Image == nullptr) return;
  TCanvas* C = Image->Canvas();
  C->Font()->Assign(Font);
  C->Pen()->SetColor(Font->Color());
  TCanvasAxisPainter Painter(*C);
  PaintAxis(Painter, LayoutAxisPicture(Core, TCanvasMetrics(C)), {Font->Color(), Font->Color()});
  // An empty range drawn with its end labels leaves its origin at the
  // middle of the axis, where SetRange put it.
  if (StepDenom == 0 && IsZeroScale(ScaleX) && IsZeroScale(ScaleY)) Origin = Core.MidPoint();
}

int32_t TGraphAxis::LabelOuterX(bool LeftSide, Extended Y) {
  return korvane::LabelOuterX(Core, LeftSide, Y, PictureMetrics(Image));
}

}  // namespace korvane
