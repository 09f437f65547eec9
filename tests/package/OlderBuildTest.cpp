// The units as the older build (Korvane50) has them: the platform's number
// format for ffNumber and its ffFixed fallback, the older CheckChars, and
// the older polar folding.
#include <gtest/gtest.h>

#include <string>

#include "SeparatorGuard.h"
#include "complex/math/ComplTrig.h"
#include "complex/math/Complex.h"
#include "numstrct/NumStringFormat.h"
#include "rtl/Separators.h"

#if !defined(KORVANE_OLDER_BUILD)
#error "These tests are for the older build"
#endif

namespace korvane {
namespace {

// Angles are compared with EXPECT_EQ, so this constant must round to the same Extended value the
// units use.
constexpr Extended Pi = 3.14159265358979323846264338327950288L;

using OlderBuildTest = testing::SeparatorTest;

// --- Number format -------------------------------------------------------------

TEST_F(OlderBuildTest, NumberFormatGroupsTheIntegerDigits) {
  struct TCase {
    Extended Value;
    int8_t Pressigion;
    int8_t Width;
    char Thousand;
    const char* Text;
  };
  // Positive widths pad on the left, negative ones on the right: "1,234.50" has 8 characters, so
  // 12 adds four blanks. 1234.5 without decimals gives 1,235, the half rounded away from zero.
  const TCase cases[] = {
      {1234.5L, 2, 0, ',', "1,234.50"},
      {-1234567.891L, 2, 0, ',', "-1,234,567.89"},
      {1234.5L, -1, 0, ',', "1,234.50"},  // two decimals without a precision
      {1234.5L, 0, 0, ',', "1,235"},
      {999.0L, 1, 0, ',', "999.0"},
      {0.25L, 3, 0, ',', "0.250"},
      {1234.5L, 2, 12, ',', "    1,234.50"},
      {1234.5L, 2, -12, ',', "1,234.50    "},
      {1234567.0L, 2, 0, ' ', "1 234 567.00"},
      {1E25L, 2, 0, ',', "1E25"},  // beyond 18 integer digits: no groups
  };
  for (const TCase& c : cases) {
    // ffNumber is kept only while the thousands separator cannot stand for
    // a decimal point.
    ThousandSeparator = '\'';
    TNumStringFormat f;
    f.SetPressigion(c.Pressigion);
    f.SetWidth(c.Width);
    f.SetFormatType(ffNumber);
    ASSERT_EQ(f.FormatType(), ffNumber);
    EXPECT_EQ(f.FormatString().back(), 'n');
    // Must follow SetFormatType: the type is checked when it is stored, while NumString reads the
    // separator at the time of the call. With ',' in place earlier, ffFixed would be stored.
    ThousandSeparator = c.Thousand;
    EXPECT_EQ(f.NumString(c.Value), c.Text) << static_cast<double>(c.Value);
  }
}

TEST_F(OlderBuildTest, NumberFormatKeepsOwnSeparatorAndINF) {
  ThousandSeparator = '\'';
  TNumStringFormat f;
  f.SetPressigion(2);
  f.SetFormatType(ffNumber);
  EXPECT_EQ(f.NumString(1234.5L), "1'234.50");
  // The formatter's own decimal character replaces the global one, while grouping still follows
  // ThousandSeparator.
  f.SetDecSeparator('x');
  EXPECT_EQ(f.NumString(1234.5L), "1'234x50");
  EXPECT_EQ(f.NumString(__builtin_infl()), "INF");
  EXPECT_EQ(f.NumString(-__builtin_infl()), "-INF");
}

TEST_F(OlderBuildTest, NumberFormatFallsBackToFixed) {
  struct TCase {
    char Decimal, Thousand;
    TFloatFormat Stored;
  };
  const TCase cases[] = {
      {'.', ',', ffFixed},  // "," is a separator character of every format
      {',', '.', ffFixed},
      {'.', ' ', ffNumber},
      {'.', '\xA0', ffNumber},
  };
  for (const TCase& c : cases) {
    // The separators must be in place before SetFormatType, which picks the stored type by them: a
    // comma or point as ThousandSeparator gives ffFixed, a blank keeps ffNumber.
    UseSeparators(c.Decimal, c.Thousand);
    TNumStringFormat f;
    f.SetPressigion(2);
    f.SetFormatType(ffNumber);
    EXPECT_EQ(f.FormatType(), c.Stored) << c.Thousand;
    EXPECT_EQ(f.FormatString(), c.Stored == ffFixed ? "%.2f" : "%.2n") << c.Thousand;
  }
  // The fallback writes plain fixed notation.
  UseSeparators('.', ',');
  TNumStringFormat f;
  f.SetPressigion(2);
  f.SetFormatType(ffNumber);
  EXPECT_EQ(f.NumString(1234.5L), "1234.50");
}

// --- CheckChars --------------------------------------------------------------------

TEST_F(OlderBuildTest, CheckCharsRewritesPastBadCharacters) {
  struct TCase {
    const char* Typed;
    bool Ok;
    const char* Rewritten;
  };
  // Of several separators the last becomes the decimal point and earlier ones are dropped:
  // "1,234.5" turns into "1234.5". A missing 0 or mantissa is filled in, so "-,5" becomes "-0.5"
  // and "e5" becomes "1E5".
  const TCase cases[] = {
      {"1,5x2,5", false, "15x2.5"},  // goes on past the 'x'
      {"a1,5b", false, "a1.5b"},    {"10**5", false, "10**5"},   {"2*10^3", false, "2*10^3"},
      {"10^-3", false, "10^-3"},  // no sign after "^" either
      {"5-3", false, "5-3"},        {"1E2.5", false, "1E2.5"},   {"2e-5", true, "2E-5"},
      {"2d+5", true, "2E+5"},       {"1,234.5", true, "1234.5"}, {"-,5", true, "-0.5"},
      {"e5", true, "1E5"},
  };
  TNumStringFormat f;
  for (const TCase& c : cases) {
    // CheckChars rewrites its argument in place, even when it returns false, so each row works on
    // a copy.
    std::string s = c.Typed;
    EXPECT_EQ(f.CheckChars(s), c.Ok) << c.Typed;
    EXPECT_EQ(s, c.Rewritten) << c.Typed;
  }
  Extended v = 0;
  EXPECT_FALSE(f.CheckString("10**5", v));
  EXPECT_EQ(v, 0);
}

// --- Complex arithmetic ---------------------------------------------------------------

TEST(OlderBuildComplex, SetPolarKeepsANegativeNorm) {
  // The negative norm stays as given instead of being folded to norm 2 and angle Pi; converted
  // back, -2 * cos(0) is -2.
  const TPolComplRec a = SetPolar(-2, 0);
  EXPECT_EQ(a.Norm, -2);
  EXPECT_EQ(a.Arg, 0);
  const TPolComplRec b = SetPolar(-2, -1);
  EXPECT_EQ(b.Norm, -2);
  EXPECT_EQ(b.Arg, -1);
  // Both forms still denote the same number.
  const TComplexRec c = CPolarToDec(a);
  EXPECT_EQ(c.Re, -2);
}

TEST(OlderBuildComplex, PolarScaleToTurnsAZeroAngleByPlusPi) {
  struct TCase {
    TPolComplRec A;
    Extended X;
    TPolComplRec Result;
  };
  // A negative factor scales the norm by its absolute value and turns the angle by Pi across zero:
  // 1 becomes 1 - Pi, about -2.14, and -1 becomes about 2.14. So these angles stay between -Pi and
  // Pi, and angle 0 lands on +Pi.
  const TCase cases[] = {
      {{2, 0}, -1, {2, Pi}}, {{2, 1}, -1, {2, 1 - Pi}}, {{2, -1}, -1, {2, -1 + Pi}},
      {{2, 1}, 3, {6, 1}},   {{2, 0}, 0, {0, 0}},
  };
  for (const TCase& c : cases) {
    const TPolComplRec r = PolarScaleTo(c.A, c.X);
    EXPECT_EQ(r.Norm, c.Result.Norm)
        << static_cast<double>(c.A.Arg) << " " << static_cast<double>(c.X);
    EXPECT_EQ(r.Arg, c.Result.Arg)
        << static_cast<double>(c.A.Arg) << " " << static_cast<double>(c.X);
  }
}

TEST(OlderBuildComplex, RenamedOperationsComputeAsBefore) {
  const TComplexRec a = CScaleTo({1, -2}, 3);
  EXPECT_EQ(a.Re, 3);
  EXPECT_EQ(a.Im, -6);
  const TComplexRec s = CSquare({1, 2});
  EXPECT_EQ(s.Re, -3);
  EXPECT_EQ(s.Im, 4);
  // The sequence forms stay.
  const TComplexRec terms[] = {{1, 2}, {3, 4}};
  EXPECT_EQ(CSum(terms).Re, 4);
  // Imaginary part of (1 + 2i)(3 + 4i): 1 * 4 + 2 * 3 = 10.
  EXPECT_EQ(CProd(terms).Im, 10);
  // CArctgh scales its logarithm with the renamed CScaleTo.
  const TComplexRec t = CArctgh({2, 0});
  // The inverse hyperbolic tangent of 2 is half the logarithm of (1 + 2) / (1 - 2) = -3, so its
  // real part is ln(3) / 2. The imaginary part depends on the branch chosen for the logarithm and
  // is not checked here.
  EXPECT_NEAR(static_cast<double>(t.Re), 0.5493061443340549, 1e-15);
}

}  // namespace
}  // namespace korvane
