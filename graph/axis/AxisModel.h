// The numeric model of one plot axis: its pixel segment, its value range and
// the linear or logarithmic mapping between them, plus the label step fields
// that take up the step the step choice gives (AxisStep.h). Plain C++: the
// drawing axis of the picture (TGraphAxis in graph/frame/GraphAxis.h) holds
// one and adds the picture control and the font.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "graph/KorvanePlotExport.h"
#include "rtl/Persistent.h"
#include "rtl/RoundHalfEven.h"
#include "rtl/Types.h"

namespace korvane {

class TAxisCore;

// The maps by which an axis places its values: the pixel rule's, linear or
// logarithmic, or the offset maps of a view whose rule origin would lie
// beyond 32 bits (see TAxisCore::SetRange).
enum class TAxisMapping : uint8_t { Linear, Log, OffsetLinear, OffsetLog };

// A mapping function of (X, Scale, Origin) bound to the axis it runs for:
// the map of its kind, from value to pixel or (Inverse) from pixel to value.
struct TAxisMap {
  TAxisMapping Kind = TAxisMapping::Linear;
  bool Inverse = false;
  const TAxisCore* Data = nullptr;

  Extended operator()(Extended X, Extended Scale, Extended Origin) const;
};

// Pixel coordinates handed to a canvas stay within +-PixelLimit: far outside
// any picture, yet safe to offset by tick lengths and text widths.
inline constexpr int32_t PixelLimit = 1 << 24;

// Rounds to the nearest integer, halves to the even neighbour, and clamps the
// result to +-PixelLimit; a value that is not a number gives 0.
inline int32_t RoundPixel(Extended V) {
  return static_cast<int32_t>(RoundHalfEvenClamped(V, PixelLimit));
}
// Clamps an integer pixel coordinate to +-PixelLimit.
KORVANE_PLOT_EXPORT int32_t ClampPixel(int64_t V);
// Rounds as RoundPixel but saturates at the 32-bit range instead.
KORVANE_PLOT_EXPORT int32_t RoundInt32(Extended V);

// The label step of an axis as one value: what the step choice gives
// (ChooseStep, AxisStep.h) and the tick layout takes. Its parts mean what
// the axis's step fields of the same names mean: Denom is StepDenom (0:
// labels at the two ends only), Numer StepNumer, TickBase TickBase, Format
// LabelFormat.
struct TAxisStep {
  int64_t Denom = 0;
  Extended Numer = 0;
  Extended TickBase = 0;
  std::string Format;
  friend bool operator==(const TAxisStep&, const TAxisStep&) = default;
};

// A scale counts as 0 when it is 0 or not a number.
inline bool IsZeroScale(Extended S) { return !(S < 0) && !(S > 0); }

class KORVANE_PLOT_EXPORT TAxisCore : public TObject {
 public:
  // A blank linear axis at the pixel origin with an empty range.
  TAxisCore();
  // The construction of an axis without its picture: points, tick vectors
  // and label anchoring by the direction of the axis, the range (always
  // linear here, LogScale being off), then Divisions := ADivisions + 1.
  TAxisCore(TPoint AStartPoint, TPoint AEndPoint, Extended ARangeStart, Extended ARangeEnd,
            double ADivisions, int32_t ATickLength, const std::string& ATitle);
  ~TAxisCore() override = default;

  TPoint StartPoint;
  TPoint EndPoint;
  TPoint Span;
  uint8_t LabelAlignX = 0;
  uint8_t LabelAlignY = 0;
  // The step fields, kept by SetStep and read as one value by Step.
  int64_t StepDenom = 0;
  // An extended real, so that the label step of any finite range fits:
  // linear, the step itself (2, 3 or 5 times a power of ten, or the power of
  // ten) for steps of at least 1 and below 10^-18, over a StepDenom of 1,
  // or else its numerator over StepDenom (1, 2, 3, 5); logarithmic, -n for a
  // label every n decades, else the number of divisions per decade.
  Extended StepNumer = 0;
  Extended TickBase = 0;
  bool Ascending = false;
  bool StepDirty = false;
  bool LogActive = false;
  TAxisMap ToPixel;
  TAxisMap ToValue;
  TPoint Tick;
  TPoint MinorTick;
  std::string LabelFormat;
  TPoint Origin;
  Extended ScaleX = 0;
  Extended ScaleY = 0;
  Extended RangeMin = 0;
  Extended RangeMax = 0;
  double Divisions = 0;
  std::string Title;
  bool LogScale = false;

