// The frame's axes as the series layouts use them, for one drawing.
#pragma once

#include "graph/frame/CanvasMetrics.h"
#include "graph/frame/ImageFrame.h"
#include "graph/layout/SeriesGeometry.h"

namespace korvane {

// The x and y axes, and the axes beside which labels stand on the left and
// the right (the y axis where it stands on that edge, else the x axis), each
// measuring its tick labels on its own picture. Raises EGraphError before
// InitGraph.
class TImageFrame::TSeriesAxes {
 public:
  explicit TSeriesAxes(const TImageFrame& F)
      : FX(F.XAxis()),
        FY(F.YAxis()),
        FLeft(Side(F, F.LeftLabelAxis)),
        FRight(Side(F, F.RightLabelAxis)),
        FLeftMetrics(PictureMetrics(FLeft.Image)),
        FRightMetrics(PictureMetrics(FRight.Image)),
        FAxes{FX.Core, FY.Core, {FLeft.Core, FLeftMetrics}, {FRight.Core, FRightMetrics}} {}
  TSeriesAxes(const TSeriesAxes&) = delete;
  TSeriesAxes& operator=(const TSeriesAxes&) = delete;

  const TPlotAxes& operator*() const { return FAxes; }

 private:
  static const TGraphAxis& Side(const TImageFrame& F, int32_t Index) {
    return *F.Axes[Index == 1 ? 1 : 0];
  }

  const TGraphAxis& FX;
  const TGraphAxis& FY;
  const TGraphAxis& FLeft;
  const TGraphAxis& FRight;
  TCanvasMetrics FLeftMetrics;
  TCanvasMetrics FRightMetrics;
  TPlotAxes FAxes;
};

}  // namespace korvane
