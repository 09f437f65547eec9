#include "graph/layout/AxisGeometry.h"

#include <cmath>
#include <utility>

#include "graph/layout/AxisTicks.h"

namespace korvane {

namespace {

// Where the value of a tick lies, unrounded: mapped through the axis, or,
// for an end label of an empty range (whose mapping sends every value to
// the middle of the axis), mapped as if the origin stood at the start or end
// point. False when the value has no place.
bool TickPlace(const TAxisCore& A, const TTickCommand& C, TPointF& P) {
  TPoint O = A.Origin;
  if (C.Anchor == taStartPoint) O = A.StartPoint;
  if (C.Anchor == taEndPoint) O = A.EndPoint;
  P = {A.ToPixel(C.Value, A.ScaleX, static_cast<Extended>(O.X)),
       A.ToPixel(C.Value, A.ScaleY, static_cast<Extended>(O.Y))};
  return std::isfinite(P.X) && std::isfinite(P.Y);
}

// Moves (X, Y) from the tick end to the top-left corner of the text S by
// the anchoring codes: LabelAlignX 0 starts the text there (Gap pixels to
// the right), another code moves it left by its width divided by the code
// (1 ends it there, 2 centres it); LabelAlignY 0 puts its top there, another
// code moves it up by its height divided by the code.
template <class TCoord>
void AnchorText(const TAxisCore& A, const std::string& S, const TTextMetrics& M, int Gap,
                TCoord& X, TCoord& Y) {
  if (A.LabelAlignX != 0)
    X -= M.TextWidth(S) / A.LabelAlignX;
  else if (Gap != 0)
    X += Gap;
  if (A.LabelAlignY != 0) Y -= M.TextHeight(S) / A.LabelAlignY;
}

void AddPictureTick(const TAxisCore& A, const TAxisStep& Step, const TTickCommand& C,
                    const TTextMetrics& M, TTitlePlacement Title, std::vector<TPictureTick>& Out) {
  TPointF P;
  if (!TickPlace(A, C, P)) return;
  // A title standing apart leaves its end label a plain label.
  TTickCommand Shown = C;
  if (Title == TTitlePlacement::Apart && C.Kind == tkTitle) Shown.Kind = tkLabel;
  const TTickTexts Texts = TickTexts(A, Step, Shown, lfShortExponent);
  const TPoint& Vector = C.Kind == tkMinor ? A.MinorTick : A.Tick;
  TPictureTick T;
  T.Foot = {RoundPixel(P.X), RoundPixel(P.Y)};
  T.End = {ClampPixel(int64_t{T.Foot.X} + Vector.X), ClampPixel(int64_t{T.Foot.Y} + Vector.Y)};
  if (!Texts.Text.empty()) {
    int64_t X = T.End.X;
    int64_t Y = T.End.Y;
    AnchorText(A, Texts.Text, M, 1, X, Y);
    T.Text = Texts.Text;
    T.TextAt = {ClampPixel(X), ClampPixel(Y)};
  }
  if (Texts.TitleAfter && !Texts.After.empty()) {
    // Where writing the number leaves off: its top-right corner, or the tick
    // end when there is no number.
    T.After = Texts.After;
    T.AfterAt = T.Text.empty()
                    ? T.End
                    : TPoint{ClampPixel(int64_t{T.TextAt.X} + M.TextWidth(T.Text)), T.TextAt.Y};
    T.TitleAfter = true;
  }
  Out.push_back(std::move(T));
}

void AddEpsTick(const TAxisCore& A, const TAxisStep& Step, const TTickCommand& C,
                const TTextMetrics& M, std::vector<TEpsTick>& Out) {
  TPointF P;
  if (!TickPlace(A, C, P)) return;
  TTickTexts Texts = TickTexts(A, Step, C, lfAsFormatted);
  TEpsTick T;
  T.Foot = P;
  T.End = {P.X + A.Tick.X, P.Y + A.Tick.Y};
  T.TextAt = T.End;
  AnchorText(A, Texts.Text, M, 0, T.TextAt.X, T.TextAt.Y);
  T.Text = std::move(Texts.Text);
  T.TitleAfter = Texts.TitleAfter;
  if (T.TitleAfter) {
    T.After = std::move(Texts.After);
    T.AfterAt = {T.TextAt.X + M.TextWidth(T.Text), T.TextAt.Y};
  }
  Out.push_back(std::move(T));
}

}  // namespace

TAxisPicture LayoutAxisPicture(const TAxisCore& Axis, const TTextMetrics& Metrics,
                               const TTickOptions& Options) {
  return LayoutAxisPicture(Axis, Metrics, TTitlePlacement::AtEndLabel, Options);
}

TAxisPicture LayoutAxisPicture(const TAxisCore& Axis, const TTextMetrics& Metrics,
                               TTitlePlacement Title, const TTickOptions& Options) {
  TAxisPicture Out{{}, Axis.StartPoint, Axis.EndPoint};
  const TAxisStep Step = Axis.Step();
  for (const TTickCommand& C : LayoutTicks(Axis, Step, Options))
    AddPictureTick(Axis, Step, C, Metrics, Title, Out.Ticks);
  return Out;
}

TAxisEps LayoutAxisEps(const TAxisCore& Axis, const TTextMetrics& Metrics) {
  TAxisEps Out{{}, Axis.StartPoint, Axis.EndPoint};
  const TAxisStep Step = Axis.Step();
  if (Step.Denom != 0) {
    for (const TTickCommand& C : LayoutTicks(Axis, Step))
      if (C.Kind != tkMinor) AddEpsTick(Axis, Step, C, Metrics, Out.Ticks);
  } else {
    const bool Empty = IsZeroScale(Axis.ScaleX) && IsZeroScale(Axis.ScaleY);
    AddEpsTick(Axis, Step, {tkTitle, Axis.RangeEnd(), Empty ? taEndPoint : taValue}, Metrics,
               Out.Ticks);
    AddEpsTick(Axis, Step, {tkLabel, Axis.RangeStart(), Empty ? taStartPoint : taValue}, Metrics,
               Out.Ticks);
  }
  return Out;
}

int32_t LabelOuterX(const TAxisCore& Axis, bool LeftSide, Extended Y, const TTextMetrics& Metrics) {
  return Axis.LabelOuterXForWidth(LeftSide, Y, Metrics.TextWidth(LabelText(Axis, Axis.YToValue(Y))));
}

}  // namespace korvane
