// Everything one plot paints, as layout lists, and the order in which every
// painter paints it: the QPainter painter (graph/frame/VectorPainter.h:
// screen, PNG, PDF, SVG) and the EPS items painter
// (graph/frame/EpsPainter.h) both paint a scene through PaintScene.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "graph/KorvanePlotExport.h"
#include "graph/layout/AxisGeometry.h"
#include "graph/layout/AxisTitleGeometry.h"
#include "graph/layout/GridGeometry.h"
#include "graph/layout/LayoutTypes.h"
#include "graph/layout/LegendGeometry.h"
#include "graph/layout/PlotRect.h"
#include "graph/layout/PlotStyle.h"
#include "graph/layout/SeriesGeometry.h"

namespace korvane {

// One series: its runs of points (unrounded pixel positions; run K ends
// before Points[RunEnds[K]], as in TSeriesShape) drawn in Line when
// LineVisible, its markers at their positions, the stroke and name of its
// label at the line's end, if any, in the line's colour, and its Name in
// the legend. The points and marker positions are not copied: they must
// outlive the painting.
struct TSceneSeries {
  std::string Name;
  std::span<const TPointF> Points;
  std::span<const size_t> RunEnds;
  TLineStyle Line;
  bool LineVisible = true;
  std::span<const TPointF> Markers;
  TMarkerStyle Marker;
  std::optional<TLineLabel<TPointF>> Label;

  size_t RunCount() const { return RunEnds.size(); }
  std::span<const TPointF> Run(size_t K) const {
    const size_t From = K == 0 ? 0 : RunEnds[K - 1];
    return Points.subspan(From, RunEnds[K] - From);
  }
};

// The runs of a series laid out by SeriesGeometry.h, in a scene.
inline TSceneSeries SceneSeries(const TEpsSeries& Shape, const TLineStyle& Line) {
  TSceneSeries S;
  S.Points = Shape.Points;
  S.RunEnds = Shape.RunEnds;
  S.Line = Line;
  S.Label = Shape.Label;
  return S;
}

struct TSceneAxis {
  TAxisPicture Layout;
  std::optional<TAxisTitle> Title;  // a title apart (AxisTitleGeometry.h)
  friend bool operator==(const TSceneAxis&, const TSceneAxis&) = default;
};

struct TPlotScene {
  int32_t Width = 0;  // the ground, in pixels
  int32_t Height = 0;
  TPlotColors Colors;
  TPlotGrid Grid;
  std::vector<TSceneAxis> Axes;
  // The series' lines and markers are cut at this rectangle's edges (its
  // pixels included), when set.
  std::optional<TPlotRect> Clip;
  std::vector<TSceneSeries> Series;
  std::optional<TLegendLayout> Legend;
};

// The look of a plot around its axes and series. The defaults are the
// frame's: the title glued to the end label, no grid, no legend, nothing
// clipped, white ground, black lines and texts.
struct TPlotLook {
  TPlotColors Colors;
  TTitlePlacement Titles = TTitlePlacement::AtEndLabel;
  // Further ticks of the axes (minor ticks between decades).
  TTickOptions Ticks;
  TGridLines Grid{false, false};
  bool Legend = false;
  TLegendAlignment LegendAlignment;
  // The series cut at the plot rectangle.
  bool Clip = false;
};

// The scene of a plot Width x Height pixels with the axes X and Y (their
// steps chosen) and Series: the picture layouts of both axes (x first) and
// their titles apart when Look says so, the grid at their ticks, the clip
// and the legend of the named series in the plot rectangle, all measured
// with Metrics (the font of the painter's texts).
KORVANE_PLOT_INTERNAL TPlotScene LayoutScene(int32_t Width, int32_t Height, const TAxisCore& X,
                                             const TAxisCore& Y, std::vector<TSceneSeries> Series,
                                             const TPlotLook& Look, const TTextMetrics& Metrics);

// Paints Scene with Painter, bottom to top: the ground; the minor, then the
// major grid lines; the series' lines, then their markers (within the clip);
// the axes with their titles; the series' labels; the legend.
template <class TPainter>
void PaintScene(TPainter& Painter, const TPlotScene& Scene) {
  Painter.Ground(Scene.Width, Scene.Height, Scene.Colors.Background);
  Painter.Grid(Scene.Grid, Scene.Colors);
  if (Scene.Clip) Painter.BeginClip(*Scene.Clip);
  for (const TSceneSeries& S : Scene.Series) {
    if (!S.LineVisible) continue;
    for (size_t K = 0; K < S.RunCount(); ++K) Painter.Line(S.Run(K), S.Line);
  }
  for (const TSceneSeries& S : Scene.Series) Painter.Markers(S.Markers, S.Marker);
  if (Scene.Clip) Painter.EndClip();
  for (const TSceneAxis& A : Scene.Axes) {
    Painter.Axis(A.Layout, Scene.Colors);
    if (A.Title) Painter.Title(*A.Title, Scene.Colors.Text);
  }
  for (const TSceneSeries& S : Scene.Series)
    if (S.Label) Painter.LineLabel(*S.Label, S.Line.Color);
  if (Scene.Legend) Painter.Legend(*Scene.Legend, Scene.Colors);
}

}  // namespace korvane
