#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "FixedMetrics.h"
#include "SeparatorGuard.h"
#include "graph/axis/AxisStep.h"
#include "graph/axis/AxisView.h"
#include "graph/axis/TidyExponent.h"
#include "graph/layout/AxisGeometry.h"
#include "graph/layout/AxisTicks.h"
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
    Out->SetStep(ChooseStep(*Out));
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
  A->SetStep(ChooseStep(*A));
  const TAxisPicture Six = LayoutAxisPicture(*A, M);
  ASSERT_EQ(Six.Ticks.size(), 1u);  // the title label alone, at the midpoint
  EXPECT_EQ(Six.Ticks[0].Foot, (TPoint{330, 310}));
  EXPECT_EQ(LayoutAxisEps(*A, M).Ticks.size(), 2u);
}

// --- Ranges of every width ---------------------------------------------------

// A labelled tick as the picture shows it: its column and its text (the
// title label's number, without the title).
struct TShown {
  int32_t Column;
  std::string Text;
  friend bool operator==(const TShown&, const TShown&) = default;
};
void PrintTo(const TShown& S, std::ostream* O) { *O << S.Column << " '" << S.Text << "'"; }

std::vector<TShown> Shown(const TAxisPicture& P) {
  std::vector<TShown> Out;
  for (const TPictureTick& T : P.Ticks)
    if (!T.Text.empty()) Out.push_back({T.Foot.X, T.Text});
  return Out;
}

