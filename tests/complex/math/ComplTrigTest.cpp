// Elementary functions: exponential and logarithm in both forms, sine and
// cosine (also together, with the small-imaginary-part branch and aliased
// outputs), inverse hyperbolic tangent and inverse tangent with their
// branches, symmetry and small arguments.
#include <gtest/gtest.h>

#include <cmath>

#include "TestHelpers.h"
#include "complex/math/ComplTrig.h"

using namespace korvane;
using namespace korvane_test;

TEST(ComplTrig, ExpAndLog) {
  EXPECT_TRUE(Same(Cexp({0, 0}), TPolComplRec{1, 0}));
  EXPECT_TRUE(Same(Cexp({1, 7}), TPolComplRec{std::exp(1.0L), 7}));  // angle not reduced
  const TComplexRec m1 = CDexp({0, kPi});
  EXPECT_EQ(m1.Re, -1);
  EXPECT_LT(std::fabs(m1.Im), 1E-19L);
  EXPECT_TRUE(Near(CDexp({-2, 1}),
                   {std::exp(-2.0L) * std::cos(1.0L), std::exp(-2.0L) * std::sin(1.0L)}, 1));

  EXPECT_TRUE(Same(Cln({1, 5}), TComplexRec{0, 5}));
  EXPECT_TRUE(Same(CDln({-1, 0}), TComplexRec{0, kPi}));
  EXPECT_TRUE(Same(CDln({-1, -0.0L}), TComplexRec{0, kPi}));
  EXPECT_TRUE(Near(CDln({0, 2}), {0.693147180559945309417232121458L, kPiHalf}, 1));
  EXPECT_TRUE(Near(CDln({0, -1E-30L}), {std::log(1E-30L), -kPiHalf}, 1));
}

