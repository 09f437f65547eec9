/*
 * Turns runs of points into page lines with ReducePageLine and checks that each line passes
 * through the same cells as its run. The rows of kRuns make their runs point by point, drawing on
 * one random source, and every row is tried forward and reversed. PathOf and PageOf bring run and
 * result to the same units for Cells to compare. Rows with a bound also limit the number of points
 * and ask for enough whole ones.
 */
#include "graph/layout/PageLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "SeriesCells.h"

namespace korvane {
namespace {

// The run, and its page line in output units, as one-run paths.
TSeriesPath PathOf(const std::vector<TPointF>& Run) {
  TSeriesPath P;
  for (const TPointF& Q : Run)
    P.Points.push_back({static_cast<double>(Q.X), static_cast<double>(Q.Y)});
  P.RunEnds.push_back(P.Points.size());
  return P;
}
TSeriesPath PageOf(const std::vector<TPointD>& Units) {
  TSeriesPath P;
  // Page points are in page units; without the division the two paths would differ in scale and
  // their cells could not match.
  for (const TPointD& Q : Units) P.Points.push_back({Q.X / PageUnits, Q.Y / PageUnits});
  P.RunEnds.push_back(P.Points.size());
  return P;
}

struct TRunCase {
  const char* Name;
  size_t Count;
  // Point J of Count, with a source of uniform numbers in [0, 1).
  std::function<TPointF(size_t J, std::function<double()>& U)> Point;
  // Points of the page line a column at most (0: no bound).
  double PerColumn;
};

const TRunCase kRuns[] = {
    {"noise", 20000,
     [](size_t J, auto& U) {
       // The 0.37 keeps x off the borders of the columns, which lie where J + 0.37 would be a
       // multiple of 100.
       return TPointF{(J + 0.37L) / 400, static_cast<Extended>(U() * 100)};
     },
     2.2},
    {"noise in a band that wanders", 20000,
     [](size_t J, auto& U) {
       return TPointF{(J + 0.37L) / 400,
                      static_cast<Extended>(std::sin(J / 900.0) * 30 + U() * 8 + 50)};
     },
     2.5},
    {"smooth and steep", 4000,
     [](size_t J, auto&) {
       return TPointF{(J + 0.37L) / 80, static_cast<Extended>(std::sin(J / 300.0) * 60 + 60)};
     },
     0},
    {"steps", 8000,
     [](size_t J, auto& U) {
       return TPointF{(J + 0.37L) / 160,
                      static_cast<Extended>(std::floor(J / 700.0) * 7 + U() * 0.1)};
     },
     0},
    {"x back and forth over a few columns", 3000,
     [](size_t J, auto& U) {
       const double T = std::fmod(J * 0.013, 2.0);
       return TPointF{static_cast<Extended>((T < 1 ? T : 2 - T) * 1.1 + 3),
                      static_cast<Extended>(U() * 20)};
     },
     0},
    {"x on the borders of columns", 4000,
     [](size_t J, auto& U) {
       // J / 8 divides whole numbers, so eight points share each x: 0.125, 0.25, 0.375 and so on,
       // every second one a border.
       return TPointF{static_cast<Extended>(J / 8) / 8 + 0.125L, static_cast<Extended>(U() * 30)};
     },
     0},
    {"vertical runs", 3000,
     [](size_t J, auto& U) {
       return TPointF{static_cast<Extended>(J / 50) * 0.3L, static_cast<Extended>(U() * 40)};
     },
     0},
    {"a flat line", 500,
     [](size_t J, auto&) {
       return TPointF{(J + 0.37L) / 20, 7.3L};
     },
     2},
    {"two points", 2,
     [](size_t J, auto&) {
       return TPointF{J * 0.1L, J * 3.0L + 0.2L};
     },
     0},
    {"one column", 3,
     [](size_t J, auto&) {
       return TPointF{0.01L * J, J % 2 * 5.0L};
     },
     0},
};

// A line on a page passes through the cells of the run it was made of, and
// a page line of noise holds about two points a column, four in five of
// them at whole page units.
TEST(PageLines, PassThroughTheCellsOfTheRun) {
  std::mt19937 R(11);
  std::uniform_real_distribution<double> D(0, 1);
  std::function<double()> U = [&] { return D(R); };
  for (const TRunCase& C : kRuns)
    for (const bool Reversed : {false, true}) {
      SCOPED_TRACE(std::string(C.Name) + (Reversed ? ", reversed" : ""));
      std::vector<TPointF> Run;
      // The reversed pass draws fresh numbers, so a row that uses U gets another run of its kind,
      // not the first one turned round.
      for (size_t J = 0; J < C.Count; ++J) Run.push_back(C.Point(J, U));
      if (Reversed) std::reverse(Run.begin(), Run.end());
      std::vector<TPointD> Page;
      ASSERT_TRUE(ReducePageLine(Run, Page));
      ASSERT_GE(Page.size(), 2u);
      EXPECT_EQ(Cells(PageOf(Page), 0.25), Cells(PathOf(Run), 0.25));
      if (C.PerColumn > 0) {
        const double Columns = static_cast<double>(Run.back().X - Run.front().X) * 4;
        // A reversed run makes Columns negative, hence the abs. Noise spans 19999 / 400 units,
        // about 200 columns, so its 20000 points must shrink to 443 or fewer.
        EXPECT_LE(static_cast<double>(Page.size()), C.PerColumn * std::abs(Columns) + 4);
        size_t Whole = 0;
        for (const TPointD& Q : Page) Whole += Q.X == std::floor(Q.X) && Q.Y == std::floor(Q.Y);
        EXPECT_GE(Whole * 5, Page.size() * 4);
      }
    }
}

TEST(PageLines, RunsBeyondTheGridAreLeftAsTheyAre) {
  // Page starts with a point in it to show that a refused run leaves it empty, not with its old
  // contents.
  std::vector<TPointD> Page{{1, 2}};
  EXPECT_FALSE(ReducePageLine(std::vector<TPointF>{{0, 0}, {1e12L, 3}}, Page));
  EXPECT_TRUE(Page.empty());
  EXPECT_TRUE(ReducePageLine(std::vector<TPointF>{}, Page));
  EXPECT_TRUE(Page.empty());
}

}  // namespace
}  // namespace korvane
