// Complex records, constants and arithmetic: the rules for angles, roots,
// half turns, in-place forms and sequence folds.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestHelpers.h"
#include "complex/math/Complex.h"

using namespace korvane;
using namespace korvane_test;

TEST(Complex, Constants) {
  EXPECT_TRUE(Same(CZero, TComplexRec{0, 0}));
  EXPECT_TRUE(Same(Re1, TComplexRec{1, 0}));
  EXPECT_TRUE(Same(Im1, TComplexRec{0, 1}));
  EXPECT_TRUE(Same(PolarZero, TPolComplRec{0, 0}));
  EXPECT_TRUE(Same(Re1polar, TPolComplRec{1, 0}));
  EXPECT_TRUE(Same(Im1polar, TPolComplRec{1, kPiHalf}));
  // pi/2 is pi rounded to extended precision and halved.
  EXPECT_EQ(Im1polar.Arg * 2, 3.14159265358979323846264338327950288L);
}

TEST(Complex, ArgOnTheAxesAndDiagonals) {
  struct Case {
    Extended re, im, want;
  };
  const Case cases[] = {
      {0, 0, 0},
      {-0.0L, -0.0L, 0},
      {5, 0, 0},
      {-1, 0, kPi},
      {-1, -0.0L, kPi},  // a negative zero counts as >= 0
      {0, 1, kPiHalf},
      {0, -1, -kPiHalf},
      {-0.0L, 1, kPiHalf},
      {1, 1, kPi / 4},
      {1, -1, -kPi / 4},
      {-1, 1, 3 * kPi / 4},
      {-1, -1, -3 * kPi / 4},
      {-1E30L, 1E-30L, kPi},
      {-1E30L, -1E-30L, -kPi},
      {1E-30L, 1E30L, kPiHalf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.re << ", " << c.im);
    const Extended a = CArg({c.re, c.im});
    EXPECT_TRUE(NearReal(a, c.want, 1)) << a;
    EXPECT_GE(a, -kPi);  // -pi + 1E-60 rounds to -pi
    EXPECT_LE(a, kPi);
  }
  // The exactly representable cases come out exactly.
  EXPECT_EQ(CArg({-1, 0}), kPi);
  EXPECT_EQ(CArg({-1, -0.0L}), kPi);
  EXPECT_EQ(CArg({0, -1}), -kPiHalf);
  EXPECT_TRUE(Same(CArg({0, 0}), 0.0L));
}

TEST(Complex, SqrtTable) {
  struct Case {
    TComplexRec a, want;
  };
  // clang-format off
  const Case cases[] = {
      {{4, 0}, {2, 0}},
      {{-4, 0}, {0, 2}},
      {{-4, -0.0L}, {0, 2}},  // only a strictly negative Im gives a negative root
      {{3, 4}, {2, 1}},
      {{3, -4}, {2, -1}},
      {{-3, -4}, {1, -2}},
      {{-3, 4}, {1, 2}},
      {{0, 0}, {0, 0}},
      {{0, 2}, {1, 1}},
      {{1, 0}, {1, 0}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a);
    EXPECT_TRUE(Same(CSqrt(c.a), c.want)) << CSqrt(c.a);
  }
}

TEST(Complex, SqrtKeepsTheSmallPartNearTheRealAxis) {
  // r - |Re| cancels completely here; the small part must still be right.
  struct Case {
    TComplexRec a, want;
  };
  const Case cases[] = {
      {{1, 1E-15L}, {1, 5E-16L}},    {{1, -1E-15L}, {1, -5E-16L}},  {{-1, 1E-15L}, {5E-16L, 1}},
      {{-1, -1E-15L}, {5E-16L, -1}}, {{1E20L, 1}, {1E10L, 5E-11L}}, {{4, 1E-10L}, {2, 2.5E-11L}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a);
    const TComplexRec r = CSqrt(c.a);
    // Each part to within rounding, not only normwise.
    EXPECT_NEAR(r.Re / c.want.Re, 1, 4 * kEps) << r;
    EXPECT_NEAR(r.Im / c.want.Im, 1, 4 * kEps) << r;
  }
}

