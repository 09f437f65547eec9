// The plot widget as an Encapsulated PostScript file: the scene the screen
// shows (ground, grid, clipped lines and markers, axes, titles apart, line
// names, legend) laid out in the widget's font, on a page of one point a
// pixel, written by the scene's EPS painter. Texts are Latin-1, in the
// PostScript face that stands in for the widget's font: a character
// without an 8-bit form is written as "?".
#include <string>
#include <vector>

#include "graph/eps/PageScale.h"
#include "graph/frame/EpsPainter.h"
#include "graph/frame/ImageFrame.h"
#include "graph/frame/PlotQtText.h"
#include "widgets/PlotWidgetPrivate.h"

namespace korvane {

namespace {

// The screen width the EPS writer's page rule turns into one point a
// pixel (14400 units of 1/25 point across an 8-inch page).
constexpr int32_t kOnePointAPixel = PageWidthUnits / UnitsPerPoint;

}  // namespace

void PlotWidgetPrivate::WriteEps(const std::string& FileName) {
  if (!HasAxes()) throw EGraphError("The graph has no axes");
  const QFont font = PlotFont();
  const TPlotTextMetrics metrics(font, TTextEncoding::Utf8);
  // Placed as on a page of one point a pixel, as the PDF and SVG pages are.
  std::vector<TScenePlacement> placed;
  const TPlotScene scene = Scene(metrics, 1, placed);
  WriteScenePS(FileName, scene, {PostScriptFontName(font), font.pixelSize()}, TTextEncoding::Utf8,
               kOnePointAPixel);
}

}  // namespace korvane