  // Sets the range (A at StartPoint, B at EndPoint), chooses the mapping and
  // marks the step for recomputation.
  //
  // The pixel rule: a value X lies at X * Scale + Origin (linear) or at
  // ln|X| * Scale + Origin (logarithmic), Origin being StartPoint less the
  // rounded position of the start value (or its logarithm), an integer
  // point. Where that origin would lie beyond the 32-bit range (a view far
  // from 0, such as 1.7E9 to 1.7E9 + 1) the offset maps place values from
  // the start value instead: Origin is StartPoint and X lies at (X - A) *
  // Scale + Origin, or ln(X / A) * Scale + Origin. A linear range narrower
  // than 2^-16300 counts its values in units of 2^e, e the binary exponent
  // of its width, so that ScaleX and ScaleY (then pixels per unit of 2^e)
  // stay finite; such a range holding 0 places values from 0 in those
  // units, with Origin at the pixel of 0.
  void SetRange(Extended A, Extended B);

  // The step fields as one value.
  TAxisStep Step() const { return {StepDenom, StepNumer, TickBase, LabelFormat}; }
  // Takes up a chosen step: the step fields become Value's, and StepDirty
  // is cleared.
  void SetStep(const TAxisStep& Value);

  // The kind of the maps in force (ToPixel and ToValue are of one kind).
  TAxisMapping Mapping() const { return ToPixel.Kind; }

  // Whether SetRange(A, B) would choose the logarithmic mapping: LogScale
  // on, A and B of the same sign and neither 0, and more than one seventh
  // of a decade per labelled position.
  bool UsesLogMapping(Extended A, Extended B) const;

  Extended ValueToXF(Extended Value) const {
    return ToPixel(Value, ScaleX, static_cast<Extended>(Origin.X));
  }
  Extended ValueToYF(Extended Value) const {
    return ToPixel(Value, ScaleY, static_cast<Extended>(Origin.Y));
  }
  int32_t ValueToX(Extended Value) const { return RoundPixel(ValueToXF(Value)); }
  int32_t ValueToY(Extended Value) const { return RoundPixel(ValueToYF(Value)); }
  Extended XToValue(Extended X) const;
  Extended YToValue(Extended Y) const;

  // The column just outside the axis and its tick labels at row Y, given the
  // width W of the label text of YToValue(Y).
  int32_t LabelOuterXForWidth(bool LeftSide, Extended Y, int32_t W) const;

  // The range value at StartPoint and at EndPoint.
  Extended RangeStart() const { return Ascending ? RangeMin : RangeMax; }
  Extended RangeEnd() const { return Ascending ? RangeMax : RangeMin; }
  // The midpoint of the axis segment, where an empty range maps everything.
  TPoint MidPoint() const;

  // The four maps of the pixel rule.
  Extended LinearToPixel(Extended X, Extended Scale, Extended AOrigin) const;
  Extended LogToPixel(Extended X, Extended Scale, Extended AOrigin) const;
  Extended LinearToValue(Extended X, Extended Scale, Extended AOrigin) const;
  Extended LogToValue(Extended X, Extended Scale, Extended AOrigin) const;
  // The offset maps (see SetRange), with Origin at the start point.
  Extended OffsetLinearToPixel(Extended X, Extended Scale, Extended AOrigin) const;
  Extended OffsetLinearToValue(Extended X, Extended Scale, Extended AOrigin) const;
  Extended OffsetLogToPixel(Extended X, Extended Scale, Extended AOrigin) const;
  Extended OffsetLogToValue(Extended X, Extended Scale, Extended AOrigin) const;

 private:
  // ToPixel and ToValue of Kind, bound to this axis, and LogActive with them.
  void UseMaps(TAxisMapping Kind);
  void SetLinearMapping(Extended A, Extended B);
  void SetLogMapping(Extended A, Extended B);
  bool RuleOrigin(Extended Offset);
  // The value the offset linear maps measure from: the start value, or 0
  // for a narrow range (E not 0) that holds 0.
  Extended OffsetReference(int E) const;
};

inline Extended TAxisMap::operator()(Extended X, Extended Scale, Extended Origin) const {
  switch (Kind) {
    case TAxisMapping::Log:
      return Inverse ? Data->LogToValue(X, Scale, Origin) : Data->LogToPixel(X, Scale, Origin);
    case TAxisMapping::OffsetLinear:
      return Inverse ? Data->OffsetLinearToValue(X, Scale, Origin)
                     : Data->OffsetLinearToPixel(X, Scale, Origin);
    case TAxisMapping::OffsetLog:
      return Inverse ? Data->OffsetLogToValue(X, Scale, Origin)
                     : Data->OffsetLogToPixel(X, Scale, Origin);
    case TAxisMapping::Linear: break;
  }
  return Inverse ? Data->LinearToValue(X, Scale, Origin) : Data->LinearToPixel(X, Scale, Origin);
}

}  // namespace korvane
