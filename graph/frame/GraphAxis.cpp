#include "graph/frame/GraphAxis.h"

#include "graph/axis/AxisStep.h"
#include "graph/frame/CanvasMetrics.h"
#include "graph/layout/AxisGeometry.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"

namespace korvane {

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
  const TAxisPicture Picture = LayoutAxisPicture(Core, TCanvasMetrics(C));
  for (const TPictureTick& T : Picture.Ticks) {
    C->MoveTo(T.Foot.X, T.Foot.Y);
    C->LineTo(T.End.X, T.End.Y);
    if (!T.Text.empty()) C->TextOut(T.TextAt.X, T.TextAt.Y, T.Text);
    if (!T.After.empty()) C->TextOut(T.AfterAt.X, T.AfterAt.Y, T.After);
  }
  // An empty range drawn with its end labels leaves its origin at the
  // middle of the axis, where SetRange put it.
  if (StepDenom == 0 && IsZeroScale(ScaleX) && IsZeroScale(ScaleY)) Origin = Core.MidPoint();
  C->MoveTo(Picture.LineFrom.X, Picture.LineFrom.Y);
  C->LineTo(Picture.LineTo.X, Picture.LineTo.Y);
}

int32_t TGraphAxis::LabelOuterX(bool LeftSide, Extended Y) {
  return korvane::LabelOuterX(Core, LeftSide, Y, PictureMetrics(Image));
}

}  // namespace korvane
