#include "graph/axis/AxisModel.h"

#include "graph/axis/AxisMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvane {

namespace {

using axismath::LnRatio;
using axismath::Log10Ratio;

int32_t SaturateInt32(int64_t V) {
  return static_cast<int32_t>(std::clamp<int64_t>(V, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Widened before the negation, since the smallest 32-bit value has no positive 32-bit counterpart.
int64_t Abs64(int32_t V) { return V < 0 ? -static_cast<int64_t>(V) : V; }

// Pixels per unit of value: Span / (B - A), also for finite range ends whose
// difference exceeds the largest extended value.
Extended LinearScale(int32_t Span, Extended A, Extended B) {
  const Extended Width = B - A;
  // Halving both the span and the range ends leaves the quotient unchanged but keeps the
  // difference finite. An end that is itself infinite falls through and gives scale 0.
  if (std::isinf(Width) && std::isfinite(A) && std::isfinite(B))
    return (Span / 2.0L) / (B / 2 - A / 2);
  return Span / Width;
}

// A range narrower than this counts its values in units of a power of two
// near its width, so that the pixels per unit stay finite on any axis.
constexpr Extended kNarrowWidth = 0x1p-16300L;

// The binary exponent of that unit: 0, or for a narrow range the exponent
// of its width.
int UnitExponent(Extended Min, Extended Max) {
  const Extended W = Max - Min;
  return W < kNarrowWidth ? std::ilogb(W) : 0;
}

}  // namespace

int32_t ClampPixel(int64_t V) {
  return static_cast<int32_t>(std::clamp<int64_t>(V, -PixelLimit, PixelLimit));
}

int32_t RoundInt32(Extended V) {
  return SaturateInt32(RoundHalfEvenClamped(V, std::numeric_limits<int64_t>::max()));
}

TAxisCore::TAxisCore() { UseMaps(TAxisMapping::Linear); }

TAxisCore::TAxisCore(TPoint AStartPoint, TPoint AEndPoint, Extended ARangeStart,
                     Extended ARangeEnd, double ADivisions, int32_t ATickLength,
                     const std::string& ATitle) {
  UseMaps(TAxisMapping::Linear);
  StartPoint = AStartPoint;
  EndPoint = AEndPoint;
  Span = {SaturateInt32(int64_t{AEndPoint.X} - AStartPoint.X),
          SaturateInt32(int64_t{AEndPoint.Y} - AStartPoint.Y)};
  const int64_t T = ATickLength;
  if (Span.X == 0) {
    Tick = {ATickLength, 0};
    MinorTick = {static_cast<int32_t>((3 * T) / 4), 0};
    LabelAlignX = ATickLength < 0 ? 1 : 0;
    LabelAlignY = 2;
  } else if (Span.Y == 0) {
    Tick = {0, ATickLength};
    MinorTick = {0, static_cast<int32_t>((3 * T) / 4)};
    LabelAlignX = 2;
    LabelAlignY = ATickLength < 0 ? 1 : 0;
  } else {
    // An oblique axis: ticks perpendicular to it, (-Span.Y, Span.X) scaled
    // to the tick length measured as |x| + |y|.
    const Extended L = static_cast<Extended>(Abs64(Span.X)) + static_cast<Extended>(Abs64(Span.Y));
    const Extended TX = -static_cast<Extended>(Span.Y) * static_cast<Extended>(T) / L;
    const Extended TY = static_cast<Extended>(Span.X) * static_cast<Extended>(T) / L;
    Tick = {RoundInt32(TX), RoundInt32(TY)};
    MinorTick = {RoundInt32(0.75L * TX), RoundInt32(0.75L * TY)};
    LabelAlignX = Tick.X < 0 ? 1 : 0;
    LabelAlignY = Tick.Y < 0 ? 1 : 0;
  }
  SetRange(ARangeStart, ARangeEnd);
  Divisions = ADivisions + 1.0;
  Title = ATitle;
}

void TAxisCore::UseMaps(TAxisMapping Kind) {
  LogActive = Kind == TAxisMapping::Log || Kind == TAxisMapping::OffsetLog;
  ToPixel = {Kind, false, this};
  ToValue = {Kind, true, this};
}

TPoint TAxisCore::MidPoint() const {
  return {static_cast<int32_t>((int64_t{StartPoint.X} + EndPoint.X) / 2),
          static_cast<int32_t>((int64_t{StartPoint.Y} + EndPoint.Y) / 2)};
}

bool TAxisCore::UsesLogMapping(Extended A, Extended B) const {
  if (!LogScale || !(A < B || A > B)) return false;
  // Same sign and neither 0, tested by the signs so that no product can
  // underflow to 0.
  const bool SameSign = (A > 0 && B > 0) || (A < 0 && B < 0);
  return SameSign && std::fabs(Log10Ratio(std::max(A, B), std::min(A, B))) * 7 > Divisions;
}

void TAxisCore::SetRange(Extended A, Extended B) {
  Ascending = B >= A;
  if (!(A < B) && !(A > B)) {
    // Empty (or not comparable): everything maps to the middle of the axis.
    RangeMin = A;
    RangeMax = A;
    ScaleX = 0;
    ScaleY = 0;
    Origin = MidPoint();
    UseMaps(TAxisMapping::Linear);
  } else {
    const bool Log = UsesLogMapping(A, B);
    RangeMin = std::min(A, B);
    RangeMax = std::max(A, B);
    if (Log)
      SetLogMapping(A, B);
    else
      SetLinearMapping(A, B);
  }
  StepDirty = true;
}

void TAxisCore::SetStep(const TAxisStep& Value) {
  StepDenom = Value.Denom;
  StepNumer = Value.Numer;
  TickBase = Value.TickBase;
  LabelFormat = Value.Format;
  StepDirty = false;
}

// The origin of the pixel rule: the start point less the rounded position of
// Offset (the start value, or its logarithm) on each scale. False when it
// lies beyond the 32-bit range; the origin is then the saturated one.
bool TAxisCore::RuleOrigin(Extended Offset) {
  constexpr int64_t kLimit = int64_t{1} << 40;
  const int64_t Y = StartPoint.Y - RoundHalfEvenClamped(Offset * ScaleY, kLimit);
  const int64_t X = StartPoint.X - RoundHalfEvenClamped(Offset * ScaleX, kLimit);
  Origin = {SaturateInt32(X), SaturateInt32(Y)};
  return Origin.X == X && Origin.Y == Y;
}

void TAxisCore::SetLinearMapping(Extended A, Extended B) {
  const int E = UnitExponent(RangeMin, RangeMax);
  const Extended UnitA = std::ldexp(A, -E), UnitB = std::ldexp(B, -E);
  ScaleX = LinearScale(Span.X, UnitA, UnitB);
  ScaleY = LinearScale(Span.Y, UnitA, UnitB);
  if (E == 0 && RuleOrigin(A)) {
    UseMaps(TAxisMapping::Linear);
    return;
  }
  UseMaps(TAxisMapping::OffsetLinear);
  RuleOrigin(std::ldexp(A - OffsetReference(E), -E));
}

void TAxisCore::SetLogMapping(Extended A, Extended B) {
  const Extended L = LnRatio(B, A);
  ScaleX = Span.X / L;
  ScaleY = Span.Y / L;
  if (RuleOrigin(std::log(std::fabs(A)))) {
    UseMaps(TAxisMapping::Log);
    return;
  }
  UseMaps(TAxisMapping::OffsetLog);
  Origin = StartPoint;
}

Extended TAxisCore::OffsetReference(int E) const {
  return E != 0 && RangeMin <= 0 && RangeMax >= 0 ? 0 : RangeStart();
}

Extended TAxisCore::LinearToPixel(Extended X, Extended Scale, Extended AOrigin) const {
  return X * Scale + AOrigin;
}

Extended TAxisCore::LogToPixel(Extended X, Extended Scale, Extended AOrigin) const {
  return std::log(std::fabs(X)) * Scale + AOrigin;
}

Extended TAxisCore::LinearToValue(Extended X, Extended Scale, Extended AOrigin) const {
  return (X - AOrigin) / Scale;
}

Extended TAxisCore::LogToValue(Extended X, Extended Scale, Extended AOrigin) const {
  const Extended V = std::exp((X - AOrigin) / Scale);
  // The logarithm dropped the sign; both range ends share one, so RangeMin tells it.
  return RangeMin < 0 ? -V : V;
}

Extended TAxisCore::OffsetLinearToPixel(Extended X, Extended Scale, Extended AOrigin) const {
  const int E = UnitExponent(RangeMin, RangeMax);
  if (E == 0) return (X - RangeStart()) * Scale + AOrigin;
  return std::ldexp(X - OffsetReference(E), -E) * Scale + AOrigin;
}

Extended TAxisCore::OffsetLinearToValue(Extended X, Extended Scale, Extended AOrigin) const {
  const int E = UnitExponent(RangeMin, RangeMax);
  if (E == 0) return RangeStart() + (X - AOrigin) / Scale;
  return OffsetReference(E) + std::ldexp((X - AOrigin) / Scale, E);
}

Extended TAxisCore::OffsetLogToPixel(Extended X, Extended Scale, Extended AOrigin) const {
  return LnRatio(std::fabs(X), std::fabs(RangeStart())) * Scale + AOrigin;
}

Extended TAxisCore::OffsetLogToValue(Extended X, Extended Scale, Extended AOrigin) const {
  return RangeStart() * std::exp((X - AOrigin) / Scale);
}

Extended TAxisCore::XToValue(Extended X) const {
  // An axis with no extent in X has scale 0, which the inverse map would divide by.
  if (IsZeroScale(ScaleX)) return RangeMin;
  return ToValue(X, ScaleX, static_cast<Extended>(Origin.X));
}

Extended TAxisCore::YToValue(Extended Y) const {
  if (IsZeroScale(ScaleY)) return RangeMin;
  return ToValue(Y, ScaleY, static_cast<Extended>(Origin.Y));
}

int32_t TAxisCore::LabelOuterXForWidth(bool LeftSide, Extended Y, int32_t W) const {
  // Follows row Y back to its value and on to that value's column, so it also holds for an oblique
  // axis.
  const int64_t Column = ValueToX(YToValue(Y));
  const int64_t TickX2 = 2 * Abs64(Tick.X);
  int64_t R;
  switch (LabelAlignX) {
    case 0:
      // Labels of alignment 0 lie right of the column, so only the right side adds W. For column
      // 100, Tick.X 5 and W 30 the results are 90 and 140; alignment 1 mirrors this to 60 and 110.
      if (LeftSide)
        R = (IsZeroScale(ScaleX) ? int64_t{StartPoint.X} : Column) - TickX2;
      else
        R = Column + W + TickX2;
      break;
    case 1:
      if (LeftSide)
        R = Column - W - TickX2;
      else
        R = (IsZeroScale(ScaleX) ? int64_t{StartPoint.X} : Column) + TickX2;
      break;
    default: {
      const int64_t TickY2 = 2 * Abs64(Tick.Y);
      // Centred labels clear the whole axis by its outermost end point, whatever Y and W are.
      R = LeftSide ? std::min(StartPoint.X, EndPoint.X) - TickY2
                   : std::max(StartPoint.X, EndPoint.X) + TickY2;
      break;
    }
  }
  return ClampPixel(R);
}

}  // namespace korvane
