#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "SeriesCells.h"
#include "graph/layout/PageLines.h"
#include "graph/layout/SeriesPlacement.h"

namespace korvane {

inline void PrintTo(const TPointD& P, std::ostream* S) { *S << "(" << P.X << ", " << P.Y << ")"; }

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using TRuns = std::vector<std::vector<TPointD>>;

TRuns RunsOf(const TSeriesPath& P) {
  TRuns Out;
  for (size_t K = 0; K < P.RunCount(); ++K) Out.emplace_back(P.Run(K).begin(), P.Run(K).end());
  return Out;
}

// A plot of 800 x 600 with the plot rectangle 40 .. 760 x 10 .. 570: x 0 ..
// 1 along the bottom, y -1 .. 1 (or 1 .. 1000, logarithmic) up the left.
struct TPlot {
  TAxisCore X{{40, 570}, {760, 570}, 0, 1, 5, 7, ""};
  TAxisCore Y{{40, 570}, {40, 10}, -1, 1, 5, -7, ""};
  TSeriesView View{{40, 10, 760, 570}, 1};

  TPlot(bool LogY, Extended X0, Extended X1, double Scale) {
    X.SetRange(X0, X1);
    Y.LogScale = LogY;
    if (LogY) Y.SetRange(1, 1000);
    View.Scale = Scale;
  }
};

// Hand-worked cases on the linear plot: 720 pixels for x 0 .. 1, 280 for
// y 0 .. 1 (upward from row 290).
TEST(SeriesPlacement, ExactLinesAreClippedWhereTheyCrossTheBorder) {
  const TPlot P(false, 0, 1, 1);
  struct TCase {
    const char* Name;
    std::vector<double> X, Y;
    TRuns Want;
  };
  const TCase Cases[] = {
      // clang-format off
      {"inside", {0, 0.5, 1}, {0, 1, -1}, {{{40, 290}, {400, 10}, {760, 570}}}},
      // From x -0.5 to 0.5 at y 0: enters at the left border.
      {"enters", {-0.5, 0.5}, {0, 0}, {{{40, 290}, {400, 290}}}},
      // clang-format on
      // Up through the top border and back: two runs, no run along it.
      {"leaves and comes back",
       {0, 0.25, 0.5},
       {0, 3, 0},
       {{{40, 290}, {40 + 180.0 / 3, 10}}, {{400 - 180.0 / 3, 10}, {400, 290}}}},
      // Both ends outside, the middle inside.
      {"passes through", {-1, 2}, {0, 0}, {{{40, 290}, {760, 290}}}},
      {"misses", {-1, 0.5}, {3, 3}, {}},
      // Not a number breaks the line, an infinite value is left out.
      {"breaks and gaps",
       {0, 0.25, kNaN, 0.5, 0.75, 1},
       {0, 0, 0, 0, kInf, 0},
       {{{40, 290}, {220, 290}}, {{400, 290}, {760, 290}}}},
      // clang-format off
      {"shorter y", {0, 0.5, 1}, {0, 0}, {{{40, 290}, {400, 290}}}},
      // Far beyond the double range of pixels: still the right direction.
      {"far", {0.5, 0.5}, {0, 1e300}, {{{400, 290}, {400, 10}}}},
      // clang-format on
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TSeriesPath Path;
    PlaceSeries(P.X, P.Y, {C.X, C.Y}, P.View, TSeriesLines::Exact, Path);
    const TRuns Got = RunsOf(Path);
    ASSERT_EQ(Got.size(), C.Want.size());
    for (size_t K = 0; K < Got.size(); ++K) {
      ASSERT_EQ(Got[K].size(), C.Want[K].size()) << "run " << K;
      for (size_t j = 0; j < Got[K].size(); ++j) {
        EXPECT_NEAR(Got[K][j].X, C.Want[K][j].X, 1e-9);
        EXPECT_NEAR(Got[K][j].Y, C.Want[K][j].Y, 1e-9);
      }
    }
  }
  // At twice the density everything is twice as far from the corner.
  TSeriesPath Path;
  TSeriesView Dense = P.View;
  Dense.Scale = 2;
  const std::vector<double> X{-0.5, 0.5}, Y{0, 0};
  PlaceSeries(P.X, P.Y, {X, Y}, Dense, TSeriesLines::Exact, Path);
  EXPECT_EQ(Path.Points, (std::vector<TPointD>{{80, 580}, {800, 580}}));
}

TEST(SeriesPlacement, LogarithmicAxesBreakWhereTheyHaveNoPlace) {
  const TPlot P(true, 0, 1, 1);
  const std::vector<double> X{0, 0.25, 0.5, 0.75, 1}, Y{1, 10, 0, -10, 1000};
  TSeriesPath Path;
  PlaceSeries(P.X, P.Y, {X, Y}, P.View, TSeriesLines::Exact, Path);
  ASSERT_EQ(Path.RunCount(), 2u);
  EXPECT_EQ(Path.Run(0).size(), 2u);
  EXPECT_EQ(Path.Run(1).size(), 1u);  // the last point alone
  EXPECT_NEAR(Path.Run(0)[1].Y, 570 - 560.0 / 3, 1e-9);
  EXPECT_NEAR(Path.Run(1)[0].Y, 10, 1e-9);
}

// The data of the random plots: x ascending over a little more than the
// axis range (evenly spaced, or in steps whose length drifts and jumps, so
// that the columns hold changing numbers of points), or in any order; y
// smooth, noisy over more than the range, with holes, or as extended reals.
struct TData {
  std::vector<double> X, Y;
  std::vector<Extended> XE, YE;
  TValueFacts Facts;
};

TData MakeData(std::mt19937& R, size_t N, int Shape, bool LogY) {
  TData D;
  std::uniform_real_distribution<double> U(0, 1);
  for (size_t i = 0; i < N; ++i) {
    const double T = static_cast<double>(i) / static_cast<double>(N - 1);
    D.X.push_back(Shape == 3 ? U(R) * 1.2 - 0.1 : T * 1.2 - 0.1);
    double V = std::sin(2 * std::numbers::pi * 5 * T);  // -1 .. 1
    if (Shape >= 1 && Shape <= 3) V = U(R) * 2.8 - 1.4;
    if (Shape == 2 && U(R) < 0.02) V = U(R) < 0.5 ? kNaN : (U(R) < 0.5 ? kInf : -kInf);
    if (Shape == 2 && U(R) < 0.01) D.X.back() = U(R) < 0.5 ? kNaN : kInf;
    D.Y.push_back(LogY ? std::pow(1000.0, (V + 1) / 2) * (Shape == 2 && U(R) < 0.01 ? -1 : 1) : V);
  }
  if (Shape == 4) {
    double Sum = 0;
    for (size_t i = 0; i < N; ++i) {
      D.X[i] = Sum;
      Sum +=
          (1.05 + std::sin(static_cast<double>(i) * 0.003)) * (U(R) < 0.05 ? 20 : 1) * (0.5 + U(R));
    }
    for (double& X : D.X) X = X / D.X.back() * 1.2 - 0.1;
  }
  D.XE.assign(D.X.begin(), D.X.end());
  D.YE.assign(D.Y.begin(), D.Y.end());
  for (Extended& V : D.YE) V = std::nextafter(V, V + 1);  // not a double any more
  return D;
}

struct TPlotCase {
  const char* Name;
  bool LogY;
  Extended X0, X1;  // the x range in view
  double Scale;
};
const TPlotCase kPlots[] = {
    // clang-format off
    {"linear", false, 0, 1, 1},   {"log", true, 0, 1, 1},    {"zoomed", false, 0.3, 0.31, 1},
    {"reversed", false, 1, 0, 1}, {"dense", false, 0, 1, 2}, {"fractional", true, 0.2, 0.7, 1.5},
    // clang-format on
};

// On random plots: the fast placement is the extended one, the cut of
// ascending x changes nothing, every position lies inside the rectangle,
// and the fine reduction passes through the cells of every point's line.
TEST(SeriesPlacement, FastPathsGiveTheReferencePaths) {
  std::mt19937 R(3);
  for (const TPlotCase& C : kPlots)
    for (int Shape = 0; Shape < 5; ++Shape) {
      SCOPED_TRACE(std::string(C.Name) + " shape " + std::to_string(Shape));
      const TPlot P(C.LogY, C.X0, C.X1, C.Scale);
      // Noise enough to fill the columns of the grid many times; points in
      // any order cross the whole plot: fewer of them.
      TData D = MakeData(R, Shape == 1 ? 20000 : Shape == 3 ? 1500 : 8000, Shape, C.LogY);
      const TValueFacts XFacts = ScanValues(D.X), XEFacts = ScanValues(D.XE);
      EXPECT_EQ(XFacts.Ascending, Shape < 2 || Shape == 4);
      for (const bool Ext : {false, true}) {
        const TSeriesSource Cut =
            Ext ? TSeriesSource{D.XE, D.YE, &XEFacts} : TSeriesSource{D.X, D.Y, &XFacts};
        const TSeriesSource Whole{Cut.X, Cut.Y};
        TSeriesPath Exact, ExactWhole, Fine, FineWhole, FineRef, Pixels, PixelsWhole;
        PlaceSeries(P.X, P.Y, Cut, P.View, TSeriesLines::Exact, Exact);
        PlaceSeries(P.X, P.Y, Whole, P.View, TSeriesLines::Exact, ExactWhole, TPlacing::Extended);
        PlaceSeries(P.X, P.Y, Cut, P.View, TSeriesLines::Fine, Fine);
        PlaceSeries(P.X, P.Y, Whole, P.View, TSeriesLines::Fine, FineWhole);
        PlaceSeries(P.X, P.Y, Whole, P.View, TSeriesLines::Fine, FineRef, TPlacing::Extended);
        PlaceSeries(P.X, P.Y, Cut, P.View, TSeriesLines::PixelLines, Pixels);
        PlaceSeries(P.X, P.Y, Whole, P.View, TSeriesLines::PixelLines, PixelsWhole);
        EXPECT_EQ(Exact.Points, ExactWhole.Points);
        EXPECT_EQ(Exact.RunEnds, ExactWhole.RunEnds);
        EXPECT_EQ(Fine.Points, FineWhole.Points);
        EXPECT_EQ(Fine.RunEnds, FineWhole.RunEnds);
        EXPECT_EQ(Fine.Points, FineRef.Points);
        EXPECT_EQ(Fine.RunEnds, FineRef.RunEnds);
        EXPECT_EQ(Pixels.Points, PixelsWhole.Points);
        EXPECT_EQ(Pixels.RunEnds, PixelsWhole.RunEnds);
        const double Width = C.Scale / FineColumns(C.Scale);
        EXPECT_EQ(Cells(Fine, Width), Cells(Exact, Width));
        for (const TSeriesPath* Path : {&Exact, &Fine, &Pixels}) {
          // Rounded positions may lie half a pixel beyond the border.
          const double Slack = Path == &Pixels ? 0.5 : 0;
          for (const TPointD& Q : Path->Points) {
            ASSERT_GE(Q.X, 40 * C.Scale - Slack);
            ASSERT_LE(Q.X, 760 * C.Scale + Slack);
            ASSERT_GE(Q.Y, 10 * C.Scale - Slack);
            ASSERT_LE(Q.Y, 570 * C.Scale + Slack);
          }
        }
        // Noise: at most four points a column of the grid, and a few more at
        // the borders and where lines leave the rectangle.
        if (Shape == 1) {
          const double Columns = 720.0 * FineColumns(C.Scale);
          EXPECT_LE(static_cast<double>(Fine.Points.size()),
                    4 * Columns + 2 * Fine.RunCount() + 64);
        }
      }
    }
}

// A page's line: each run of the fine reduction reduced again for the page
// passes through the cells of every point's line, clipped, logarithmic,
// with holes and with x in any order.
TEST(SeriesPlacement, PageLinesPassThroughTheCellsOfEveryPoint) {
  std::mt19937 R(5);
  for (const TPlotCase& C : kPlots)
    for (int Shape = 0; Shape < 5; ++Shape) {
      SCOPED_TRACE(std::string(C.Name) + " shape " + std::to_string(Shape));
      // The page's grid is the fine reduction's: four columns a unit.
      ASSERT_EQ(FineColumns(C.Scale) / C.Scale, 4);
      const TPlot P(C.LogY, C.X0, C.X1, C.Scale);
      const TData D = MakeData(R, Shape == 1 ? 20000 : Shape == 3 ? 1500 : 8000, Shape, C.LogY);
      const TSeriesSource S{D.X, D.Y};
      TSeriesPath Exact, Fine, Page;
      PlaceSeries(P.X, P.Y, S, P.View, TSeriesLines::Exact, Exact);
      PlaceSeries(P.X, P.Y, S, P.View, TSeriesLines::Fine, Fine);
      std::vector<TPointF> Run;
      std::vector<TPointD> Units;
      for (size_t K = 0; K < Fine.RunCount(); ++K) {
        Run.clear();
        for (const TPointD& Q : Fine.Run(K)) Run.push_back({Q.X, Q.Y});
        ASSERT_TRUE(ReducePageLine(Run, Units));
        for (const TPointD& Q : Units) Page.Points.push_back({Q.X / PageUnits, Q.Y / PageUnits});
        Page.RunEnds.push_back(Page.Points.size());
      }
      EXPECT_EQ(Cells(Page, 0.25), Cells(Exact, 0.25));
      EXPECT_LE(Page.Points.size(), Fine.Points.size() + Fine.RunCount());
    }
}

}  // namespace
}  // namespace korvane
