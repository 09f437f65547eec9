// The numeric model of one plot axis: its pixel segment, its value range and
// the linear or logarithmic mapping between them, plus the label step fields
// that the step choice fills in. Plain C++: the drawing axis of the picture
// (TGraphAxis in GraphAxis.h) adds the picture control and the font.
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

// A mapping function of (X, Scale, Origin) bound to the axis it runs for:
// the code of one of the four maps of TAxisCore and the axis itself.
struct TAxisMap {
  using TCode = Extended (TAxisCore::*)(Extended X, Extended Scale, Extended Origin) const;
  TCode Code = nullptr;
  const TAxisCore* Data = nullptr;

  Extended operator()(Extended X, Extended Scale, Extended Origin) const;
  bool operator==(TCode C) const { return Code == C; }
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
  int64_t StepDenom = 0;
  // An integer held as an extended real, so that the label step of any
  // finite range fits: linear, the step itself (2, 3 or 5 times a power of
  // ten, or the power of ten) or its numerator over StepDenom (1, 2, 3, 5);
  // logarithmic, -n for a label every n decades, else the number of
  // divisions per decade.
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
  void SetRange(Extended A, Extended B);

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

  // The four maps.
  Extended LinearToPixel(Extended X, Extended Scale, Extended AOrigin) const;
  Extended LogToPixel(Extended X, Extended Scale, Extended AOrigin) const;
  Extended LinearToValue(Extended X, Extended Scale, Extended AOrigin) const;
  Extended LogToValue(Extended X, Extended Scale, Extended AOrigin) const;

 private:
  void UseLinearMaps();
  void UseLogMaps();
};

inline Extended TAxisMap::operator()(Extended X, Extended Scale, Extended Origin) const {
  return (Data->*Code)(X, Scale, Origin);
}

}  // namespace korvane