// Labels from the step the rule picks at every scale, the title label (the
// last one) at the end point or at the multiple of the step nearest it, on
// the picture and in the file alike; with a point as the separator the
// same texts with a point.
TEST_F(AxisGeometry, RangesOfEveryWidthGetTheirLabelsAndEndLabel) {
  struct TCase {
    Extended From, To;
    std::vector<TShown> Labels;  // with "," as the separator
  } const Cases[] = {
      {0,
       1e-20L,
       {{80, "0"}, {180, "2E-21"}, {280, "4E-21"}, {380, "6E-21"}, {480, "8E-21"}, {580, "1E-20"}}},
      {1e-32L,
       1e-30L,
       {{176, "2E-31"}, {277, "4E-31"}, {378, "6E-31"}, {479, "8E-31"}, {580, "1E-30"}}},
      {1e-30L,
       1e-32L,
       {{383, "4E-31"}, {282, "6E-31"}, {181, "8E-31"}, {80, "1E-30"}, {484, "2E-31"}}},
      {1e-300L,
       2e-300L,
       {{80, "1E-300"},
        {180, "1,2E-300"},
        {280, "1,4E-300"},
        {380, "1,6E-300"},
        {480, "1,8E-300"},
        {580, "2E-300"}}},
      {2e-300L,
       1e-300L,
       {{480, "1,2E-300"},
        {380, "1,4E-300"},
        {280, "1,6E-300"},
        {180, "1,8E-300"},
        {80, "2E-300"},
        {580, "1E-300"}}},
      {-1e-30L,
       -1e-32L,
       {{80, "-1E-30"}, {181, "-8E-31"}, {282, "-6E-31"}, {383, "-4E-31"}, {484, "-2E-31"}}},
      {-1e-25L,
       1e-25L,
       {{80, "-1E-25"}, {205, "-5E-26"}, {330, "0"}, {455, "5E-26"}, {580, "1E-25"}}},
      {1e-25L,
       -1e-25L,
       {{455, "-5E-26"}, {330, "0"}, {205, "5E-26"}, {80, "1E-25"}, {580, "-1E-25"}}},
      {0,
       1e-4930L,
       {{80, "0"},
        {180, "2E-4931"},
        {280, "4E-4931"},
        {380, "6E-4931"},
        {480, "8E-4931"},
        {580, "1E-4930"}}},
      {1e-300L,
       1.000001e-300L,
       {{80, "1E-300"},
        {180, "1,0000002E-300"},
        {280, "1,0000004E-300"},
        {380, "1,0000006E-300"},
        {480, "1,0000008E-300"},
        {580, "1,000001E-300"}}},
      {1.000001e-300L,
       1e-300L,
       {{480, "1,0000002E-300"},
        {380, "1,0000004E-300"},
        {280, "1,0000006E-300"},
        {180, "1,0000008E-300"},
        {80, "1,000001E-300"},
        {580, "1E-300"}}},
      {-1.000001e-300L,
       -1e-300L,
       {{80, "-1,000001E-300"},
        {180, "-1,0000008E-300"},
        {280, "-1,0000006E-300"},
        {380, "-1,0000004E-300"},
        {480, "-1,0000002E-300"},
        {580, "-1E-300"}}},
      // Far from 0: the view of one second at Unix times.
      {1.7e9L,
       1.7e9L + 1,
       {{80, "1700000000,0"},
        {180, "1700000000,2"},
        {280, "1700000000,4"},
        {380, "1700000000,6"},
        {480, "1700000000,8"},
        {580, "1700000001,0"}}},
  };
  for (const char Separator : {',', '.'}) {
    DecimalSeparator = Separator;
    for (const TCase& C : Cases) {
      SCOPED_TRACE(std::string(1, Separator) + " " + std::to_string(static_cast<double>(C.From)) +
                   " .. " + std::to_string(static_cast<double>(C.To)));
      const auto A = Axis({80, 310}, {580, 310}, C.From, C.To, 6, 7);
      std::vector<TShown> Expected = C.Labels;
      for (TShown& S : Expected) std::replace(S.Text.begin(), S.Text.end(), ',', Separator);
      const TAxisPicture P = LayoutAxisPicture(*A, M);
      EXPECT_EQ(Shown(P), Expected);
      EXPECT_EQ(P.Ticks.back().After, " t");
      // The file: the same ticks at the unrounded positions, the exponents
      // as formatted.
      const TAxisEps E = LayoutAxisEps(*A, M);
      ASSERT_EQ(E.Ticks.size(), Expected.size());
      for (size_t i = 0; i < Expected.size(); ++i) {
        EXPECT_NEAR(static_cast<double>(E.Ticks[i].Foot.X), Expected[i].Column, 0.5);
        EXPECT_EQ(TidyExponent(E.Ticks[i].Text, A->LabelFormat), Expected[i].Text);
      }
      EXPECT_TRUE(E.Ticks.back().TitleAfter);
    }
  }
}

