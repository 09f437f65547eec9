/*
 * Derives a plot's colours from a Qt palette by mixing its text colour into its base colour, and
 * gives series their pens from a fixed cycle; neither keeps any state.
 */
#include "widgets/PlotPalette.h"

#include <array>

#include "vcl/Graphics.h"

namespace korvane {

namespace {

// Part (0 to 1) of the way from A to B.
TColor Between(const QColor& A, const QColor& B, double Part) {
  // Adding 0.5 makes the cast round to nearest: from 255 to 0 at 0.18, 209.6 becomes 209.
  auto mix = [Part](int a, int b) { return static_cast<int>(a + (b - a) * Part + 0.5); };
  return QColorToColor(
      QColor(mix(A.red(), B.red()), mix(A.green(), B.green()), mix(A.blue(), B.blue())));
}

}  // namespace

TPlotColors PlotColorsOf(const QPalette& Palette) {
  const QColor ground = Palette.color(QPalette::Base);
  const QColor ink = Palette.color(QPalette::Text);
  TPlotColors c;
  c.Background = QColorToColor(ground);
  c.Axis = QColorToColor(ink);
  c.Text = c.Axis;
  c.Grid = Between(ground, ink, 0.18);
  c.MinorGrid = Between(ground, ink, 0.08);
  return c;
}

QPen SeriesPen(int Index) {
  static constexpr std::array<QRgb, 10> kCycle = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd,
                                                  0x8c564b, 0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf};
  // A negative Index is raised to 0 before the cast, which would make it huge; 12 wraps to entry
  // 2.
  const size_t at = static_cast<size_t>(Index < 0 ? 0 : Index) % kCycle.size();
  return QPen(QColor::fromRgb(kCycle[at]), 0);
}

}  // namespace korvane
