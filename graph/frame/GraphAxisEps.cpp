// The axis in Encapsulated PostScript: one graphics-state group with the
// tick line width, the font and colour of the axis, a labelled tick per
// label of the picture, the title and the axis line. Texts are measured on
// the picture's canvas, so that the file keeps the picture's layout; label
// texts are the formatted values as they are (no exponent shortening), and
// the file gets no minor ticks.
#include <cmath>
#include <memory>

#include "graph/axis/AxisLayout.h"
#include "graph/frame/GraphAxis.h"
#include "graph/eps/EpsWriter.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"

namespace korvane {

namespace {

// Puts a point back when it goes out of scope, also when a write fails.
class TPointRestore {
 public:
  explicit TPointRestore(TPoint& ATarget) : FTarget(ATarget), FSaved(ATarget) {}
  ~TPointRestore() { FTarget = FSaved; }
  TPointRestore(const TPointRestore&) = delete;
  TPointRestore& operator=(const TPointRestore&) = delete;

 private:
  TPoint& FTarget;
  TPoint FSaved;
};

}  // namespace

TCanvas* TGraphAxis::MeasureCanvas() {
  if (Image != nullptr) return Image->Canvas();
  // An axis without a picture measures with a canvas that paints nowhere.
  if (FMeasure == nullptr) FMeasure = std::make_unique<TCanvas>();
  return FMeasure.get();
}

bool TGraphAxis::WritePSTick(const std::string& S, Extended Value) {
  Extended PX = ValueToXF(Value);
  Extended PY = ValueToYF(Value);
  // A value without a place (not a number, infinitely far) is left out, as
  // on the picture.
  if (!std::isfinite(PX) || !std::isfinite(PY)) return false;
  PSMoveTo(PX, PY);
  PX += Tick.X;
  PY += Tick.Y;
  PSLineTo(PX, PY);
  PSWrite(" s");
  TCanvas* C = MeasureCanvas();
  if (LabelAlignX != 0) PX -= C->TextWidth(S) / LabelAlignX;
  if (LabelAlignY != 0) PY -= C->TextHeight(S) / LabelAlignY;
  PSShowText(S, PX, PY);
  return true;
}

void TGraphAxis::WritePSTitleLabel(Extended Value) {
  const std::string T = LabelText(*this, Value);
  switch (LabelAlignX) {
    case 0:
      WritePSTick(T + Title, Value);
      break;
    case 1:
      WritePSTick(Title + T, Value);
      break;
    default:
      // The number centred under its tick, the title shown right after it
      // at the current point.
      if (WritePSTick(T, Value)) {
        PSWriteString(Title);
        PSWriteLn(" sh");
      }
      break;
  }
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

  if (StepDenom != 0) {
    // The labels and the title label of the picture, in the order of the
    // layout (increasing for a linear axis).
    for (const TTickCommand& Command : LayoutTicks(*this)) {
      if (Command.Kind == tkLabel)
        WritePSTick(LabelText(*this, Command.Value), Command.Value);
      else if (Command.Kind == tkTitle)
        WritePSTitleLabel(Command.Value);
    }
  } else {
    // The two end labels, title first. An empty range maps every value to
    // the middle of the axis; the labels then stand at the end points.
    const bool Empty = IsZeroScale(ScaleX) && IsZeroScale(ScaleY);
    TPointRestore Restore(Origin);
    if (Empty) Origin = EndPoint;
    WritePSTitleLabel(RangeEnd());
    if (Empty) Origin = StartPoint;
    const Extended W = RangeStart();
    WritePSTick(LabelText(*this, W), W);
  }

  PSMoveTo(StartPoint);
  PSLineTo(EndPoint);
  PSWrite(" ");
  PSWriteInt(PSScale);
  PSWriteLn(" slw s gr");
}

}  // namespace korvane
