#include "graph/layout/AxisTitleGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace korvane {

namespace {

// The first row or column free of the axis's ink beyond its line on one
// side, counted in rows (Rows) or columns: after the line, the first one
// beyond the ink; before it (Before, the side of smaller rows or columns),
// the first one covered.
int64_t InkEdge(const TAxisPicture& P, const TTextMetrics& M, bool Rows, bool Before) {
  auto Coord = [Rows](TPoint Q) { return int64_t{Rows ? Q.Y : Q.X}; };
  int64_t Edge = Before ? std::min(Coord(P.LineFrom), Coord(P.LineTo))
                        : std::max(Coord(P.LineFrom), Coord(P.LineTo)) + 1;
  auto Take = [&](int64_t First, int64_t End) {  // ink from First up to End
    Edge = Before ? std::min(Edge, First) : std::max(Edge, End);
  };
  for (const TPictureTick& T : P.Ticks) {
    const int64_t Foot = Coord(T.Foot), End = Coord(T.End);
    // The stroke covers Foot up to End, End left out.
    if (End >= Foot)
      Take(Foot, End);
    else
      Take(End + 1, Foot + 1);
    for (const auto& [Text, At] : {std::pair{T.Text, T.TextAt}, std::pair{T.After, T.AfterAt}}) {
      if (Text.empty()) continue;
      const int64_t Size = Rows ? M.TextHeight(Text) : M.TextWidth(Text);
      Take(Coord(At), Coord(At) + Size);
    }
  }
  return Edge;
}

}  // namespace

std::optional<TAxisTitle> LayoutAxisTitle(const TAxisCore& Axis, const TAxisPicture& Picture,
                                          const TTextMetrics& Metrics, int32_t Gap) {
  if (Axis.Title.empty()) return std::nullopt;
  TAxisTitle T;
  T.Text = Axis.Title;
  T.Width = Metrics.TextWidth(T.Text);
  T.Height = Metrics.TextHeight(T.Text);
  const TPoint A = Picture.LineFrom, B = Picture.LineTo;
  const int64_t Across = std::abs(int64_t{B.X} - A.X), Up = std::abs(int64_t{B.Y} - A.Y);
  T.Turned = Up > Across;
  if (!T.Turned) {
    const bool Above = Axis.LabelAlignY == 1;
    const int64_t Edge = InkEdge(Picture, Metrics, true, Above);
    const int64_t Middle = (int64_t{A.X} + B.X) / 2;
    T.At = {ClampPixel(Middle - T.Width / 2),
            ClampPixel(Above ? Edge - Gap - T.Height : Edge + Gap)};
  } else {
    const bool Left = Axis.LabelAlignX == 1;
    const int64_t Edge = InkEdge(Picture, Metrics, false, Left);
    const int64_t Middle = (int64_t{A.Y} + B.Y) / 2;
    T.At = {ClampPixel(Left ? Edge - Gap - T.Height : Edge + Gap),
            ClampPixel(Middle - T.Width / 2 + T.Width)};
  }
  return T;
}

}  // namespace korvane
