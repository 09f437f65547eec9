// An axis title standing apart from the tick labels: centred along its
// axis, beyond the labels on their side, turned a quarter on an axis that
// runs up or down. The picture layout leaves the end label a plain number
// in this mode (TTitlePlacement::Apart).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "graph/axis/AxisModel.h"
#include "graph/layout/AxisGeometry.h"
#include "graph/layout/LayoutTypes.h"

namespace korvane {

// The title's text with the corner At: unturned, its top-left corner (the
// text runs right from there); turned, the text is turned a quarter
// counterclockwise about its top-left corner, which lies at At, so that it
// reads upward from At with the tops of its letters toward the left and
// covers the columns At.X to At.X + Height and the rows At.Y - Width to
// At.Y. Width and Height are the text's measures.
struct TAxisTitle {
  std::string Text;
  TPoint At;
  bool Turned = false;
  int32_t Width = 0;
  int32_t Height = 0;
  friend bool operator==(const TAxisTitle&, const TAxisTitle&) = default;
};

// The room between the labels and the title, in pixels.
inline constexpr int32_t TitleGap = 4;

// The title of Axis beside the layout Picture (the axis's picture layout,
// its labels measured with Metrics): on an axis running more across than
// up, unturned, centred on the middle column of the axis line, Gap pixels
// below everything the axis paints (above when its labels stand above it);
// on one running more up than across, turned, centred on the middle row,
// Gap pixels left of everything (right when its labels stand right of it).
// None for an empty title.
std::optional<TAxisTitle> LayoutAxisTitle(const TAxisCore& Axis, const TAxisPicture& Picture,
                                          const TTextMetrics& Metrics, int32_t Gap = TitleGap);

}  // namespace korvane
