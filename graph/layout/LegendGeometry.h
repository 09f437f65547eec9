// The legend of a plot: a box inside the plot rectangle with one row for
// each named series, a sample of its line with its marker on the middle of
// the sample, then its name, measured with the painter's text metrics.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "graph/layout/LayoutTypes.h"
#include "graph/layout/PlotRect.h"
#include "graph/layout/PlotStyle.h"
#include "rtl/Types.h"

namespace korvane {

enum class THorizontalPlace : uint8_t { Left, Centre, Right };
enum class TVerticalPlace : uint8_t { Top, Middle, Bottom };

// Where the box stands in the plot rectangle: top right unless told.
struct TLegendAlignment {
  THorizontalPlace Horizontal = THorizontalPlace::Right;
  TVerticalPlace Vertical = TVerticalPlace::Top;
};

// One series as its legend row shows it; a series without a name has no
// row.
struct TLegendEntry {
  std::string Name;
  TLineStyle Line;
  bool LineVisible = true;  // false: the marker alone (a scatter series)
  TMarkerStyle Marker;
};

// The spacing of a legend, in pixels.
struct TLegendSpacing {
  int32_t Margin = 6;  // between the plot's edges and the box
  int32_t Padding = 5;  // inside the box, around the rows
  int32_t Sample = 24;  // the length of a line sample
  int32_t Gap = 6;  // between the sample and the name
  int32_t Between = 2;  // between two rows
};

// A row: the sample from SampleFrom toward SampleTo (when LineVisible),
// the marker centred on MarkerAt, the name with its top-left corner at
// TextAt; the entry's styles.
struct TLegendRow {
  TPoint SampleFrom;
  TPoint SampleTo;
  TPoint MarkerAt;
  std::string Text;
  TPoint TextAt;
  TLineStyle Line;
  bool LineVisible = true;
  TMarkerStyle Marker;
  friend bool operator==(const TLegendRow&, const TLegendRow&) = default;
};

// Box: the pixels of the box, its frame on its outermost rows and columns.
struct TLegendLayout {
  TPlotRect Box;
  std::vector<TLegendRow> Rows;
  friend bool operator==(const TLegendLayout&, const TLegendLayout&) = default;
};

// The legend of the named entries, in their order: each row as high as its
// name, its marker and its line width need, the name vertically centred in
// it; the box as wide as the widest name needs, Margin inside the plot
// rectangle at its alignment (at the rectangle's left or top edge when it
// is larger than the rectangle). None when no entry has a name.
std::optional<TLegendLayout> LayoutLegend(std::span<const TLegendEntry> Entries,
                                          const TPlotRect& Plot, TLegendAlignment Alignment,
                                          const TTextMetrics& Metrics,
                                          const TLegendSpacing& Spacing = {});

}  // namespace korvane