// Random ranges of every magnitude and width, on both kinds of axis and in
// both directions: every labelled tick lies on the axis, on the picture and
// in the file; the label values grow along the axis from the end of the
// smaller value; and from four intervals on, on a range that the axis can
// show (not wider than the largest value, not so narrow that its pixels
// hold few distinct values), there is at least one label besides the end
// label. (With exactly three, the rule's step can be 10 M for an ideal step
// of 6.6 M, which leaves 1.95 steps of room: 10.1 to 29.9 shows only its end
// label 20.)
TEST_F(AxisGeometry, RandomRangesKeepTheirLabelsOnTheAxis) {
  std::mt19937_64 Random(20261225);
  std::uniform_real_distribution<double> U(0, 1);
  constexpr Extended kMax = std::numeric_limits<Extended>::max();
  for (int i = 0; i < 20000; ++i) {
    // The magnitude of the values, and the width relative to it (or a range
    // about 0, or one wider than the type holds).
    const Extended Magnitude = std::pow(10.0L, static_cast<Extended>(-4900 + U(Random) * 9831));
    const int Kind = i % 10;
    Extended From, To;
    if (Kind == 0) {
      From = -Magnitude * U(Random);
      To = Magnitude * U(Random);
    } else if (Kind == 1) {
      From = -kMax * U(Random);
      To = kMax * U(Random);
    } else {
      From = Magnitude * (U(Random) < 0.5 ? -1 : 1);
      To = From + Magnitude * std::pow(10.0L, static_cast<Extended>(-U(Random) * 18));
    }
    if (U(Random) < 0.5) std::swap(From, To);
    const double Divisions = 2.2 + U(Random) * 14;
    const bool Vertical = U(Random) < 0.5;
    const auto A = Vertical ? Axis({80, 310}, {80, 10}, From, To, Divisions, -7)
                            : Axis({80, 310}, {580, 310}, From, To, Divisions, 7);
    SCOPED_TRACE(::testing::Message() << From << " .. " << To << " Divisions " << Divisions
                                      << (Vertical ? " vertical" : " horizontal"));
    const TPoint Low = {std::min(A->StartPoint.X, A->EndPoint.X),
                        std::min(A->StartPoint.Y, A->EndPoint.Y)};
    const TPoint High = {std::max(A->StartPoint.X, A->EndPoint.X),
                         std::max(A->StartPoint.Y, A->EndPoint.Y)};
    // Places along the axis, growing from the end of the smaller value.
    const bool EndBeyondStart =
        Vertical ? A->EndPoint.Y > A->StartPoint.Y : A->EndPoint.X > A->StartPoint.X;
    const int Toward = EndBeyondStart == A->Ascending ? 1 : -1;
    std::vector<std::pair<Extended, Extended>> Along;  // value, place
    for (const TTickCommand& C : LayoutTicks(*A)) {
      if (C.Kind == tkMinor) continue;
      Along.push_back(
          {C.Value, Toward * (Vertical ? A->ValueToYF(C.Value) : A->ValueToXF(C.Value))});
    }
    for (const TPictureTick& T : LayoutAxisPicture(*A, M).Ticks) {
      if (T.Text.empty()) continue;
      ASSERT_TRUE(T.Foot.X >= Low.X && T.Foot.X <= High.X && T.Foot.Y >= Low.Y &&
                  T.Foot.Y <= High.Y)
          << T.Text << " at " << T.Foot.X << ", " << T.Foot.Y;
    }
    for (const TEpsTick& T : LayoutAxisEps(*A, M).Ticks) {
      ASSERT_TRUE(T.Foot.X >= Low.X - 0.5L && T.Foot.X <= High.X + 0.5L &&
                  T.Foot.Y >= Low.Y - 0.5L && T.Foot.Y <= High.Y + 0.5L)
          << T.Text << " at " << T.Foot.X << ", " << T.Foot.Y;
    }
    std::sort(Along.begin(), Along.end());
    for (size_t k = 1; k < Along.size(); ++k) {
      ASSERT_LT(Along[k - 1].second, Along[k].second);
    }
    if (Divisions > 4.1 && CanShowRange(*A, From, To)) {
      ASSERT_GE(Along.size(), 2u);
    }
  }
}

TEST_F(AxisGeometry, DecadeMinorTicksOnlyOnRequestAndOnlyOnThePicture) {
  const auto A = Axis({80, 310}, {80, 10}, 1, 1e6L, 6, -7, true);
  const TAxisPicture Plain = LayoutAxisPicture(*A, M);
  const TAxisPicture Minors = LayoutAxisPicture(*A, M, TTickOptions{true});
  ASSERT_EQ(Minors.Ticks.size(), Plain.Ticks.size() + 6 * 8);
  const TPictureTick& Two = Minors.Ticks.front();  // 2, a fifth of the way up the first decade
  EXPECT_EQ(Two.Foot, (TPoint{80, A->ValueToY(2)}));
  EXPECT_EQ(Two.End, (TPoint{75, A->ValueToY(2)}));
  EXPECT_TRUE(Two.Text.empty());
  EXPECT_EQ(Shown(TAxisPicture{{Minors.Ticks.begin() + 48, Minors.Ticks.end()}, {}, {}}),
            Shown(Plain));
}

}  // namespace
}  // namespace korvane