TEST(Complex, CartesianArithmetic) {
  const TComplexRec a{1, 2}, b{3, 4};
  EXPECT_TRUE(Same(SetComplex(1.5L, -0.0L), TComplexRec{1.5L, -0.0L}));
  EXPECT_EQ(CSqrNorm(b), 25);
  EXPECT_EQ(CNorm(b), 5);
  EXPECT_EQ(ScalMult(a, b), 11);
  EXPECT_TRUE(Same(CScal(a, 3), TComplexRec{3, 6}));
  EXPECT_TRUE(Same(CConj(a), TComplexRec{1, -2}));
  EXPECT_TRUE(Same(CSqr(a), TComplexRec{-3, 4}));
  EXPECT_TRUE(Same(CInv({0, 2}), TComplexRec{0, -0.5L}));
  EXPECT_TRUE(Near(CInv(b), {3.0L / 25, -4.0L / 25}, 1));
  EXPECT_TRUE(Same(CDiff(a, b), TComplexRec{-2, -2}));
  EXPECT_TRUE(Same(CDiff(5, a), TComplexRec{4, -2}));
  EXPECT_TRUE(Same(CSum(a, b), TComplexRec{4, 6}));
  EXPECT_TRUE(Same(CSum(a, 5), TComplexRec{6, 2}));
  EXPECT_TRUE(Same(CProd(a, b), TComplexRec{-5, 10}));
  EXPECT_TRUE(Same(CDiv({-5, 10}, b), a));
}

TEST(Complex, ScalMultOfNearlyOrthogonalVectors) {
  // The two products differ by 2^-120; rounded separately they would be
  // equal and the sum 0.
  const TComplexRec a{1 + 0x1p-60L, 1}, b{1 - 0x1p-60L, -1};
  EXPECT_EQ(ScalMult(a, b), -0x1p-120L);
  EXPECT_EQ(ScalMult(b, a), -0x1p-120L);
  // Opposite directions with equal products cancel to exactly 0.
  EXPECT_EQ(ScalMult({3, 4}, {4, -3}), 0);
}

TEST(Complex, InPlaceFormsUpdateAndReturnTheNewValue) {
  TComplexRec a{1, 2};
  const TComplexRec b{3, 4};
  const TComplexRec r = CMult(a, b);
  EXPECT_TRUE(Same(a, TComplexRec{-5, 10}));
  EXPECT_TRUE(Same(r, a));
  EXPECT_TRUE(Same(r, CProd(TComplexRec{1, 2}, b)));

  // The old value of A is used throughout, also when B is A itself.
  TComplexRec s{1, 2};
  EXPECT_TRUE(Same(CMult(s, s), TComplexRec{-3, 4}));
  EXPECT_TRUE(Same(s, TComplexRec{-3, 4}));
  TComplexRec t{1, 2};
  EXPECT_TRUE(Same(CInc(t, t), TComplexRec{2, 4}));
  EXPECT_TRUE(Same(t, TComplexRec{2, 4}));
  EXPECT_TRUE(Same(CScale(t, -0.5L), TComplexRec{-1, -2}));
  EXPECT_TRUE(Same(t, TComplexRec{-1, -2}));

  TPolComplRec p{2, 3};
  EXPECT_TRUE(Same(PolarMult(p, p), TPolComplRec{4, 6}));
  EXPECT_TRUE(Same(p, TPolComplRec{4, 6}));
}

