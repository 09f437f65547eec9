// The colours of a plot widget: those of its look taken from the widget's
// palette, and the colours given to series in turn. Not installed.
#pragma once

#include <QPalette>
#include <QPen>

#include "graph/layout/PlotStyle.h"

namespace korvane {

// The look of a plot in Palette: the ground of a view (Base) with its text
// colour for axes and texts, grid lines a little way from the ground toward
// the text.
TPlotColors PlotColorsOf(const QPalette& Palette);

// The pen of the series added as number Index (0 for the first): a cycle
// of ten colours that stand out on light and on dark grounds, Qt's hairline
// (width 0: one device pixel at any density).
QPen SeriesPen(int Index);

}  // namespace korvane
