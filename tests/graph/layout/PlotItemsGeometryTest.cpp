#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FixedMetrics.h"
#include "SeparatorGuard.h"
#include "graph/axis/AxisStep.h"
#include "graph/layout/AxisTitleGeometry.h"
#include "graph/layout/GridGeometry.h"
#include "graph/layout/LegendGeometry.h"
#include "graph/layout/MarkerGeometry.h"
#include "graph/layout/PlotScene.h"
#include "rtl/Separators.h"

namespace korvane {
namespace {

using testing::FixedWidth;
using testing::kFixedHeight;
using testing::TFixedMetrics;

// The demonstration layout with a linear y axis: x 0 to 1 along row 310
// (columns 80 to 580, ticks of 7 downward), y 0 to 10 along column 80 (rows
// 310 to 10, ticks of 7 to the left), "," as the decimal separator.
class PlotItems : public ::testing::Test {
 protected:
  PlotItems() {
    DecimalSeparator = ',';
    X = Axis({80, 310}, {580, 310}, 0, 1, 7, " x");
    Y = Axis({80, 310}, {80, 10}, 0, 10, -7, "Ln test ");
  }
  static std::unique_ptr<TAxisCore> Axis(TPoint From, TPoint To, Extended A, Extended B,
                                         int32_t Tick, const std::string& Title) {
    auto Out = std::make_unique<TAxisCore>(From, To, A, B, 5, Tick, Title);
    Out->SetStep(ChooseStep(*Out));
    return Out;
  }
  TAxisPicture Picture(const TAxisCore& A, TTitlePlacement T = TTitlePlacement::Apart) const {
    return LayoutAxisPicture(A, M, T);
  }

  TFixedMetrics M;
  std::unique_ptr<TAxisCore> X, Y;

