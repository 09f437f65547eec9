// A plot with every item of the look, for the painter tests: a 600 x 400
// picture, x from 0 to 10 along row 340 (columns 70 to 570), y from -1 to 1
// along column 70 (rows 340 to 20), titles apart, major and minor grid, a
// legend at the top right, and three series: a red dashed line with round
// markers, a blue solid line two pixels wide with square markers, and
// green triangles without a line. Texts are UTF-8.
#pragma once

#include <QFont>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "graph/axis/AxisStep.h"
#include "graph/frame/PlotQtText.h"
#include "graph/layout/PlotScene.h"

namespace korvane::testing {

class TSamplePlot {
 public:
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 400;
  static constexpr TColor kRed = 0x0000FF;
  static constexpr TColor kBlue = 0xFF0000;
  static constexpr TColor kGreen = 0x00A000;

  explicit TSamplePlot(std::string YTitle = "Spannung \xCE\xA9 \xE2\x86\x92 \xCE\xB8")
      : X({70, 340}, {570, 340}, 0, 10, 5, 6, "time (\xC2\xB5s)"),
        Y({70, 340}, {70, 20}, -1, 1, 5, -6, std::move(YTitle)) {
    Font.setFamily("DejaVu Sans");
    Font.setPixelSize(12);
    X.SetStep(ChooseStep(X));
    Y.SetStep(ChooseStep(Y));
    for (int I = 0; I <= 40; ++I) {
      const double T = I / 4.0;
      Sine.push_back({X.ValueToXF(T), Y.ValueToYF(std::sin(T))});
      Cosine.push_back({X.ValueToXF(T), Y.ValueToYF(0.8 * std::cos(T))});
      if (I % 4 == 0) {
        SineMarks.push_back(Sine.back());
        CosineMarks.push_back(Cosine.back());
        Dots.push_back({X.ValueToXF(T), Y.ValueToYF(-0.5)});
      }
    }
    Ends = {Sine.size()};
    Look.Colors.Grid = 0xC8C8C8;
    Look.Colors.MinorGrid = 0xE6E6E6;
    Look.Titles = TTitlePlacement::Apart;
    Look.Grid = {true, true};
    Look.Legend = true;
    Look.Clip = true;
  }

  std::vector<TSceneSeries> Series() const {
    TSceneSeries A{"sin t",
                   Sine,
                   Ends,
                   {kRed, 1.5, TDashStyle::Dash},
                   true,
                   SineMarks,
                   {TMarkerShape::Circle, 8, kRed, false, 1},
                   std::nullopt};
    TSceneSeries B{"0,8 cos t",
                   Cosine,
                   Ends,
                   {kBlue, 2, TDashStyle::Solid},
                   true,
                   CosineMarks,
                   {TMarkerShape::Square, 7, kBlue, true, 1},
                   std::nullopt};
    TSceneSeries C{"\xCF\x83 points",
                   {},
                   {},
                   {kGreen, 1, TDashStyle::Solid},
                   false,
                   Dots,
                   {TMarkerShape::Triangle, 9, kGreen, true, 1},
                   std::nullopt};
    return {A, B, C};
  }

  TPlotScene Scene() const {
    return LayoutScene(kWidth, kHeight, X, Y, Series(), Look,
                       TPlotTextMetrics(Font, TTextEncoding::Utf8));
  }

  TAxisCore X;
  TAxisCore Y;
  QFont Font;
  TPlotLook Look;
  std::vector<TPointF> Sine, Cosine, SineMarks, CosineMarks, Dots;
  std::vector<size_t> Ends;
};

}  // namespace korvane::testing
