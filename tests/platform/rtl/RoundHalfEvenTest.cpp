/*
 * Checks that RoundHalfEven and RoundHalfEvenClamped give the same answers whatever rounding mode
 * the floating-point unit is in. One test walks a table of hand-picked edge cases, the other
 * compares 400000 generated values with std::nearbyint. Both switch modes through a scoped guard,
 * and the expected values are computed before the first switch.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "rtl/ExtendedBits.h"
#include "rtl/RoundHalfEven.h"

using namespace korvane;

namespace {

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
constexpr int kModes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};

// The rounding mode for the life of the object.
class TRoundingMode {
 public:
  explicit TRoundingMode(int Mode) : FSaved(std::fegetround()) { std::fesetround(Mode); }
  ~TRoundingMode() { std::fesetround(FSaved); }

 private:
  int FSaved;
};

// Compares the encodings because == treats 0 and -0 as equal and a NaN as unequal to itself.
bool SameBits(Extended A, Extended B) {
  const TExtendedBits a = SplitExtended(A);
  const TExtendedBits b = SplitExtended(B);
  return a.Mant == b.Mant && a.SignExp == b.SignExp;
}

// Finite values whose fraction matters: random mantissas with exponents
// from below one half to 2^64, and exact halves.
std::vector<Extended> Samples() {
  std::mt19937_64 random(17);
  std::vector<Extended> v;
  for (int i = 0; i < 200000; ++i) {
    // The forced top bit makes the mantissa normalized, and the unbiased exponent runs from -3 to
    // 64.
    const uint64_t mant = random() | (uint64_t{1} << 63);
    const auto exp = static_cast<uint16_t>(16383 - 3 + static_cast<int>(random() % 68));
    v.push_back(JoinExtended(mant, static_cast<uint16_t>(exp | ((random() & 1) << 15))));
    const auto whole = static_cast<int64_t>(random() >> (random() % 64));
    // Gives an exact tie: whole = 13 is odd, so -0.5 + 3 = 2.5, and whole = 14 gives 0.5 + 3 =
    // 3.5.
    v.push_back((whole % 2 == 0 ? 0.5L : -0.5L) + static_cast<Extended>(whole >> 2));
  }
  return v;
}

}  // namespace

TEST(RoundHalfEven, TableInEveryRoundingMode) {
  const struct {
    Extended V;
    Extended Rounded;
    int64_t Clamped;  // within +-1000
  } cases[] = {
      // clang-format off
      {2.5L, 2, 2},       {3.5L, 4, 4},         {-2.5L, -2, -2},  {-3.5L, -4, -4},
      {0.5L, 0, 0},       {1.5L, 2, 2},         {0.49999L, 0, 0}, {0.50001L, 1, 1},
      {-0.7L, -1, -1},    {2.4999999L, 2, 2},   {1e-4940L, 0, 0}, {999.5L, 1000, 1000},
      {1000.5L, 1000, 1000}, {-5000, -5000, -1000}, {0x1p62L + 0.5L, 0x1p62L, 1000},
      {0x1p63L - 0.5L, 0x1p63L, 1000}, {0x1p70L, 0x1p70L, 1000}, {kInf, kInf, 1000},
      // clang-format on
      {-kInf, -kInf, -1000},
  };
  for (int mode : kModes) {
    const TRoundingMode m(mode);
    for (const auto& c : cases) {
      EXPECT_EQ(RoundHalfEven(c.V), c.Rounded) << mode << " " << static_cast<double>(c.V);
      EXPECT_EQ(RoundHalfEvenClamped(c.V, 1000), c.Clamped)
          << mode << " " << static_cast<double>(c.V);
    }
    // The table cannot see the sign of a zero result, so it is checked here.
    EXPECT_TRUE(std::signbit(RoundHalfEven(-0.25L)));
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::numeric_limits<Extended>::quiet_NaN())));
    EXPECT_EQ(RoundHalfEvenClamped(std::numeric_limits<Extended>::quiet_NaN(), 1000), 0);
  }
}

TEST(RoundHalfEven, MatchesTheNearestModeInstructionInEveryMode) {
  const std::vector<Extended> samples = Samples();
  std::vector<Extended> expected;
  for (Extended v : samples) expected.push_back(std::nearbyint(v));  // the default mode
  for (int mode : kModes) {
    const TRoundingMode m(mode);
    size_t wrong = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
      if (!SameBits(RoundHalfEven(samples[i]), expected[i])) ++wrong;
      // Samples can exceed the int64_t range, where the cast would be undefined, so the expected
      // value is clamped first. The bound 2^62 is exact in both types.
      const Extended clamped = std::fmax(std::fmin(expected[i], 0x1p62L), -0x1p62L);
      if (RoundHalfEvenClamped(samples[i], int64_t{1} << 62) != static_cast<int64_t>(clamped))
        ++wrong;
    }
    EXPECT_EQ(wrong, 0u) << "mode " << mode;
  }
}
