#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "FixedMetrics.h"
#include "graph/axis/AxisStep.h"
#include "graph/layout/AxisGeometry.h"
#include "graph/layout/SeriesGeometry.h"

namespace korvane {
namespace {

using testing::FixedWidth;
using testing::kFixedHeight;
using testing::TFixedMetrics;

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

// One axis of a test plot and, worked out from its pixel ends and range
// alone, where a value lies on it.
struct TAxisCase {
  const char* Name;
  TPoint From, To;
  Extended A, B;
  bool Log;
  std::function<Extended(Extended)> Pixel;  // unrounded, unclamped
};

std::unique_ptr<TAxisCore> Make(const TAxisCase& C, int32_t Tick) {
  auto A = std::make_unique<TAxisCore>(C.From, C.To, C.A, C.B, 5, Tick, "");
  A->LogScale = C.Log;
  A->SetRange(C.A, C.B);
  return A;
}

const Extended kLn1000 = std::log(1000.0L);

// x: 0 .. 1 along row 310 from column 80 (or backward from 580); y: -2 .. 2
// along column 80 from row 310 up to row 10, or 1 .. 1000 logarithmically,
// rising or falling.
const TAxisCase kXAxes[] = {
    {"forward", {80, 310}, {580, 310}, 0, 1, false, [](Extended V) { return 80 + 500 * V; }},
    {"backward", {580, 310}, {80, 310}, 0, 1, false, [](Extended V) { return 580 - 500 * V; }},
};
const TAxisCase kYAxes[] = {
    {"linear", {80, 310}, {80, 10}, -2, 2, false, [](Extended V) { return 160 - 75 * V; }},
    {"log", {80, 310}, {80, 10}, 1, 1000, true,
     [](Extended V) { return 310 + std::log(std::fabs(V)) * (-300 / kLn1000); }},
    {"logFalling", {80, 310}, {80, 10}, 1000, 1, true,
     [](Extended V) { return 10 + std::log(std::fabs(V)) * (300 / kLn1000); }},
};

Extended Clamped(const TAxisCase& C, Extended V) {
  return std::fmin(std::fmax(V, std::fmin(C.A, C.B)), std::fmax(C.A, C.B));
}

// Values mostly inside [Lo, Hi], some beyond it, some 0 or negative, some
// not finite.
TRealArray RandomValues(std::mt19937& R, size_t N, Extended Lo, Extended Hi) {
  std::uniform_real_distribution<double> U(0, 1);
  TRealArray V(N);
  for (Extended& X : V) {
    const double P = U(R);
    X = Lo + (Hi - Lo) * static_cast<Extended>(U(R));
    if (P < 0.03)
      X = kNaN;
    else if (P < 0.05)
      X = U(R) < 0.5 ? kInf : -kInf;
    else if (P < 0.1)
      X = Lo - (Hi - Lo) + 3 * (Hi - Lo) * static_cast<Extended>(U(R));
    else if (P < 0.12)
      X = 0;
    else if (P < 0.14)
      X = -X;
  }
  return V;
}

using TRuns = std::vector<std::vector<TPoint>>;
using TRunsF = std::vector<std::vector<TPointF>>;

template <class TCoord>
std::vector<std::vector<TCoord>> RunsOf(const TSeriesShape<TCoord>& S) {
  std::vector<std::vector<TCoord>> Out;
  for (size_t K = 0; K < S.RunCount(); ++K) Out.emplace_back(S.Run(K).begin(), S.Run(K).end());
  return Out;
}

// Random series through every pair of axes, against the mapping worked out
// from the axis ends: on the picture every value clamped to its range and
// rounded, a value that is not finite breaking the line; in the file the
// unclamped position, a position that is not finite (0 on a logarithmic
// axis) breaking it. Points beyond LastPoint or beyond either array are not
// laid out.
TEST(SeriesGeometry, RandomSeriesBreakWhereAPointHasNoPlace) {
  const TFixedMetrics M;
  std::mt19937 R(17);
  for (const TAxisCase& XC : kXAxes)
    for (const TAxisCase& YC : kYAxes) {
      SCOPED_TRACE(std::string(XC.Name) + " " + YC.Name);
      const auto X = Make(XC, 7);
      const auto Y = Make(YC, -7);
      const TPlotAxes Axes{*X, *Y, {*Y, M}, {*X, M}};
      for (int Round = 0; Round < 20; ++Round) {
        const size_t N = 2 + R() % 2000;
        TGraphLine XLine{0, "", false, nullptr};
        TRealArray XValues = RandomValues(R, N + R() % 5, std::fmin(XC.A, XC.B), std::fmax(XC.A, XC.B));
        XLine.Data = &XValues;
        std::vector<TRealArray> YValues;
        for (int s = 0; s < 3; ++s)
          YValues.push_back(RandomValues(R, N + R() % 5, std::fmin(YC.A, YC.B), std::fmax(YC.A, YC.B)));
        std::vector<TGraphLine> Series;
        for (TRealArray& V : YValues) Series.push_back({0x0000FF, "", false, &V});
        TGraphLine NoValues{0, "", false, nullptr};
        std::vector<TGraphLine*> Lines{&XLine, &Series[0], nullptr, &Series[1], &NoValues,
                                       &Series[2]};
        const int32_t LastPoint = static_cast<int32_t>(1 + R() % (N + 3));

        const std::vector<TPictureSeries> Picture = LayoutSeriesPicture(Axes, Lines, LastPoint, M);
        const std::vector<TEpsSeries> Eps = LayoutSeriesEps(Axes, Lines, LastPoint, M);
        ASSERT_EQ(Picture.size(), 3u);
        ASSERT_EQ(Eps.size(), 3u);
        for (size_t s = 0; s < 3; ++s) {
          const TRealArray& YV = YValues[s];
          const size_t Count = std::min({static_cast<size_t>(LastPoint) + 1, XValues.size(), YV.size()});
          TRuns Want(1);
          TRunsF WantF(1);
          for (size_t j = 0; j < Count; ++j) {
            if (std::isfinite(XValues[j]) && std::isfinite(YV[j])) {
              Want.back().push_back(
                  {static_cast<int32_t>(std::nearbyint(XC.Pixel(Clamped(XC, XValues[j])))),
                   static_cast<int32_t>(std::nearbyint(YC.Pixel(Clamped(YC, YV[j]))))});
            } else if (!Want.back().empty()) {
              Want.emplace_back();
            }
            const TPointF P{XC.Pixel(XValues[j]), YC.Pixel(YV[j])};
            if (std::isfinite(P.X) && std::isfinite(P.Y))
              WantF.back().push_back(P);
            else if (!WantF.back().empty())
              WantF.emplace_back();
          }
          if (Want.back().empty()) Want.pop_back();
          if (WantF.back().empty()) WantF.pop_back();
          EXPECT_EQ(Picture[s].Color, 0x0000FF);
          EXPECT_EQ(RunsOf(Picture[s]), Want) << "series " << s;
          const TRunsF Got = RunsOf(Eps[s]);
          ASSERT_EQ(Got.size(), WantF.size()) << "series " << s;
          for (size_t K = 0; K < Got.size(); ++K) {
            ASSERT_EQ(Got[K].size(), WantF[K].size());
            for (size_t j = 0; j < Got[K].size(); ++j) {
              EXPECT_NEAR(static_cast<double>(Got[K][j].X), static_cast<double>(WantF[K][j].X), 1e-9);
              EXPECT_NEAR(static_cast<double>(Got[K][j].Y), static_cast<double>(WantF[K][j].Y), 1e-9);
            }
          }
          EXPECT_FALSE(Picture[s].Label || Eps[s].Label);
        }
      }
    }
}

TEST(SeriesGeometry, NothingWithoutTwoPointsOrTheXValues) {
  const TFixedMetrics M;
  const auto X = Make(kXAxes[0], 7);
  const auto Y = Make(kYAxes[0], -7);
  const TPlotAxes Axes{*X, *Y, {*Y, M}, {*X, M}};
  TRealArray V{0, 0.5L, 1};
  TGraphLine XLine{0, "", false, &V}, S{0, "s", false, &V}, NoX{0, "", false, nullptr};
  std::vector<TGraphLine*> Lines{&XLine, &S};
  EXPECT_TRUE(LayoutSeriesPicture(Axes, Lines, 0, M).empty());
  EXPECT_TRUE(LayoutSeriesEps(Axes, Lines, -1, M).empty());
  EXPECT_TRUE(LayoutSeriesPicture(Axes, std::vector<TGraphLine*>{&XLine}, 2, M).empty());
  EXPECT_TRUE(LayoutSeriesEps(Axes, std::vector<TGraphLine*>{&NoX, &S}, 2, M).empty());
  EXPECT_EQ(LayoutSeriesPicture(Axes, Lines, 2, M).size(), 1u);
}

// The demonstration layout (y 1 .. 10 linear): a label at the first point
// stands left of the y axis and its tick label at that row, one at the last
// point right of the x axis's end; the stroke is twice the x tick long.
TEST(SeriesGeometry, LabelsStandOutsideTheLabelAxes) {
  const TFixedMetrics M;
  TAxisCore X({80, 310}, {580, 310}, 0, 1, 5, 7, " x");
  TAxisCore Y({80, 310}, {80, 10}, 1, 10, 5, -7, "y");
  X.SetStep(ChooseStep(X));
  Y.SetStep(ChooseStep(Y));
  const TPlotAxes Axes{X, Y, {Y, M}, {X, M}};
  TRealArray XV{0, 0.2L, 0.5L, 1}, YV{4, 7, 7, 20};
  TGraphLine XLine{0, "", false, &XV};
  struct TCase {
    bool AtStart;
    TPoint From, To, TextAt;
    TPointF FromF, ToF, TextAtF;
  };
  const int32_t X0 = 80 - FixedWidth("4") - 14;  // left of "4" at the row of 4
  const Extended X0F = X0, W = FixedWidth("lbl"), H2 = kFixedHeight / 2;
  const Extended Row4 = Y.ValueToYF(4), Row20 = Y.ValueToYF(20);
  ASSERT_EQ(std::nearbyint(Row4), 210);
  const TCase Cases[] = {
      {true, {X0, 210}, {X0 - 14, 210}, {X0 - 14 - FixedWidth("lbl"), 210 - kFixedHeight / 2},
       {X0F, Row4}, {X0F - 14, Row4}, {X0F - 14 - W, Row4 - H2}},
      // 20 lies above the range: the picture clamps it to the top row, the
      // file does not.
      {false, {594, 10}, {608, 10}, {608, 10 - kFixedHeight / 2},
       {594, Row20}, {608, Row20}, {608, Row20 - H2}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.AtStart);
    TGraphLine S{0x00FF00, "lbl", C.AtStart, &YV};
    std::vector<TGraphLine*> Lines{&XLine, &S};
    const auto P = LayoutSeriesPicture(Axes, Lines, 3, M).at(0).Label;
    ASSERT_TRUE(P);
    EXPECT_EQ(P->Text, "lbl");
    EXPECT_EQ(P->StrokeFrom, C.From);
    EXPECT_EQ(P->StrokeTo, C.To);
    EXPECT_EQ(P->TextAt, C.TextAt);
    const auto E = LayoutSeriesEps(Axes, Lines, 3, M).at(0).Label;
    ASSERT_TRUE(E);
    EXPECT_EQ(E->StrokeFrom, C.FromF);
    EXPECT_EQ(E->StrokeTo, C.ToF);
    EXPECT_EQ(E->TextAt, C.TextAtF);
  }
  // No label without a name, a point or a finite value.
  TRealArray Holes{kNaN, 2};
  for (const TGraphLine& L : {TGraphLine{0, "", true, &YV}, TGraphLine{0, "n", true, &Holes},
                              TGraphLine{0, "n", false, nullptr}}) {
    EXPECT_FALSE(HasPictureLabel(L, 1));
    EXPECT_FALSE(PictureLineLabel(Axes, L, 1, M));
  }
  TGraphLine End{0, "n", false, &Holes};
  EXPECT_TRUE(PictureLineLabel(Axes, End, 1, M));
  EXPECT_FALSE(PictureLineLabel(Axes, End, 2, M));   // no point 2
  EXPECT_FALSE(PictureLineLabel(Axes, End, -1, M));  // no last point
}

}  // namespace
}  // namespace korvane
