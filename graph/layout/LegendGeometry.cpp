/*
 * Sizes and places a legend in two passes over the named entries. The first measures each row and
 * gathers the widest name and the total height, which give the box size; BoxStart then positions
 * the box separately across and down the plot. The second pass walks down from the box's top and
 * fills in the rows. Sums stay in 64 bits until ClampPixel turns them into picture coordinates.
 */
#include "graph/layout/LegendGeometry.h"

#include <algorithm>
#include <cmath>

#include "graph/axis/AxisModel.h"

namespace korvane {

namespace {

// The pixels a size in fractions of a pixel needs.
int64_t Pixels(double Size) { return static_cast<int64_t>(std::ceil(Size)); }

int64_t RowHeight(const TLegendEntry& E, int64_t TextHeight) {
  int64_t H = TextHeight;
  // A NaN size fails this test too, so it never reaches the rounding up to whole pixels.
  if (E.Marker.Shape != TMarkerShape::None && E.Marker.Size > 0)
    H = std::max(H,
                 Pixels(std::fmin(E.Marker.Size, MaxMarkerSize) + UsedWidth(E.Marker.LineWidth)));
  if (E.LineVisible) H = std::max(H, Pixels(UsedWidth(E.Line.Width)));
  return H;
}

// The first pixel of a box of Size in the span From to To (both included)
// at its place, Margin inside the span; the span's start when it is too
// small.
int64_t BoxStart(int64_t From, int64_t To, int64_t Size, int64_t Margin, int Place) {
  // Place is the enum's value: 0 for the start, 1 for the middle, 2 for the end, so both alignment
  // enums must keep that order.
  int64_t Start = From + Margin;
  if (Place == 1) Start = From + (To - From + 1 - Size) / 2;
  // To is included, hence the + 1: in span 0 to 99 with Margin 6, a box of 40 starts at 54 and
  // ends at 93, leaving 6 pixels free.
  if (Place == 2) Start = To + 1 - Margin - Size;
  return std::max(Start, From);
}

}  // namespace

std::optional<TLegendLayout> LayoutLegend(std::span<const TLegendEntry> Entries,
                                          const TPlotRect& Plot, TLegendAlignment Alignment,
                                          const TTextMetrics& Metrics,
                                          const TLegendSpacing& Spacing) {
  struct TMeasured {
    // Points into the caller's Entries, so it holds only during this call; the rows returned carry
    // copies.
    const TLegendEntry* Entry;
    int64_t Width, TextHeight, Height;
  };
  std::vector<TMeasured> Named;
  int64_t Widest = 0, Tall = 0;
  for (const TLegendEntry& E : Entries) {
    if (E.Name.empty()) continue;
    const int64_t H = Metrics.TextHeight(E.Name);
    Named.push_back({&E, Metrics.TextWidth(E.Name), H, RowHeight(E, H)});
    Widest = std::max(Widest, Named.back().Width);
    // The gap is counted before each row but the first: three rows of 12 with Between 2 give 40.
    Tall += Named.back().Height + (Named.size() > 1 ? Spacing.Between : 0);
  }
  if (Named.empty()) return std::nullopt;
  const int64_t Width = 2 * int64_t{Spacing.Padding} + Spacing.Sample + Spacing.Gap + Widest;
  const int64_t Height = 2 * int64_t{Spacing.Padding} + Tall;
  const int64_t Left = BoxStart(Plot.Left, Plot.Right, Width, Spacing.Margin,
                                static_cast<int>(Alignment.Horizontal));
  const int64_t Top =
      BoxStart(Plot.Top, Plot.Bottom, Height, Spacing.Margin, static_cast<int>(Alignment.Vertical));
  TLegendLayout Out;
  Out.Box = {ClampPixel(Left), ClampPixel(Top), ClampPixel(Left + Width - 1),
             ClampPixel(Top + Height - 1)};
  const int64_t SampleX = Left + Spacing.Padding;
  const int64_t TextX = SampleX + Spacing.Sample + Spacing.Gap;
  int64_t RowTop = Top + Spacing.Padding;
  for (const TMeasured& M : Named) {
    const int32_t Middle = ClampPixel(RowTop + M.Height / 2);
    TLegendRow R;
    R.SampleFrom = {ClampPixel(SampleX), Middle};
    R.SampleTo = {ClampPixel(SampleX + Spacing.Sample), Middle};
    R.MarkerAt = {ClampPixel(SampleX + Spacing.Sample / 2), Middle};
    R.Text = M.Entry->Name;
    // An odd pixel left over goes below the name: 12 in a row of 15 leaves 1 above and 2 below.
    R.TextAt = {ClampPixel(TextX), ClampPixel(RowTop + (M.Height - M.TextHeight) / 2)};
    R.Line = M.Entry->Line;
    R.LineVisible = M.Entry->LineVisible;
    R.Marker = M.Entry->Marker;
    Out.Rows.push_back(std::move(R));
    RowTop += M.Height + Spacing.Between;
  }
  return Out;
}

}  // namespace korvane
