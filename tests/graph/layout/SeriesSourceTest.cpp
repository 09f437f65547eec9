#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "graph/layout/SeriesSource.h"

namespace korvane {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Equal facts, zeros told apart by their signs.
void ExpectSameFacts(const TValueFacts& A, const TValueFacts& B) {
  EXPECT_EQ(A.Count, B.Count);
  EXPECT_EQ(A.Ascending, B.Ascending);
  const auto Same = [](Extended P, Extended Q) {
    return (std::isnan(P) && std::isnan(Q)) || (P == Q && std::signbit(P) == std::signbit(Q));
  };
  EXPECT_PRED2(Same, A.Min, B.Min);
  EXPECT_PRED2(Same, A.Max, B.Max);
  EXPECT_PRED2(Same, A.MinPositive, B.MinPositive);
  EXPECT_PRED2(Same, A.MaxPositive, B.MaxPositive);
  EXPECT_PRED2(Same, A.MinNegative, B.MinNegative);
  EXPECT_PRED2(Same, A.MaxNegative, B.MaxNegative);
  EXPECT_PRED2(Same, A.Last, B.Last);
}

// The facts of doubles (scanned two at a time, or copied in pieces) are
// those of the same values as extended reals, scanned one at a time: on
// random values of every kind, zeros of both signs, values of one sign
// and runs that ascend,
// at every length up to 40 and cut into pieces anywhere.
TEST(SeriesSource, DoubleFactsAreThoseOfTheOneAtATimeScan) {
  std::mt19937 Random(7);
  const double Kinds[] = {kNaN, kInf, -kInf, 0.0, -0.0, 1.5, -2.25, 1e-310, -1e300};
  for (int Trial = 0; Trial < 3000; ++Trial) {
    const size_t N = Random() % 41;
    const bool Ascending = Random() % 2 == 0;
    // Sometimes of one sign, so that a zero of either sign is the lowest
    // (or the highest) value.
    const unsigned Sign = Random() % 4;
    std::vector<double> V(N);
    double Up = -5;
    for (double& X : V) {
      const unsigned K = Random() % 16;
      if (Ascending) Up += (Random() % 3) * 0.5;
      X = K < std::size(Kinds) && Random() % 4 == 0 ? Kinds[K]
          : Ascending                               ? Up
                      : std::ldexp(double(Random() % 200) - 100, int(Random() % 9) - 4);
    }
    for (double& X : V)
      if ((Sign == 1 && X < 0) || (Sign == 2 && X > 0)) X = -X;
    SCOPED_TRACE(::testing::Message() << "trial " << Trial << ", " << N << " values");
    const std::vector<Extended> E(V.begin(), V.end());
    const TValueFacts Want = ScanValues(E);
    ExpectSameFacts(ScanValues(V), Want);
    // Copied in pieces, and the facts of the first part extended.
    const size_t Cut = N == 0 ? 0 : Random() % (N + 1);
    std::vector<double> Copy(N, 7);
    TValueFacts F;
    CopyExtending(F, std::span(V).first(Cut), Copy.data());
    CopyExtending(F, std::span(V).subspan(Cut), Copy.data() + Cut);
    ExpectSameFacts(F, Want);
    for (size_t i = 0; i < N; ++i)
      ASSERT_TRUE(std::memcmp(&Copy[i], &V[i], sizeof(double)) == 0) << "value " << i;
    TValueFacts G = ScanValues(std::vector<double>(V.begin(), V.begin() + Cut));
    ExtendFacts(G, V);
    ExpectSameFacts(G, Want);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace korvane
