#include "graph/frame/GraphAxis.h"

#include <cmath>

#include "graph/axis/AxisLayout.h"
#include "graph/axis/AxisStep.h"
#include "graph/axis/TidyExponent.h"
#include "rtl/FloatText.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"

namespace korvane {

TGraphAxis::TGraphAxis(TImage* AImage, TPoint AStartPoint, TPoint AEndPoint,
                       Extended ARangeStart, Extended ARangeEnd, double ADivisions,
                       int32_t ATickLength, const std::string& ATitle)
    : TAxisCore(AStartPoint, AEndPoint, ARangeStart, ARangeEnd, ADivisions, ATickLength, ATitle),
      Image(AImage),
      Font(new TFont) {
  if (Image != nullptr) Font->Assign(Image->Canvas()->Font());
}

TGraphAxis::~TGraphAxis() { delete Font; }

void TGraphAxis::ChooseStep() { korvane::ChooseStep(*this); }

std::string TGraphAxis::TidyExponent(const std::string& S) const {
  return korvane::TidyExponent(S, LabelFormat);
}

bool TGraphAxis::DrawTick(std::string S, Extended Value) {
  S = TidyExponent(S);
  const Extended XF = ValueToXF(Value);
  const Extended YF = ValueToYF(Value);
  if (!std::isfinite(XF) || !std::isfinite(YF)) return false;
  TCanvas* C = Image->Canvas();
  const int32_t PX = RoundPixel(XF);
  const int32_t PY = RoundPixel(YF);
  C->MoveTo(PX, PY);
  int64_t X = ClampPixel(int64_t{PX} + Tick.X);
  int64_t Y = ClampPixel(int64_t{PY} + Tick.Y);
  C->LineTo(static_cast<int32_t>(X), static_cast<int32_t>(Y));
  if (S.empty()) return true;  // a minor tick: nothing to write
  if (LabelAlignX == 0)
    X += 1;
  else
    X -= C->TextWidth(S) / LabelAlignX;
  if (LabelAlignY != 0) Y -= C->TextHeight(S) / LabelAlignY;
  C->TextOut(ClampPixel(X), ClampPixel(Y), S);
  return true;
}

void TGraphAxis::DrawLabel(Extended Value) { DrawTick(FormatFloat(LabelFormat, Value), Value); }

void TGraphAxis::DrawTitleLabel(Extended Value) {
  const std::string T = FormatFloat(LabelFormat, Value);
  switch (LabelAlignX) {
    case 0:
      DrawTick(T + Title, Value);
      break;
    case 1:
      DrawTick(Title + T, Value);
      break;
    default:
      // Centred number; the title follows it on the same line.
      if (DrawTick(T, Value) && !Title.empty()) {
        TCanvas* C = Image->Canvas();
        const TPoint P = C->PenPos();
        C->TextOut(ClampPixel(P.X), ClampPixel(P.Y), Title);
      }
      break;
  }
}

void TGraphAxis::Draw() {
  if (StepDirty) ChooseStep();
  if (Image == nullptr) return;
  TCanvas* C = Image->Canvas();
  C->Font()->Assign(Font);
  C->Pen()->SetColor(Font->Color());
  const bool Empty = IsZeroScale(ScaleX) && IsZeroScale(ScaleY);
  for (const TTickCommand& Command : LayoutTicks(*this)) {
    if (Command.Anchor == taStartPoint) Origin = StartPoint;
    if (Command.Anchor == taEndPoint) Origin = EndPoint;
    switch (Command.Kind) {
      case tkMinor: {
        // A minor tick is a tick without text, MinorTick standing in for Tick.
        struct TRestore {
          TPoint& Target;
          TPoint Saved;
          ~TRestore() { Target = Saved; }
        } Restore{Tick, Tick};
        Tick = MinorTick;
        DrawTick(std::string(), Command.Value);
        break;
      }
      case tkLabel:
        DrawLabel(Command.Value);
        break;
      case tkTitle:
        DrawTitleLabel(Command.Value);
        break;
    }
  }
  if (StepDenom == 0 && Empty) Origin = MidPoint();
  C->MoveTo(StartPoint.X, StartPoint.Y);
  C->LineTo(EndPoint.X, EndPoint.Y);
}

int32_t TGraphAxis::LabelOuterX(bool LeftSide, Extended Y) {
  int32_t W = 0;
  if (Image != nullptr) W = Image->Canvas()->TextWidth(FormatFloat(LabelFormat, YToValue(Y)));
  return LabelOuterXForWidth(LeftSide, Y, W);
}

}  // namespace korvane
