#include <gtest/gtest.h>

#include <vector>

#include "graph/layout/SeriesSaturation.h"

namespace korvane {
namespace {

// A line going up and down Passes times at X between heights Top and
// Bottom.
std::vector<TPointD> Zigzag(double X, double Top, double Bottom, int Passes) {
  std::vector<TPointD> Points;
  for (int K = 0; K <= Passes; ++K) Points.push_back({X, K % 2 == 0 ? Top : Bottom});
  return Points;
}

constexpr TPixelBounds kBounds{0, 0, 99, 99};

// Rows every pass spans whole saturate a column where the passes leave
// little enough of the ground: one pass through the pixels' middles covers
// them wholly, passes off the middle must overlap more often.
TEST(SeriesSaturation, ColumnsSaturateWhereEnoughPassesOverlap) {
  struct TCase {
    double X;
    int Passes;
    int32_t Top, Bottom;  // the core of column 10; Top > Bottom for none
  } const Cases[] = {
      {10.5, 1, 6, 39},  // through the middles
      {10.3, 2, 0, -1},  // 0.2 left twice: 1/25
      {10.3, 5, 6, 39},  // 0.2 left five times: 1/3125
      {10.02, 4, 0, -1},  // near the edge: half left each time
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.X);
    TSaturatedColumns Columns;
    Columns.Find(Zigzag(C.X, 5.3, 40.6, C.Passes), kBounds);
    const TSaturatedColumns::TRows Core = Columns.Core(10);
    EXPECT_EQ(Columns.Any(), C.Top <= C.Bottom);
    if (C.Top <= C.Bottom) {
      EXPECT_EQ(Core.Top, C.Top);
      EXPECT_EQ(Core.Bottom, C.Bottom);
    } else {
      EXPECT_TRUE(Core.Empty());
    }
    EXPECT_TRUE(Columns.Core(12).Empty());
  }
}

// The cores stay within the bounds.
TEST(SeriesSaturation, CoresStayWithinTheBounds) {
  TSaturatedColumns Columns;
  Columns.Find(Zigzag(10.5, 5.3, 40.6, 4), {0, 20, 99, 30});
  EXPECT_EQ(Columns.Core(10).Top, 20);
  EXPECT_EQ(Columns.Core(10).Bottom, 30);
  Columns.Find(Zigzag(10.5, 5.3, 40.6, 4), {11, 0, 99, 99});
  EXPECT_FALSE(Columns.Any());
}

// A steep segment may be left out in the rows where every pixel it touches
// lies in a core: the common core of its columns; a segment reaching a
// column without a core, a shallow one or a wide one has no such rows.
TEST(SeriesSaturation, SegmentsAreCoveredWhereEveryPixelTheyTouchIsInACore) {
  TSaturatedColumns Columns;
  std::vector<TPointD> Points;
  for (const double X : {9.5, 10.5, 11.5})
    for (const TPointD& P : Zigzag(X, 5.3, 40.6, 4)) Points.push_back(P);
  for (const TPointD& P : Zigzag(12.5, 20.3, 40.6, 4)) Points.push_back(P);
  Columns.Find(Points, kBounds);
  ASSERT_EQ(Columns.Core(10).Top, 6);
  ASSERT_EQ(Columns.Core(10).Bottom, 39);
  struct TCase {
    TPointD A, B;
    int32_t Top, Bottom;  // Top > Bottom: none
  } const Cases[] = {
      {{10.5, 45}, {10.7, 2}, 6, 39},  // columns 10 and 11
      {{10.2, 7}, {10.8, 38.5}, 6, 39},  // columns 9 .. 11
      {{11.5, 10}, {11.6, 50}, 21, 39},  // column 12's core is shorter
      {{10.5, 10}, {13.5, 30}, 0, -1},  // shallow
      {{10.5, 10}, {12.6, 50}, 0, -1},  // wider than two columns
      {{14.5, 10}, {14.5, 30}, 0, -1},  // no core
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.A.X);
    const TSaturatedColumns::TRows R = Columns.Covered(C.A, C.B);
    if (C.Top > C.Bottom) {
      EXPECT_TRUE(R.Empty());
    } else {
      EXPECT_EQ(R.Top, C.Top);
      EXPECT_EQ(R.Bottom, C.Bottom);
    }
  }
}

}  // namespace
}  // namespace korvane
