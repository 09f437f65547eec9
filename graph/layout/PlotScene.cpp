/*
 * Builds a scene in order of dependency: the axis layouts come first, because the plot rectangle
 * is taken from their lines, and the clip and legend from that rectangle.
 */
#include "graph/layout/PlotScene.h"

#include <utility>

namespace korvane {

TPlotScene LayoutScene(int32_t Width, int32_t Height, const TAxisCore& X, const TAxisCore& Y,
                       std::vector<TSceneSeries> Series, const TPlotLook& Look,
                       const TTextMetrics& Metrics) {
  TPlotScene Scene;
  Scene.Width = Width;
  Scene.Height = Height;
  Scene.Colors = Look.Colors;
  // Axes[0] and Axes[1] below rely on this order.
  for (const TAxisCore* A : {&X, &Y}) {
    TSceneAxis Axis{LayoutAxisPicture(*A, Metrics, Look.Titles, Look.Ticks), std::nullopt};
    if (Look.Titles == TTitlePlacement::Apart)
      Axis.Title = LayoutAxisTitle(*A, Axis.Layout, Metrics);
    Scene.Axes.push_back(std::move(Axis));
  }
  // These references point into Scene.Axes, so nothing may be appended to it from here on.
  const TAxisPicture& XLayout = Scene.Axes[0].Layout;
  const TAxisPicture& YLayout = Scene.Axes[1].Layout;
  const TPlotRect Plot = PlotRectOf(XLayout, YLayout);
  if (Look.Grid.Major || Look.Grid.Minor) Scene.Grid = LayoutGrid(XLayout, YLayout, Look.Grid);
  if (Look.Clip) Scene.Clip = Plot;
  if (Look.Legend) {
    std::vector<TLegendEntry> Entries;
    for (const TSceneSeries& S : Series)
      Entries.push_back({S.Name, S.Line, S.LineVisible, S.Marker});
    Scene.Legend = LayoutLegend(Entries, Plot, Look.LegendAlignment, Metrics);
  }
  // Moved only now, since the legend entries above read names and styles from Series.
  Scene.Series = std::move(Series);
  return Scene;
}

}  // namespace korvane