TEST(ComplTrig, LogNearOne) {
  // ln |Z| is far below the rounding of |Z| itself here.
  struct Case {
    TComplexRec z, want;
  };
  const Case cases[] = {
      {{1, 1E-15L}, {5E-31L, 1E-15L}},
      {{1, -1E-10L}, {5E-21L, -1E-10L}},
      {{1 + 0x1p-40L, 0}, {0x1p-40L - 0x1p-81L + 0x1p-122L / 3, 0}},
      {{1 - 0x1p-40L, 1E-30L}, {-0x1p-40L - 0x1p-81L - 0x1p-122L / 3, 1E-30L / (1 - 0x1p-40L)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.z);
    const TComplexRec r = CDln(c.z);
    EXPECT_NEAR(r.Re / c.want.Re, 1, 4 * kEps) << r;
    EXPECT_TRUE(Near(r, c.want, 2));
  }
}

TEST(ComplTrig, Cln_of_Cexp_GivesZBack) {
  const TComplexRec zs[] = {{0.5L, 7}, {-3, -100}, {20, 0.25L}, {-50, 1E-30L}, {1E3L, -1E6L}};
  for (const TComplexRec& z : zs) {
    SCOPED_TRACE(testing::Message() << z);
    const TComplexRec back = Cln(Cexp(z));
    EXPECT_EQ(back.Im, z.Im);
    EXPECT_TRUE(Near(back, z, 2));
  }
}

TEST(ComplTrig, SineAndCosine) {
  const TComplexRec s = Csin({0, 1}), c = Ccos({0, 1});
  EXPECT_TRUE(Same(s.Re, 0.0L));
  EXPECT_TRUE(Same(c.Im, -0.0L));
  EXPECT_TRUE(NearReal(s.Im, 1.1752011936438014568823818506L, 2)) << s;
  EXPECT_TRUE(NearReal(c.Re, 1.54308063481524377847790562076L, 2)) << c;
  // sin^2 + cos^2 = 1 off the axes.
  const TComplexRec z{0.7L, -1.3L};
  const TComplexRec one = CSum(CSqr(Csin(z)), CSqr(Ccos(z)));
  EXPECT_TRUE(Near(one, Re1, 16));
}

TEST(ComplTrig, TrigSwitchesToTheSeriesBelow1E4) {
  const Extended x = 0.3L;
  TComplexRec c, s;

  const Extended y = 0.00005L;
  Trig({x, y}, c, s);
  EXPECT_EQ(s.Im, std::cos(x) * ((y * y / 6 + 1) * y));  // cos x (y + y^3/6)
  EXPECT_EQ(s.Re, std::sin(x) * std::cosh(y));
  EXPECT_EQ(c.Im, -(std::sin(x) * ((y * y / 6 + 1) * y)));

  // |y| = 1E-4 is not below the switch: the exponential form.
  const Extended e = std::exp(1E-4L);
  Trig({x, 1E-4L}, c, s);
  EXPECT_EQ(c.Re, std::cos(x) * ((1 / e + e) / 2));
  EXPECT_EQ(s.Re, std::sin(x) * ((1 / e + e) / 2));
  const Extended em = std::exp(-1E-4L);
  Trig({x, -1E-4L}, c, s);
  EXPECT_EQ(c.Re, std::cos(x) * ((1 / em + em) / 2));
}

TEST(ComplTrig, TrigAgreesWithCsinAndCcos) {
  const TComplexRec zs[] = {{0.3L, 0.00005L},  {-2, -0.00009L}, {1E-30L, 1E-4L}, {1E-30L, 0.01L},
                            {1.5L, 0.5L},      {-4, 3},         {100, -20},      {2, 1E-30L},
                            {1E-20L, 1.0001L}, {0, -0.7L}};
  for (const TComplexRec& z : zs) {
    SCOPED_TRACE(testing::Message() << z);
    TComplexRec c, s;
    Trig(z, c, s);
    EXPECT_TRUE(Near(c, Ccos(z), 16)) << c;
    EXPECT_TRUE(Near(s, Csin(z), 16)) << s;
  }
  // Just above the switch sin x ~ 0, so S is its imaginary part, sinh y.
  TComplexRec c, s;
  Trig({1E-30L, 1E-4L}, c, s);
  EXPECT_NEAR(s.Im / std::sinh(1E-4L), 1, 2 * kEps);
}

TEST(ComplTrig, TrigReadsZBeforeWriting) {
  const TComplexRec zs[] = {{0.3L, 0.00005L}, {-1.2L, 2.5L}};
  for (const TComplexRec& z0 : zs) {
    SCOPED_TRACE(testing::Message() << z0);
    TComplexRec wantC, wantS;
    Trig(z0, wantC, wantS);

    TComplexRec zc = z0, s;
    Trig(zc, zc, s);  // Z is C
    EXPECT_TRUE(Same(zc, wantC));
    EXPECT_TRUE(Same(s, wantS));

    TComplexRec zs2 = z0, c;
    Trig(zs2, c, zs2);  // Z is S
    EXPECT_TRUE(Same(c, wantC));
    EXPECT_TRUE(Same(zs2, wantS));
  }
  // C and S the same variable: S is written last.
  TComplexRec both, c, s;
  Trig({0.3L, 0.5L}, c, s);
  Trig({0.3L, 0.5L}, both, both);
  EXPECT_TRUE(Same(both, s));
}

TEST(ComplTrig, InverseTangents) {
  EXPECT_TRUE(Near(CArctgh({0.5L, 0}), {0.549306144334054845697622618461L, 0}, 1));
  EXPECT_TRUE(Near(CArctg({1, 0}), {kPi / 4, 0}, 1));
  EXPECT_TRUE(Near(CArctg({0.5L, 0.3L}),
                   {0.493711659900520339880510786484L, 0.240948266464789594437156487668L}, 2));
  EXPECT_TRUE(Near(CArctgh({0.5L, 0.3L}),
                   {0.482240147685385009648610824384L, 0.368907530060232456906814064902L}, 2));
  // Real arguments stay real.
  const TComplexRec t = CArctgh({0.5L, 0});
  EXPECT_EQ(t.Im, 0);
  EXPECT_TRUE(Near(CArctg({-3, 0}), {std::atan(-3.0L), 0}, 2));
}

TEST(ComplTrig, InverseTangentsOfSmallArguments) {
  // (1 + Z) / (1 - Z) rounds to 1 here; the results must not.
  struct Case {
    TComplexRec z, want;
  };
  const Case cases[] = {
      {{1E-20L, 0}, {1E-20L, 0}},
      {{-1E-20L, 0}, {-1E-20L, 0}},
      {{0, 1E-25L}, {0, 1E-25L}},
      {{1E-10L, 1E-10L},
       {9.99999999999999999993333333122e-11L, 1.00000000000000000000666666667e-10L}},
      {{1E-300L, -1E-300L}, {1E-300L, -1E-300L}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.z);
    const TComplexRec h = CArctgh(c.z);
    EXPECT_TRUE(Near(h, c.want, 2)) << h;
    if (c.want.Re != 0) {
      EXPECT_NEAR(h.Re / c.want.Re, 1, 4 * kEps);
    }
    // atan(i z) = i atanh(z).
    const TComplexRec g = CArctg({-c.z.Im, c.z.Re});
    EXPECT_TRUE(Near(g, {-c.want.Im, c.want.Re}, 2)) << g;
  }
  EXPECT_TRUE(Same(CArctgh({0, 0}), TComplexRec{0, 0}));
}

TEST(ComplTrig, InverseTangentsAreOdd) {
  const TComplexRec zs[] = {{0.5L, 0.3L}, {-0.2L, 0.1L},   {1E-20L, -3E-21L}, {0.3L, 2},
                            {3, -0.5L},   {-2, 1E-30L},    {1E5L, 1E5L},      {1E30L, 1E30L},
                            {1E30L, -1L}, {1E-30L, 1E30L}, {-7, -1E25L},      {0.9L, 0.45L}};
  for (const TComplexRec& z : zs) {
    SCOPED_TRACE(testing::Message() << z);
    const TComplexRec mz{-z.Re, -z.Im};
    const TComplexRec h = CArctgh(z), mh = CArctgh(mz);
    EXPECT_TRUE(Near(mh, {-h.Re, -h.Im}, 4)) << h << " " << mh;
    const TComplexRec g = CArctg(z), mg = CArctg(mz);
    EXPECT_TRUE(Near(mg, {-g.Re, -g.Im}, 4)) << g << " " << mg;
  }
}

TEST(ComplTrig, InverseTangentsOnAndNearTheirCuts) {
  // On the cut of CArctgh (real, beyond +-1) the imaginary part is +pi/2 for
  // either sign of a zero imaginary part; just off it, its sign follows Im.
  const Extended xs[] = {2, -2, 1E30L, -1E30L, 1.5L};
  for (const Extended x : xs) {
    SCOPED_TRACE(x);
    for (const Extended zero : {0.0L, -0.0L}) {
      const TComplexRec h = CArctgh({x, zero});
      EXPECT_TRUE(NearReal(h.Im, kPiHalf, 1)) << h;
      EXPECT_TRUE(Near(h, {std::log(std::fabs((x + 1) / (x - 1))) / 2, kPiHalf}, 2)) << h;
    }
    EXPECT_TRUE(NearReal(CArctgh({x, 1E-30L}).Im, kPiHalf, 1));
    EXPECT_TRUE(NearReal(CArctgh({x, -1E-30L}).Im, -kPiHalf, 1));
  }
  // Far out the imaginary part tends to +-pi/2 with the sign of Im, also
  // where the real part is huge.
  for (const TComplexRec z : {TComplexRec{1E30L, -1E30L}, TComplexRec{-1E30L, -1E30L},
                              TComplexRec{1E20L, -1}, TComplexRec{-1E25L, -1E-25L}}) {
    SCOPED_TRACE(testing::Message() << z);
    EXPECT_TRUE(NearReal(CArctgh(z).Im, -kPiHalf, 1)) << CArctgh(z);
    EXPECT_TRUE(NearReal(CArctgh({z.Re, -z.Im}).Im, kPiHalf, 1)) << CArctgh({z.Re, -z.Im});
  }
  // The cut of CArctg lies on the imaginary axis beyond +-i; on it the real
  // part is +pi/2 (from the cut of CArctgh at i Z = (-2, 0)).
  const TComplexRec g = CArctg({0, 2});
  EXPECT_TRUE(NearReal(g.Re, kPiHalf, 1)) << g;
  EXPECT_TRUE(NearReal(CArctg({1E-30L, 2}).Re, kPiHalf, 1));
  EXPECT_TRUE(NearReal(CArctg({-1E-30L, 2}).Re, -kPiHalf, 1));
}