TEST(Complex, PolarHalfTurnsAndUnreducedAngles) {
  struct Case {
    TPolComplRec got, want;
  };
  const Case cases[] = {
      {SetPolar(-2, 0), {2, kPi}},
      {SetPolar(-2, -1), {2, -1 - kPi}},
      {SetPolar(2, 7), {2, 7}},
      {SetPolar(-0.0L, 1), {0, 1}},
      {PolarScal({2, 0}, -1), {2, -kPi}},
      {PolarScal({2, -1}, -1), {2, kPi - 1}},
      {PolarScal({2, 1}, 3), {6, 1}},
      {PolarScal({2, 1}, -0.5L), {1, 1 - kPi}},
      {PolarProd(TPolComplRec{2, 3}, TPolComplRec{0.5L, 3}), {1, 6}},
      {PolarDiv({6, 5}, {2, 7}), {3, -2}},
      {PolarConj({2, 7}), {2, -7}},
      {PolarSquare({3, 2}), {9, 4}},
      {PolarInv({4, 1}), {0.25L, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.want);
    EXPECT_TRUE(Same(c.got, c.want)) << c.got;
  }
  // A half turn turns the same complex number.
  const TComplexRec z = CPolarToDec(SetPolar(-2, 0.5L));
  EXPECT_TRUE(Near(z, {-2 * std::cos(0.5L), -2 * std::sin(0.5L)}));
}

TEST(Complex, PolarScalMultIsTheScalarProduct) {
  const TComplexRec vectors[] = {{1, 2}, {3, -4}, {-0.5L, 7}, {-2, -1E-3L}, {1E10L, 1}};
  for (const TComplexRec& a : vectors) {
    for (const TComplexRec& b : vectors) {
      SCOPED_TRACE(testing::Message() << a << " . " << b);
      const Extended want = ScalMult(a, b);
      const Extended got = PolarScalMult(ComplToPolar(a), ComplToPolar(b));
      EXPECT_LE(std::fabs(got - want), 8 * kEps * CNorm(a) * CNorm(b));
    }
  }
  // 2^64 - (-1) is not representable: the product must still be that of the
  // two vectors (cos(2^64 + 1), not cos(2^64)).
  const TPolComplRec a{2, 0x1p64L}, b{3, -1};
  const Extended want = ScalMult(CPolarToDec(a), CPolarToDec(b));
  EXPECT_LE(std::fabs(PolarScalMult(a, b) - want), 8 * 6 * kEps);
  EXPECT_GT(std::fabs(6 * std::cos(0x1p64L) - want), 0.1L);  // the two really differ
}

TEST(Complex, SequenceFolds) {
  const TComplexRec one[] = {{1.5L, -0.0L}};
  EXPECT_TRUE(Same(CSum(one), one[0]));
  EXPECT_TRUE(Same(CProd(one), one[0]));
  const TPolComplRec onePolar[] = {{-2, 9}};  // not even normalised
  EXPECT_TRUE(Same(PolarProd(onePolar), onePolar[0]));

  EXPECT_TRUE(Same(CSum(std::span<const TComplexRec>()), CZero));
  EXPECT_TRUE(Same(CProd(std::span<const TComplexRec>()), Re1));
  EXPECT_TRUE(Same(PolarProd(std::span<const TPolComplRec>()), Re1polar));

  const std::vector<TComplexRec> three = {{1, 2}, {3, 4}, {-1, 0.5L}};
  EXPECT_TRUE(Same(CSum(three), TComplexRec{3, 6.5L}));
  EXPECT_TRUE(Same(CProd(three), CProd(CProd(three[0], three[1]), three[2])));
  const std::vector<TPolComplRec> polar = {{2, 3}, {3, 3}, {0.5L, 3}};
  EXPECT_TRUE(Same(PolarProd(polar), TPolComplRec{3, 9}));  // angles are not reduced
}

TEST(Complex, SequenceSumsKeepWhatCancellationLeaves) {
  // (1E30 + 1) rounds to 1E30, and the last element cancels that: the 1
  // must survive.
  const std::vector<TComplexRec> sums = {{1E30L, -2}, {1, 1E25L}, {-1E30L, 3}, {0, -1E25L}};
  EXPECT_TRUE(Same(CSum(sums), TComplexRec{1, 1}));
  const std::vector<TPolComplRec> turns = {{1, 1E30L}, {2, 0.5L}, {4, -1E30L}};
  EXPECT_TRUE(Same(PolarProd(turns), TPolComplRec{8, 0.5L}));
}

TEST(Complex, ComplToPolarSNWritesTheSquaredNormFirst) {
  Extended sn = 0;
  const TPolComplRec p = ComplToPolarSN({3, 4}, sn);
  EXPECT_EQ(sn, 25);
  EXPECT_EQ(p.Norm, 5);
  EXPECT_TRUE(NearReal(p.Arg, std::atan(4.0L / 3), 1));
  EXPECT_TRUE(Same(ComplToPolar({3, 4}), p));

  // With the variable being A.Re, the angle is taken from the A that holds
  // the squared norm already.
  TComplexRec a{3, 4};
  const TPolComplRec q = ComplToPolarSN(a, a.Re);
  EXPECT_EQ(a.Re, 25);
  EXPECT_EQ(q.Norm, 5);
  EXPECT_EQ(q.Arg, CArg({25, 4}));
}

TEST(Complex, PolarToCartesian) {
  const TComplexRec i = CPolarToDec(Im1polar);
  EXPECT_EQ(i.Im, 1);
  EXPECT_LT(std::fabs(i.Re), 1E-19L);
  EXPECT_TRUE(Same(CPolarToDec({2, 0}), TComplexRec{2, 0}));
  EXPECT_TRUE(Near(CPolarToDec(ComplToPolar({-3, 4})), {-3, 4}));
  EXPECT_TRUE(Near(CPolarToDec(ComplToPolar({-3, -1E-20L})), {-3, -1E-20L}));
}
