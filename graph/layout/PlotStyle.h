// How the lines, markers and grounds of a plot look, as plain data that
// every painter honours: the QPainter painter of graph/frame (screen, PNG,
// PDF, SVG) and the EPS items painter. Sizes are in picture pixels (logical
// pixels on a screen of any density). The defaults are the frame's look: a
// white ground, black one-pixel solid lines, no markers.
#pragma once

#include <cstdint>
#include <span>

#include "rtl/Painting.h"
#include "rtl/Types.h"

namespace korvane {

enum class TDashStyle : uint8_t { Solid, Dash, Dot, DashDot, DashDotDot };

// The dash pattern of a style in line widths: the lengths of a dash, a gap,
// a dash, a gap, ... (the pattern repeats); empty for a solid line. The
// painters scale it by the line's width (at least one pixel), so that a
// wider line has longer dashes, as Qt's own dash styles do.
std::span<const double> DashPattern(TDashStyle Style);

struct TLineStyle {
  TColor Color = clBlack;
  // In pixels; a width that is not a positive number counts as 1, and one
  // above MaxLineWidth as MaxLineWidth (UsedWidth).
  double Width = 1;
  TDashStyle Dash = TDashStyle::Solid;
  friend bool operator==(const TLineStyle&, const TLineStyle&) = default;
};

inline constexpr double MaxLineWidth = 1000;
double UsedWidth(double Width);

enum class TMarkerShape : uint8_t { None, Circle, Square, Diamond, Cross, Plus, Triangle };

// A marker drawn at each of a series' marker positions, centred there.
struct TMarkerStyle {
  TMarkerShape Shape = TMarkerShape::None;
  // The marker's width and height in pixels (the circle's diameter); not a
  // positive number: no marker; held to MaxMarkerSize.
  double Size = 7;
  TColor Color = clBlack;
  // Circle, square, diamond and triangle filled in Color, else outlined;
  // cross and plus are strokes either way.
  bool Filled = false;
  // The width of the outline and the strokes (as TLineStyle::Width).
  double LineWidth = 1;
  friend bool operator==(const TMarkerStyle&, const TMarkerStyle&) = default;
};

inline constexpr double MaxMarkerSize = 1000;

// The colours a plot is painted in. The frame paints white with its axes'
// font colours; the widget takes these from its palette.
struct TPlotColors {
  TColor Background = clWhite;
  TColor Axis = clBlack;  // axis lines and ticks, the legend's frame
  TColor Text = clBlack;  // labels, titles, legend names
  TColor Grid = 0xD9D9D9;
  TColor MinorGrid = 0xEEEEEE;
  friend bool operator==(const TPlotColors&, const TPlotColors&) = default;
};

}  // namespace korvane
