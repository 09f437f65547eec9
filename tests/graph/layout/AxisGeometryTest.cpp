#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FixedMetrics.h"
#include "SeparatorGuard.h"
#include "graph/axis/AxisLayout.h"
#include "graph/axis/AxisStep.h"
#include "graph/layout/AxisGeometry.h"
#include "rtl/Separators.h"

namespace korvane {
namespace {

using testing::FixedWidth;
using testing::TFixedMetrics;

class AxisGeometry : public ::testing::Test {
 protected:
  // "," as the decimal separator while a test runs.
  AxisGeometry() { DecimalSeparator = ','; }

  // An axis set up as a host does, its step chosen.
  static std::unique_ptr<TAxisCore> Axis(TPoint From, TPoint To, Extended A, Extended B,
                                         double Divisions, int32_t Tick, bool Log = false) {
    auto Out = std::make_unique<TAxisCore>(From, To, 1, 2, 5, Tick, " t");
    Out->LogScale = Log;
    Out->Divisions = Divisions;
    Out->SetRange(A, B);
    ChooseStep(*Out);
    return Out;
  }

  TFixedMetrics M;

 private:
  testing::TSeparatorGuard FSeparators;
};

TEST_F(AxisGeometry, DemonstrationXAxisOnThePictureAndInEps) {
  const auto A = Axis({80, 310}, {580, 310}, 0, 1, 6, 7);
  const TAxisPicture P = LayoutAxisPicture(*A, M);
  ASSERT_EQ(P.Ticks.size(), 11u + 6u);
  for (int i = 0; i <= 10; ++i) {  // minor ticks: 5 pixels, no text
    const TPictureTick& T = P.Ticks[i];
    EXPECT_EQ(T.Foot, (TPoint{80 + 50 * i, 310}));
    EXPECT_EQ(T.End, (TPoint{80 + 50 * i, 315}));
    EXPECT_TRUE(T.Text.empty() && T.After.empty());
  }
  const char* Labels[] = {"0,0", "0,2", "0,4", "0,6", "0,8", "1,0"};
  for (int i = 0; i < 6; ++i) {  // centred under the tick ends
    const TPictureTick& T = P.Ticks[11 + i];
    EXPECT_EQ(T.End, (TPoint{80 + 100 * i, 317}));
    EXPECT_EQ(T.Text, Labels[i]);
    EXPECT_EQ(T.TextAt, (TPoint{80 + 100 * i - FixedWidth(Labels[i]) / 2, 317}));
  }
  // The title follows the number at its end label.
  EXPECT_EQ(P.Ticks.back().After, " t");
  EXPECT_EQ(P.Ticks.back().AfterAt, (TPoint{580 - FixedWidth("1,0") / 2 + FixedWidth("1,0"), 317}));
  EXPECT_EQ(P.LineFrom, (TPoint{80, 310}));
  EXPECT_EQ(P.LineTo, (TPoint{580, 310}));

  // The file: the labelled ticks only, the title shown after the number.
  const TAxisEps E = LayoutAxisEps(*A, M);
  ASSERT_EQ(E.Ticks.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    const TEpsTick& T = E.Ticks[i];
    EXPECT_EQ(T.Foot, (TPointF{80.0L + 100 * i, 310}));
    EXPECT_EQ(T.End, (TPointF{80.0L + 100 * i, 317}));
    EXPECT_EQ(T.Text, Labels[i]);
    EXPECT_EQ(T.TextAt.X, 80 + 100 * i - FixedWidth(Labels[i]) / 2);
    EXPECT_EQ(T.TitleAfter, i == 5);
  }
  EXPECT_EQ(E.Ticks.back().After, " t");
}

// The title stands before the number on labels left of the ticks and after
// it on labels right of them; only the picture starts a text one pixel
// right of its tick end; labels are centred vertically on their rows.
TEST_F(AxisGeometry, VerticalAxesAnchorTheirLabelsBesideTheTickEnds) {
  struct TCase {
    int32_t Tick;
    const char* Title;
    int32_t PictureX, EpsX;  // of the title label "10"
  };
  const std::string Left = " t10", Right = "10 t";
  for (const TCase& C : {TCase{-7, " t10", 73 - FixedWidth(Left), 73 - FixedWidth(Left)},
                         TCase{7, "10 t", 88, 87}}) {
    SCOPED_TRACE(C.Tick);
    const auto A = Axis({80, 310}, {80, 10}, 1, 10, 6, C.Tick);
    const TAxisPicture P = LayoutAxisPicture(*A, M);
    const TPictureTick& T = P.Ticks.back();
    EXPECT_EQ(T.Text, C.Title);
    EXPECT_EQ(T.TextAt, (TPoint{C.PictureX, 10 - testing::kFixedHeight / 2}));
    EXPECT_TRUE(T.After.empty());
    const TAxisEps Eps = LayoutAxisEps(*A, M);
    const TEpsTick& E = Eps.Ticks.back();
    EXPECT_EQ(E.Text, C.Title);
    EXPECT_EQ(E.TextAt, (TPointF{static_cast<Extended>(C.EpsX),
                               A->ValueToYF(10) - testing::kFixedHeight / 2}));
    EXPECT_FALSE(E.TitleAfter);
  }
}

TEST_F(AxisGeometry, OnlyThePictureShortensExponents) {
  const auto A = Axis({80, 310}, {80, 10}, 1, 1e12L, 6, -7, true);
  std::vector<std::string> Shown, Written;
  for (const TPictureTick& T : LayoutAxisPicture(*A, M).Ticks)
    if (!T.Text.empty()) Shown.push_back(T.Text);
  for (const TEpsTick& T : LayoutAxisEps(*A, M).Ticks) Written.push_back(T.Text);
  EXPECT_EQ(Shown, (std::vector<std::string>{"1E0", "1E2", "1E4", "1E6", "1E8", "1E10",
                                             " t1E12"}));
  ASSERT_EQ(Written.size(), Shown.size());
  EXPECT_EQ(Written[3], "1,0E+006");
  EXPECT_EQ(Written.back(), " t1,0E+012");
}

// Without intermediate ticks: the picture shows the start label only for
// Divisions 2, the file always, title first. An empty range puts them at the
// end points; the axis's origin stays where it is.
TEST_F(AxisGeometry, EndLabelsOfAnEmptyRangeStandAtTheEndPoints) {
  auto A = Axis({80, 310}, {580, 310}, 5, 5, 2, 7);
  ASSERT_EQ(A->StepDenom, 0);
  const TAxisPicture P = LayoutAxisPicture(*A, M);
  ASSERT_EQ(P.Ticks.size(), 2u);
  EXPECT_EQ(P.Ticks[0].Foot, (TPoint{80, 310}));
  EXPECT_EQ(P.Ticks[1].Foot, (TPoint{580, 310}));
  EXPECT_EQ(P.Ticks[1].After, " t");
  const TAxisEps E = LayoutAxisEps(*A, M);
  ASSERT_EQ(E.Ticks.size(), 2u);
  EXPECT_EQ(E.Ticks[0].Foot, (TPointF{580, 310}));
  EXPECT_TRUE(E.Ticks[0].TitleAfter);
  EXPECT_EQ(E.Ticks[1].Foot, (TPointF{80, 310}));
  EXPECT_EQ(A->Origin, (TPoint{330, 310}));

  A->Divisions = 6;
  ChooseStep(*A);
  const TAxisPicture Six = LayoutAxisPicture(*A, M);
  ASSERT_EQ(Six.Ticks.size(), 1u);  // the title label alone, at the midpoint
  EXPECT_EQ(Six.Ticks[0].Foot, (TPoint{330, 310}));
  EXPECT_EQ(LayoutAxisEps(*A, M).Ticks.size(), 2u);
}

}  // namespace
}  // namespace korvane
