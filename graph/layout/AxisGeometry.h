// Where an axis puts its ticks, labels and title: the tick choice and texts
// of AxisTicks.h placed in the coordinates of each output, with the texts
// measured in the font they will be written in. The axis model is only
// read; the painters write what these lists hold and nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graph/KorvanePlotExport.h"
#include "graph/axis/AxisModel.h"
#include "graph/layout/AxisTicks.h"
#include "graph/layout/LayoutTypes.h"

namespace korvane {

// One tick: a stroke from Foot toward End, Text with its top-left corner at
// TextAt, and, for a title label whose title goes on after the number on
// the same line (TitleAfter), After with its corner at AfterAt, where
// writing Text leaves off. On the picture (TPoint: rounded pixels) End
// itself is not painted, an empty Text or After is not written and a minor
// tick has neither; in the EPS file (TPointF: unrounded pixels) After is
// shown at the current point.
template <class TPlace>
struct TAxisTick {
  TPlace Foot;
  TPlace End;
  std::string Text;
  TPlace TextAt;
  std::string After;
  TPlace AfterAt;
  bool TitleAfter = false;
  friend bool operator==(const TAxisTick&, const TAxisTick&) = default;
};

// An axis laid out: its ticks in painting order, then the axis line from
// LineFrom to LineTo, painted last over the tick feet.
template <class TPlace>
struct TAxisLayout {
  std::vector<TAxisTick<TPlace>> Ticks;
  TPoint LineFrom;
  TPoint LineTo;
  friend bool operator==(const TAxisLayout&, const TAxisLayout&) = default;
};

using TPictureTick = TAxisTick<TPoint>;
using TAxisPicture = TAxisLayout<TPoint>;
using TEpsTick = TAxisTick<TPointF>;
using TAxisEps = TAxisLayout<TPointF>;

// Where the title of an axis goes: glued to the label at the end of the
// axis, as the frame writes it ("1,0 x"), or apart from the labels, centred
// along the axis (AxisTitleGeometry.h), the end label then a plain number.
enum class TTitlePlacement : uint8_t { AtEndLabel, Apart };

// The picture layout: minor ticks, labels and the title label of
// LayoutTicks, at rounded pixels held within +-PixelLimit; label texts with
// shortened exponents, anchored by LabelAlignX and LabelAlignY one pixel
// right of the tick end when they start there. A tick whose value has no
// place (not a number, infinitely far) is left out. The end labels of an
// empty range stand at the start and end points. With the title apart, the
// title label carries the number alone. Options choose further ticks (the
// minor ticks between decades of TTickOptions).
TAxisPicture LayoutAxisPicture(const TAxisCore& Axis, const TTextMetrics& Metrics,
                               TTitlePlacement Title = TTitlePlacement::AtEndLabel,
                               const TTickOptions& Options = {});
TAxisPicture LayoutAxisPicture(const TAxisCore& Axis, const TTextMetrics& Metrics,
                               const TTickOptions& Options);

// The EPS layout: the labels and the title label of the picture (no minor
// ticks) with their texts as formatted, anchored at the tick end itself;
// without intermediate ticks the title label at the range end first, then
// the label at the range start, whatever Divisions is (at the end points
// for an empty range).
TAxisEps LayoutAxisEps(const TAxisCore& Axis, const TTextMetrics& Metrics);

// The column just outside the axis and its tick labels at row Y, on the
// left or the right side, the label text of that row measured with Metrics.
KORVANE_PLOT_INTERNAL int32_t LabelOuterX(const TAxisCore& Axis, bool LeftSide, Extended Y,
                                          const TTextMetrics& Metrics);

}  // namespace korvane