 private:
  testing::TSeparatorGuard FSeparators;
};

TEST_F(PlotItems, GridLinesAtTheLabelsAndTheMinorTicks) {
  const TAxisPicture XP = Picture(*X), YP = Picture(*Y);
  const TPlotGrid G = LayoutGrid(XP, YP, {true, true});
  // x: labels every 0,2 (100 pixels), minor ticks every 0,1; y: labels
  // every 2 (60 rows), minor ticks every 1. Each line runs as the other
  // axis's line runs.
  std::vector<TGridLine> Major, Minor;
  for (int C = 80; C <= 580; C += 100) Major.push_back({{C, 310}, {C, 10}});
  for (int R = 10; R <= 310; R += 60) Major.push_back({{80, R}, {580, R}});
  for (int C = 130; C <= 530; C += 100) Minor.push_back({{C, 310}, {C, 10}});
  for (int R = 40; R <= 280; R += 60) Minor.push_back({{80, R}, {580, R}});
  EXPECT_EQ(G.Major, Major);
  EXPECT_EQ(G.Minor, Minor);

  EXPECT_TRUE(LayoutGrid(XP, YP, {true, false}).Minor.empty());
  EXPECT_TRUE(LayoutGrid(XP, YP, {false, false}).Empty());
  // The axes given the other way round make the same lines.
  EXPECT_EQ(LayoutGrid(YP, XP, {true, true}).Major, Major);
  // Two axes along rows make no grid.
  EXPECT_TRUE(LayoutGrid(XP, XP, {true, true}).Empty());
}

TEST_F(PlotItems, TitlesApartStandBeyondTheLabelsCentredOnTheirAxes) {
  const TAxisPicture XP = Picture(*X), YP = Picture(*Y);
  // The end labels are plain numbers; the glued layout keeps its title.
  EXPECT_EQ(XP.Ticks.back().Text, "1,0");
  EXPECT_TRUE(XP.Ticks.back().After.empty());
  EXPECT_EQ(YP.Ticks.back().Text, "10");
  EXPECT_EQ(Picture(*Y, TTitlePlacement::AtEndLabel).Ticks.back().Text, "Ln test 10");

  // x: under the labels (tops at row 317, 13 high), centred on column 330.
  const auto XT = LayoutAxisTitle(*X, XP, M);
  ASSERT_TRUE(XT.has_value());
  EXPECT_FALSE(XT->Turned);
  EXPECT_EQ(XT->At, (TPoint{330 - FixedWidth(" x") / 2, 317 + kFixedHeight + TitleGap}));
  // y: turned, left of the widest label ("10" ends at column 73), centred
  // on row 160.
  const auto YT = LayoutAxisTitle(*Y, YP, M);
  ASSERT_TRUE(YT.has_value());
  EXPECT_TRUE(YT->Turned);
  const int32_t W = FixedWidth("Ln test ");
  EXPECT_EQ(YT->At, (TPoint{73 - FixedWidth("10") - TitleGap - kFixedHeight, 160 - W / 2 + W}));
  EXPECT_EQ(YT->Width, W);
  EXPECT_EQ(YT->Height, kFixedHeight);

  // Axes on the other sides put their titles above and to the right.
  const auto Top = Axis({80, 10}, {580, 10}, 0, 1, -7, "top");
  const auto TT = LayoutAxisTitle(*Top, Picture(*Top), M);
  EXPECT_EQ(TT->At.Y, 10 - 7 - kFixedHeight - TitleGap - kFixedHeight);
  const auto Right = Axis({580, 310}, {580, 10}, 0, 10, 7, "right");
  const auto RT = LayoutAxisTitle(*Right, Picture(*Right), M);
  EXPECT_EQ(RT->At.X, 580 + 7 + 1 + FixedWidth("10") + TitleGap);

  X->Title.clear();
  EXPECT_FALSE(LayoutAxisTitle(*X, XP, M).has_value());
}

TEST_F(PlotItems, LegendRowsInABoxAtItsPlace) {
  const TPlotRect Plot = PlotRectOf(Picture(*X), Picture(*Y));
  EXPECT_EQ(Plot, (TPlotRect{80, 10, 580, 310}));
  TLegendEntry Sine{"sin", {clRed, 1, TDashStyle::Dash}, true, {}};
  TLegendEntry Unnamed{"", {}, true, {}};
  TLegendEntry Dots{"points of x", {}, false, {TMarkerShape::Circle, 17, clBlue, true, 1}};
  const std::vector<TLegendEntry> Entries{Sine, Unnamed, Dots};
  const TLegendSpacing S;
  const auto L = LayoutLegend(Entries, Plot, {}, M);
  ASSERT_TRUE(L.has_value());
  ASSERT_EQ(L->Rows.size(), 2u);  // the unnamed entry has no row
  // The second row is as high as its marker with its outline (18).
  const int32_t Width = 2 * S.Padding + S.Sample + S.Gap + FixedWidth("points of x");
  const int32_t Height = 2 * S.Padding + kFixedHeight + S.Between + 18;
  EXPECT_EQ(L->Box, (TPlotRect{580 - S.Margin - Width + 1, 10 + S.Margin, 580 - S.Margin,
                               10 + S.Margin + Height - 1}));
  const int32_t Left = L->Box.Left + S.Padding, Top = L->Box.Top + S.Padding;
  const TLegendRow& A = L->Rows[0];
  EXPECT_EQ(A.SampleFrom, (TPoint{Left, Top + kFixedHeight / 2}));
  EXPECT_EQ(A.SampleTo, (TPoint{Left + S.Sample, Top + kFixedHeight / 2}));
  EXPECT_EQ(A.TextAt, (TPoint{Left + S.Sample + S.Gap, Top}));
  EXPECT_EQ(A.Line, Sine.Line);
  const TLegendRow& B = L->Rows[1];
  const int32_t Second = Top + kFixedHeight + S.Between;
  EXPECT_EQ(B.MarkerAt, (TPoint{Left + S.Sample / 2, Second + 9}));
  EXPECT_EQ(B.TextAt.Y, Second + (18 - kFixedHeight) / 2);
  EXPECT_FALSE(B.LineVisible);
  EXPECT_EQ(B.Marker, Dots.Marker);

  // The other places, and a box larger than the plot at its left and top.
  const auto BottomLeft =
      LayoutLegend(Entries, Plot, {THorizontalPlace::Left, TVerticalPlace::Bottom}, M);
  EXPECT_EQ(BottomLeft->Box.Left, 80 + S.Margin);
  EXPECT_EQ(BottomLeft->Box.Bottom, 310 - S.Margin);
  const auto Centre =
      LayoutLegend(Entries, Plot, {THorizontalPlace::Centre, TVerticalPlace::Middle}, M);
  EXPECT_EQ(Centre->Box.Left, 80 + (501 - Width) / 2);
  EXPECT_EQ(Centre->Box.Top, 10 + (301 - Height) / 2);
  const auto Cramped = LayoutLegend(Entries, {80, 10, 100, 20}, {}, M);
  EXPECT_EQ(Cramped->Box.Left, 80);
  EXPECT_EQ(Cramped->Box.Top, 16);

  EXPECT_FALSE(LayoutLegend(std::vector<TLegendEntry>{Unnamed}, Plot, {}, M).has_value());
}

TEST(MarkerOutlines, EveryShapeFillsItsBoxAndNoneDrawsNothing) {
  for (const TMarkerShape Shape :
       {TMarkerShape::Circle, TMarkerShape::Square, TMarkerShape::Diamond, TMarkerShape::Cross,
        TMarkerShape::Plus, TMarkerShape::Triangle}) {
    const TMarkerOutline O = MarkerOutline({Shape, 8, clBlack, true, 1});
    ASSERT_NE(O.Kind, TMarkerOutline::Nothing);
    double Reach = O.Radius;
    for (const TMarkerOffset& P : O.Points) Reach = std::max({Reach, std::abs(P.X), std::abs(P.Y)});
    EXPECT_EQ(Reach, 4) << static_cast<int>(Shape);
    EXPECT_EQ(O.Filled, O.Kind != TMarkerOutline::Strokes);
    if (O.Kind == TMarkerOutline::Strokes) {
      EXPECT_EQ(O.Points.size() % 2, 0u);
    }
  }
  EXPECT_EQ(MarkerOutline({TMarkerShape::None, 8}).Kind, TMarkerOutline::Nothing);
  EXPECT_EQ(MarkerOutline({TMarkerShape::Circle, 0}).Kind, TMarkerOutline::Nothing);
  EXPECT_EQ(MarkerOutline({TMarkerShape::Circle, std::nan("")}).Kind, TMarkerOutline::Nothing);
  EXPECT_EQ(MarkerOutline({static_cast<TMarkerShape>(77), 8}).Kind, TMarkerOutline::Nothing);
  EXPECT_EQ(MarkerOutline({TMarkerShape::Circle, 1e300}).Radius, MaxMarkerSize / 2);
}

TEST_F(PlotItems, TheDefaultLookIsTheFrames) {
  TSceneSeries S;
  S.Name = "f";
  const TPlotScene Frame = LayoutScene(600, 400, *X, *Y, {S}, {}, M);
  EXPECT_EQ(Frame.Colors, TPlotColors{});
  EXPECT_EQ(Frame.Colors.Background, clWhite);
  EXPECT_TRUE(Frame.Grid.Empty());
  EXPECT_FALSE(Frame.Legend || Frame.Clip);
  ASSERT_EQ(Frame.Axes.size(), 2u);
  EXPECT_FALSE(Frame.Axes[0].Title || Frame.Axes[1].Title);
  EXPECT_EQ(Frame.Axes[0].Layout.Ticks.back().After, " x");

  TPlotLook Look;
  Look.Titles = TTitlePlacement::Apart;
  Look.Grid = {true, false};
  Look.Legend = true;
  Look.Clip = true;
  const TPlotScene Widget = LayoutScene(600, 400, *X, *Y, {S}, Look, M);
  EXPECT_EQ(Widget.Axes[1].Title->Text, "Ln test ");
  EXPECT_EQ(Widget.Grid.Major.size(), 6u + 6u);
  EXPECT_EQ(*Widget.Clip, (TPlotRect{80, 10, 580, 310}));
  EXPECT_EQ(Widget.Legend->Rows.at(0).Text, "f");
}

// Styles from outside their ranges draw as the nearest they can.
TEST(LineStyles, WidthsAndDashesStayDrawable) {
  EXPECT_EQ(UsedWidth(2.5), 2.5);
  EXPECT_EQ(UsedWidth(0), 1);
  EXPECT_EQ(UsedWidth(-3), 1);
  EXPECT_EQ(UsedWidth(std::nan("")), 1);
  EXPECT_EQ(UsedWidth(1e300), MaxLineWidth);
  EXPECT_TRUE(DashPattern(TDashStyle::Solid).empty());
  EXPECT_TRUE(DashPattern(static_cast<TDashStyle>(200)).empty());
  for (const TDashStyle D :
       {TDashStyle::Dash, TDashStyle::Dot, TDashStyle::DashDot, TDashStyle::DashDotDot})
    EXPECT_EQ(DashPattern(D).size() % 2, 0u);
}

}  // namespace
}  // namespace korvane
