// The colours of a plot widget: those of its look taken from the widget's
// palette, and the colours given to series in turn. Not installed.
#pragma once

#include <QColor>
#include <QPalette>
#include <QPen>

namespace korvane {

struct TLookColors {
  QColor Ground;  // behind everything
  QColor Ink;  // axes, ticks, labels, titles
  QColor Grid;  // grid lines at the labels
  QColor MinorGrid;  // grid lines at the minor ticks
  QColor LegendGround;
  QColor LegendFrame;
};

// The look of a plot in Palette: the ground of a view (Base) with its text
// colour, grid lines a little way from the ground toward the ink.
TLookColors LookColors(const QPalette& Palette);

// The pen of the series added as number Index (0 for the first): a cycle
// of ten colours that stand out on light and on dark grounds, one pixel
// wide.
QPen SeriesPen(int Index);

}  // namespace korvane
