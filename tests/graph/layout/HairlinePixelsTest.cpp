#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "graph/layout/HairlinePixels.h"

namespace korvane {
namespace {

// A 16 x 16 white picture with black lines: the coverage of each pixel,
// 0 .. 255, is 255 less its red channel.
struct TPicture {
  std::vector<uint32_t> Pixels = std::vector<uint32_t>(16 * 16, 0xffffffffu);
  int Coverage(int X, int Y) const {
    return 255 - static_cast<int>((Pixels[Y * 16 + X] >> 16) & 0xff);
  }
  THairlinePixels Line(TPixelBounds Clip = {0, 0, 15, 15}) {
    return THairlinePixels(Pixels.data(), 16, Clip, 0xff000000u);
  }
};

// The coverage Qt's raster engine gives a cosmetic antialiased line one
// pixel wide (read off its pictures): positions taken to 64ths of a pixel,
// two pixels a step along the longer axis shared by the fraction, the rows
// at the ends by the part they span, a line as steep as it is wide walked
// along x.
TEST(HairlinePixels, CoverageIsQtsForACosmeticLine) {
  struct TPixel {
    int X, Y, Coverage;
  };
  struct TCase {
    const char* Name;
    TPointD A, B;
    std::vector<TPixel> Expected;
  };
  // clang-format off
  const TCase Cases[] = {
      {"vertical through the middles", {3.5, 2.5}, {3.5, 10.5},
       {{3, 1, 0}, {3, 2, 127}, {3, 3, 255}, {3, 9, 255}, {3, 10, 127}, {3, 11, 0}, {4, 5, 0}}},
      {"vertical off the middles", {3.7, 2.5}, {3.7, 10.5}, {{3, 5, 207}, {4, 5, 48}, {2, 5, 0}}},
      {"ends within rows", {3.5, 2.2}, {3.5, 10.3}, {{3, 2, 207}, {3, 5, 255}, {3, 10, 75}}},
      {"upward", {3.5, 10.3}, {3.5, 2.2}, {{3, 2, 207}, {3, 10, 75}}},
      {"steep", {3.5, 2.5}, {5.5, 10.5}, {{3, 3, 191}, {4, 3, 64}, {4, 6, 255}, {5, 10, 127}}},
      {"flat", {2.5, 3.5}, {10.5, 5.5},
       {{2, 3, 127}, {3, 3, 191}, {3, 4, 64}, {6, 4, 255}, {6, 5, 0}, {10, 5, 127}}},
      {"as steep as wide", {3.2, 3.7}, {8.2, 8.7}, {{3, 3, 103}, {3, 4, 104}, {4, 4, 127}}},
      {"up and right", {3.2, 8.7}, {8.2, 3.7}, {{3, 8, 182}, {3, 7, 25}, {4, 7, 224}, {4, 6, 31}}},
      {"no length", {5.5, 5.5}, {5.5, 5.5}, {{5, 5, 0}, {5, 6, 0}}},
  };
  // clang-format on
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TPicture P;
    P.Line().Segment(C.A, C.B);
    for (const TPixel& E : C.Expected)
      EXPECT_EQ(P.Coverage(E.X, E.Y), E.Coverage) << E.X << ", " << E.Y;
  }
}

// Only the pixels within the clip are written, and a steep segment leaves
// out the rows it is asked to; coverage blends each segment on its own.
TEST(HairlinePixels, ClipSkippedRowsAndBlending) {
  TPicture P;
  P.Line({0, 4, 3, 15}).Segment({3.7, 2.5}, {3.7, 10.5}, {6, 7});
  EXPECT_EQ(P.Coverage(3, 3), 0);
  EXPECT_EQ(P.Coverage(3, 4), 207);
  EXPECT_EQ(P.Coverage(4, 4), 0);
  EXPECT_EQ(P.Coverage(3, 6), 0);
  EXPECT_EQ(P.Coverage(3, 7), 0);
  EXPECT_EQ(P.Coverage(3, 8), 207);
  // Two halves at a join: 127 and then 127 of what is left.
  TPicture Q;
  THairlinePixels L = Q.Line();
  L.Segment({3.5, 2.5}, {3.5, 6.5});
  L.Segment({3.5, 6.5}, {3.5, 10.5});
  EXPECT_EQ(Q.Coverage(3, 6), 191);
  // Far away or not a number: nothing, and no fault.
  TPicture R;
  R.Line().Segment({1e300, -1e300}, {-1e300, 1e300});
  R.Line().Segment({std::numeric_limits<double>::quiet_NaN(), 3}, {5, 9});
  R.Line().Segment({-1e9, 3.5}, {1e9, 3.5});
  for (int Y = 0; Y < 16; ++Y) EXPECT_EQ(R.Coverage(8, Y) > 0, Y == 3);
}

}  // namespace
}  // namespace korvane
