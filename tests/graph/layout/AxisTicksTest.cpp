#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "SeparatorGuard.h"
#include "graph/axis/AxisStep.h"
#include "graph/layout/AxisTicks.h"
#include "rtl/Separators.h"

using namespace korvane;

namespace {

using TLines = std::vector<std::string>;

std::string Num(Extended V) {
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "%.15Lg", V);
  return Buf;
}

// One line per tick command: "m" minor, "L" label, "T" title, the value,
// the texts written, and the anchor when it is not the value's pixel.
TLines Describe(const TAxisCore& A) {
  TLines Out;
  for (const TTickCommand& C : LayoutTicks(A)) {
    std::string S = (C.Kind == tkMinor ? "m" : C.Kind == tkLabel ? "L" : "T") + Num(C.Value);
    if (C.Kind != tkMinor) {
      const TTickTexts T = TickTexts(A, A.Step(), C);
      S += " '" + T.Text + "'";
      if (!T.After.empty()) S += "+'" + T.After + "'";
    }
    if (C.Anchor == taStartPoint) S += " @start";
    if (C.Anchor == taEndPoint) S += " @end";
    Out.push_back(S);
  }
  return Out;
}

// Minor ticks at the given values, or at i * Step for i from First to Last.
TLines Minors(std::initializer_list<Extended> Values) {
  TLines Out;
  for (Extended V : Values) Out.push_back("m" + Num(V));
  return Out;
}
TLines Minors(int First, int Last, Extended Step) {
  TLines Out;
  for (int i = First; i <= Last; ++i) Out.push_back("m" + Num(i * Step));
  return Out;
}

TLines Join(std::initializer_list<TLines> Parts) {
  TLines Out;
  for (const TLines& P : Parts) Out.insert(Out.end(), P.begin(), P.end());
  return Out;
}

class AxisTicks : public ::testing::Test {
 protected:
  void SetUp() override { DecimalSeparator = ','; }

  // The demonstration program's x axis, or its y axis.
  static std::unique_ptr<TAxisCore> X() {
    return std::make_unique<TAxisCore>(TPoint{80, 310}, TPoint{580, 310}, 0, 1, 5, 7, " x");
  }
  static std::unique_ptr<TAxisCore> Y() {
    return std::make_unique<TAxisCore>(TPoint{80, 310}, TPoint{80, 10}, 1, 10, 5, -7, "Ln test ");
  }
  // Sets up the axis as a host does and lays it out.
  static TLines Lay(TAxisCore& A, Extended From, Extended To, double Divisions = 6,
                    bool Log = false) {
    A.LogScale = Log;
    A.Divisions = Divisions;
    A.SetRange(From, To);
    A.SetStep(ChooseStep(A));
    return Describe(A);
  }

 private:
  korvane::testing::TSeparatorGuard FSeparators;
};

}  // namespace

// --- Linear and end labels -------------------------------------------------

TEST_F(AxisTicks, HorizontalAxisZeroToOne) {
  auto A = X();
  EXPECT_EQ(Lay(*A, 0, 1), Join({Minors(0, 10, 0.1L),
                                 {"L0 '0,0'", "L0.2 '0,2'", "L0.4 '0,4'", "L0.6 '0,6'",
                                  "L0.8 '0,8'", "T1 '1,0'+' x'"}}));
}

TEST_F(AxisTicks, VerticalAxisOneToTenLinear) {
  auto A = Y();
  EXPECT_EQ(Lay(*A, 1, 10),
            Join({Minors(1, 10, 1), {"L2 '2'", "L4 '4'", "L6 '6'", "L8 '8'", "T10 'Ln test 10'"}}));
  // Labels right of the axis put the title after the number.
  TAxisCore R({500, 310}, {500, 10}, 1, 10, 5, 7, " y");
  EXPECT_EQ(Lay(R, 1, 10).back(), "T10 '10 y'");
}

TEST_F(AxisTicks, LinearRangesAndFormats) {
  auto A = X();
  EXPECT_EQ(Lay(*A, 0, 1e6L), Join({Minors(0, 10, 100000),
                                    {"L0 '0'", "L200000 '2E5'", "L400000 '4E5'", "L600000 '6E5'",
                                     "L800000 '8E5'", "T1000000 '1E6'+' x'"}}));
  EXPECT_EQ(Lay(*A, 0, 0.001L),
            Join({Minors(0, 10, 0.0001L),
                  {"L0 '0,0000'", "L0.0002 '0,0002'", "L0.0004 '0,0004'", "L0.0006 '0,0006'",
                   "L0.0008 '0,0008'", "T0.001 '0,0010'+' x'"}}));
  EXPECT_EQ(Lay(*A, 0, 1e-6L), Join({Minors(0, 10, 1e-7L),
                                     {"L0 '0'", "L2e-07 '2E-7'", "L4e-07 '4E-7'", "L6e-07 '6E-7'",
                                      "L8e-07 '8E-7'", "T1e-06 '1E-6'+' x'"}}));
}

TEST_F(AxisTicks, DescendingRangePutsTheTitleAtTheSmallValue) {
  auto A = X();
  EXPECT_EQ(Lay(*A, 1, 0), Join({Minors(0, 10, 0.1L),
                                 {"L0.2 '0,2'", "L0.4 '0,4'", "L0.6 '0,6'", "L0.8 '0,8'",
                                  "L1 '1,0'", "T0 '0,0'+' x'"}}));
}

TEST_F(AxisTicks, TicksAtTheRangeEndsDespiteBinaryQuotients) {
  // 100 * 0.3 / 5 and 1.3 / 0.1 are not whole numbers in binary.
  auto A = X();
  EXPECT_EQ(Lay(*A, 0.3L, 0.6L),
            Join({Minors(30, 60, 0.01L),
                  {"L0.3 '0,30'", "L0.35 '0,35'", "L0.4 '0,40'", "L0.45 '0,45'", "L0.5 '0,50'",
                   "L0.55 '0,55'", "T0.6 '0,60'+' x'"}}));
  EXPECT_EQ(Lay(*A, 0, 1.3L),
            Join({Minors(0, 13, 0.1L),
                  {"L0 '0,0'", "L0.3 '0,3'", "L0.6 '0,6'", "L0.9 '0,9'", "T1.2 '1,2'+' x'"}}));
  const TLines Small = Lay(*A, 0.0006L, 0.0016L);
  EXPECT_EQ(Small.front(), "m0.0006");
  EXPECT_EQ(Small[10], "m0.0016");
  EXPECT_EQ(Small.back(), "T0.0016 '0,0016'+' x'");
}

TEST_F(AxisTicks, EndLabels) {
  auto A = X();
  EXPECT_EQ(Lay(*A, 0, 1, 2), (TLines{"L0 '0'", "T1 '1'+' x'"}));
  EXPECT_EQ(Lay(*A, 0, 1, 1.5), (TLines{"T1 '1'+' x'"}));
  EXPECT_EQ(Lay(*A, 1, 0, 2), (TLines{"L1 '1'", "T0 '0'+' x'"}));
  // An empty range: the title alone at the midpoint, or with Divisions 2 the
  // start label at the start point and the title at the end point.
  EXPECT_EQ(Lay(*A, 5, 5, 6), (TLines{"T5 '5'+' x'"}));
  EXPECT_EQ(Lay(*A, 5, 5, 2), (TLines{"L5 '5' @start", "T5 '5'+' x' @end"}));
}

// A step wider than the range (fewer than 2.54 positions wanted): no
// multiple of it lies in the range, and the title label stands at the end
// point with the range end's text.
TEST_F(AxisTicks, WithoutAMultipleInTheRangeTheTitleStandsAtTheEndPoint) {
  auto A = X();
  EXPECT_EQ(Lay(*A, 10.1L, 19.9L, 2.5), (TLines{"m15", "T19.9 '20'+' x'"}));
  EXPECT_EQ(A->ValueToX(19.9L), 580);
  EXPECT_EQ(Lay(*A, 19.9L, 10.1L, 2.5), (TLines{"m15", "T10.1 '10'+' x'"}));
  EXPECT_EQ(A->ValueToX(10.1L), 580);
}

// A label tick and the title label of the x axis, as Describe writes them.
std::string Label(Extended V, const std::string& Text) { return "L" + Num(V) + " '" + Text + "'"; }
std::string Title(Extended V, const std::string& Text) {
  return "T" + Num(V) + " '" + Text + "'+' x'";
}

TEST_F(AxisTicks, LabelsOverTheWholeExtendedRange) {
  auto A = X();
  // Steps and label values beyond 32 and 64 bits.
  EXPECT_EQ(Lay(*A, 0, 1e10L),
            Join({Minors(0, 10, 1e9L),
                  {Label(0, "0"), Label(2e9L, "2E9"), Label(4e9L, "4E9"), Label(6e9L, "6E9"),
                   Label(8e9L, "8E9"), Title(1e10L, "1E10")}}));
  EXPECT_EQ(Lay(*A, 0, 3e10L), Join({Minors(0, 30, 1e9L),
                                     {Label(0, "0"), Label(5e9L, "5E9"), Label(1e10L, "1E10"),
                                      Label(1.5e10L, "1,5E10"), Label(2e10L, "2E10"),
                                      Label(2.5e10L, "2,5E10"), Title(3e10L, "3E10")}}));
  EXPECT_EQ(Lay(*A, 0, 1e15L),
            Join({Minors(0, 10, 1e14L),
                  {Label(0, "0"), Label(2e14L, "2E14"), Label(4e14L, "4E14"), Label(6e14L, "6E14"),
                   Label(8e14L, "8E14"), Title(1e15L, "1E15")}}));
  EXPECT_EQ(Lay(*A, -5e12L, 5e12L),
            Join({Minors(-5, 5, 1e12L),
                  {Label(-4e12L, "-4E12"), Label(-2e12L, "-2E12"), Label(0, "0"),
                   Label(2e12L, "2E12"), Title(4e12L, "4E12")}}));
  EXPECT_EQ(Lay(*A, 1, 1e30L),
            Join({Minors(1, 10, 1e29L),
                  {Label(2e29L, "2E29"), Label(4e29L, "4E29"), Label(6e29L, "6E29"),
                   Label(8e29L, "8E29"), Title(1e30L, "1E30")}}));
  // Wider than the largest extended value, and mapped end to end.
  EXPECT_EQ(Lay(*A, -1e4932L, 1e4932L),
            Join({Minors(-10, 10, 1e4931L),
                  {Label(-1e4932L, "-1E4932"), Label(-5e4931L, "-5E4931"), Label(0, "0"),
                   Label(5e4931L, "5E4931"), Title(1e4932L, "1E4932")}}));
  EXPECT_EQ(A->ValueToX(-1e4932L), 80);
  EXPECT_EQ(A->ValueToX(1e4932L), 580);
  // Label indices beyond 32 bits: 5E12 steps of 0.2 from 0.
  std::vector<std::string> Labels;
  for (const std::string& S : Lay(*A, 1e12L, 1e12L + 1))
    if (S[0] != 'm') Labels.push_back(S);
  EXPECT_EQ(Labels,
            (TLines{Label(1e12L, "1000000000000,0"), Label(1e12L + 0.2L, "1000000000000,2"),
                    Label(1e12L + 0.4L, "1000000000000,4"), Label(1e12L + 0.6L, "1000000000000,6"),
                    Label(1e12L + 0.8L, "1000000000000,8"), Title(1e12L + 1, "1000000000001,0")}));
}

TEST_F(AxisTicks, TooManyTicksAreLeftOut) {
  auto A = X();
  const TLines L = Lay(*A, 0, 1, 1e9);  // 2E9 minor ticks and 1E9 labels asked for
  EXPECT_EQ(L, (TLines{"T1 '1'+' x'"}));
}

// --- Logarithmic -----------------------------------------------------------

TEST_F(AxisTicks, LogRisingOneDecade) {
  auto A = Y();
  EXPECT_EQ(Lay(*A, 1, 10, 6, true),
            Join({Minors(11, 19, 0.1L),
                  Minors(4, 9, 1),
                  {"L1 '1'", "L1.5 '1,5'", "L2 '2'", "L3 '3'", "L5 '5'", "L7 '7'"},
                  Minors({10}),
                  {"T10 'Ln test 10'"}}));
}

TEST_F(AxisTicks, LogFallingOneDecade) {
  auto A = Y();
  EXPECT_EQ(Lay(*A, 10, 1, 6, true),
            Join({{"L10 '10'"},
                  Minors(11, 19, 0.1L),
                  Minors(4, 9, 1),
                  {"L7 '7'", "L5 '5'", "L3 '3'", "L2 '2'", "L1.5 '1,5'", "T1 'Ln test 1'"}}));
}

TEST_F(AxisTicks, LogNegativeRange) {
  auto A = Y();
  EXPECT_EQ(Lay(*A, -1, -10, 6, true),
            Join({Minors({-1.1L, -1.2L, -1.3L, -1.4L, -1.5L, -1.6L, -1.7L, -1.8L, -1.9L}),
                  Minors({-4, -5, -6, -7, -8, -9}),
                  {"L-1 '-1'", "L-1.5 '-1,5'", "L-2 '-2'", "L-3 '-3'", "L-5 '-5'", "L-7 '-7'"},
                  Minors({-10}),
                  {"T-10 'Ln test -10'"}}));
  // Placed where the labels of 1 .. 10 are.
  A->SetRange(-1, -10);
  EXPECT_EQ(A->ValueToY(-2), A->ValueToY(2));
  A->SetRange(1, 10);
  const int32_t Row = A->ValueToY(2);
  A->SetRange(-1, -10);
  EXPECT_EQ(A->ValueToY(-2), Row);
}

TEST_F(AxisTicks, LogEveryNDecades) {
  auto A = Y();
  EXPECT_EQ(
      Lay(*A, 1, 1e12L, 6, true),
      Join({Minors({1, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L, 1e10L, 1e11L, 1e12L}),
            {"L1 '1E0'", "L100 '1E2'", "L10000 '1E4'", "L1000000 '1E6'", "L100000000 '1E8'",
             "L10000000000 '1E10'", "T1000000000000 'Ln test 1E12'"}}));
  EXPECT_EQ(Lay(*A, 5, 5e11L, 6, true),
            Join({Minors({1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L, 1e10L, 1e11L}),
                  {"L100 '1E2'", "L10000 '1E4'", "L1000000 '1E6'", "L100000000 '1E8'",
                   "T10000000000 'Ln test 1E10'"}}));
  // Falling, from 10^12 down to 1.
  EXPECT_EQ(
      Lay(*A, 1e12L, 1, 6, true),
      Join({Minors({1, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L, 1e10L, 1e11L, 1e12L}),
            {"L1000000000000 '1E12'", "L10000000000 '1E10'", "L100000000 '1E8'", "L1000000 '1E6'",
             "L10000 '1E4'", "L100 '1E2'", "T1 'Ln test 1E0'"}}));
  // Every decade labelled: no minor ticks (r = 1.2, and r = 1 exactly).
  EXPECT_EQ(Lay(*A, 1, 1e6L, 6, true),
            (TLines{"L1 '1E0'", "L10 '1E1'", "L100 '1E2'", "L1000 '1E3'", "L10000 '1E4'",
                    "L100000 '1E5'", "T1000000 'Ln test 1E6'"}));
  EXPECT_EQ(Lay(*A, 1, 1e5L, 6, true), (TLines{"L1 '1'", "L10 '10'", "L100 '1E2'", "L1000 '1E3'",
                                               "L10000 '1E4'", "T100000 'Ln test 1E5'"}));
  // Falling with negative exponents: labels at even exponents from 10^-2.
  EXPECT_EQ(
      Lay(*A, 0.3L, 3e-12L, 6, true),
      Join({Minors({1e-11L, 1e-10L, 1e-9L, 1e-8L, 1e-7L, 1e-6L, 1e-5L, 1e-4L, 1e-3L, 1e-2L, 1e-1L}),
            {"L0.01 '1E-2'", "L0.0001 '1E-4'", "L1e-06 '1E-6'", "L1e-08 '1E-8'",
             "T1e-10 'Ln test 1E-10'"}}));
}

// With the option, labels every decade or every n decades get minor ticks
// at 2 to 9 of each decade, those of partial decades within the range; other
// layouts and the default are as they were.
TEST_F(AxisTicks, LogDecadeMinorTicksOnRequest) {
  auto A = Y();
  auto Decades = [](int FirstPower, int LastPower, Extended From, Extended To) {
    TLines Out;
    for (int K = FirstPower; K <= LastPower; ++K)
      for (int M = 2; M <= 9; ++M) {
        const Extended V = M * std::pow(10.0L, static_cast<Extended>(K));
        if (V >= From * (1 - 1e-15L) && V <= To * (1 + 1e-15L)) Out.push_back("m" + Num(V));
      }
    return Out;
  };
  auto WithOption = [&](TAxisCore& Axis) {
    TLines Out;
    for (const TTickCommand& C : LayoutTicks(Axis, TTickOptions{true}))
      Out.push_back((C.Kind == tkMinor ? "m" : C.Kind == tkLabel ? "L" : "T") + Num(C.Value));
    return Out;
  };
  const TLines Plain = Lay(*A, 1, 1e6L, 6, true);
  ASSERT_EQ(Plain.size(), 7u);  // labels only
  EXPECT_EQ(WithOption(*A),
            Join({Decades(0, 5, 1, 1e6L),
                  {"L1", "L10", "L100", "L1000", "L10000", "L100000", "T1000000"}}));
  // Every other decade labelled, each power a minor tick already.
  Lay(*A, 1, 1e12L, 6, true);
  const TLines Two = WithOption(*A);
  ASSERT_EQ(Two.size(), 13u + 12 * 8 + 7);
  EXPECT_EQ(TLines(Two.begin() + 13, Two.begin() + 13 + 96), Decades(0, 11, 1, 1e12L));
  // Partial decades at both ends, falling and negative.
  Lay(*A, -3e5L, -3, 6, true);
  ASSERT_EQ(A->StepNumer, 1);
  TLines Negative;
  for (const std::string& S : Decades(0, 5, 3, 3e5L)) Negative.push_back("m-" + S.substr(1));
  const TLines Falling = WithOption(*A);
  EXPECT_EQ(TLines(Falling.begin(), Falling.begin() + Negative.size()), Negative);
  // Labels within a decade: the option changes nothing.
  Lay(*A, 1, 10, 6, true);
  TLines Fine;
  for (const TTickCommand& C : LayoutTicks(*A))
    Fine.push_back((C.Kind == tkMinor ? "m" : C.Kind == tkLabel ? "L" : "T") + Num(C.Value));
  EXPECT_EQ(WithOption(*A), Fine);
}

TEST_F(AxisTicks, LogRisingOverDecadesWithPartialEnds) {
  auto A = Y();
  EXPECT_EQ(Lay(*A, 2, 20, 6, true), Join({Minors(2, 9, 1),
                                           {"L2 '2'", "L3 '3'", "L5 '5'", "L7 '7'"},
                                           Minors(10, 19, 1),
                                           {"L10 '10'", "L15 '15'", "T20 'Ln test 20'"}}));
  EXPECT_EQ(Lay(*A, 1, 100, 6, true), Join({Minors(2, 9, 1),
                                            {"L1 '1'", "L3 '3'"},
                                            Minors(2, 9, 10),
                                            {"L10 '10'", "L30 '30'"},
                                            {"T100 'Ln test 1E2'"}}));
  // Four divisions per decade, from 3 to 40.
  EXPECT_EQ(Lay(*A, 3, 40, 5.5, true), Join({Minors(3, 9, 1),
                                             {"L3 '3'", "L5 '5'"},
                                             Minors(2, 4, 10),
                                             {"L10 '10'", "L20 '20'", "T30 'Ln test 30'"}}));
  // Starting below 1.5 times the decade: tenths from the start.
  EXPECT_EQ(Lay(*A, 1.2L, 120, 11, true),
            Join({Minors(12, 19, 0.1L),
                  Minors(4, 9, 1),
                  {"L1.5 '1,5'", "L2 '2'", "L3 '3'", "L5 '5'", "L7 '7'"},
                  Minors(11, 19, 1),
                  Minors(4, 9, 10),
                  {"L10 '10'", "L15 '15'", "L20 '20'", "L30 '30'", "L50 '50'", "L70 '70'"},
                  Minors(10, 12, 10),
                  {"T100 'Ln test 1E2'"}}));
}

TEST_F(AxisTicks, LogRisingInsideOneDecade) {
  auto A = Y();
  // N = 2: the title at 3, then 1 below the range start.
  EXPECT_EQ(Lay(*A, 1.2L, 9, 3, true), Join({Minors(2, 9, 1), {"T3 'Ln test 3'", "L1 '1'"}}));
  // N = 4, f = 4: no label at 1 since 1.5 > 1.
  EXPECT_EQ(Lay(*A, 1.5L, 4.5L, 3, true), Join({Minors(2, 4, 1), {"T3 'Ln test 3'", "L2 '2'"}}));
  // N = 3 reaching 5.
  EXPECT_EQ(Lay(*A, 1, 6, 3, true),
            Join({Minors(1, 6, 1), {"T5 'Ln test 5'", "L2 '2'", "L1 '1'"}}));
  // N = 5, f = 9: the full label set from the title at 7 down.
  EXPECT_EQ(Lay(*A, 1, 9, 6, true),
            Join({Minors(10, 19, 0.1L),
                  Minors(4, 9, 1),
                  {"T7 'Ln test 7'", "L5 '5'", "L3 '3'", "L2 '2'", "L1.5 '1,5'", "L1 '1'"}}));
  // In a decade of negative exponents, 0.01 to 0.05: N = 4 (f = 5, k = 1),
  // then N = 5 (f = 5, j = 2).
  EXPECT_EQ(Lay(*A, 0.01L, 0.05L, 4, true),
            Join({Minors(1, 5, 0.01L),
                  {"T0.05 'Ln test 0,05'", "L0.03 '0,03'", "L0.02 '0,02'", "L0.01 '0,01'"}}));
  EXPECT_EQ(Lay(*A, 0.01L, 0.05L, 4.5, true),
            Join({Minors(10, 19, 0.001L),
                  Minors(4, 5, 0.01L),
                  {"T0.05 'Ln test 0,05'", "L0.03 '0,03'", "L0.02 '0,02'", "L0.015 '0,015'",
                   "L0.01 '0,01'"}}));
}

TEST_F(AxisTicks, LogFallingInsideOneDecade) {
  auto A = Y();
  // N = 2: 5 first, then the title at 2.
  EXPECT_EQ(Lay(*A, 9, 1.2L, 3, true), Join({Minors(2, 9, 1), {"L5 '5'", "T2 'Ln test 2'"}}));
  // N = 5 with B / T = 1.2: tenths from 1.2, j = 3, f = 8.
  EXPECT_EQ(Lay(*A, 8, 1.2L, 5.5, true),
            Join({Minors(12, 19, 0.1L),
                  Minors(4, 8, 1),
                  {"T1.5 'Ln test 1,5'", "L2 '2'", "L3 '3'", "L5 '5'", "L7 '7'"}}));
}

TEST_F(AxisTicks, LogFallingOverDecadesWithPartialEnds) {
  auto A = Y();
  EXPECT_EQ(Lay(*A, 50, 0.2L, 6, true), Join({Minors(2, 5, 10),
                                              {"L30 '30'"},
                                              {"L10 '10'"},
                                              Minors(2, 9, 1),
                                              {"L3 '3'"},
                                              Minors(2, 9, 0.1L),
                                              {"L1 '1'", "T0.3 'Ln test 0,3'"}}));
}

TEST_F(AxisTicks, LogAtTheEndsOfTheExtendedRange) {
  auto A = Y();
  A->LogScale = true;
  A->SetRange(1, std::numeric_limits<Extended>::infinity());
  ASSERT_TRUE(A->LogActive);
  A->SetStep(ChooseStep(*A));
  EXPECT_TRUE(LayoutTicks(*A).empty());
  // Decades whose quotient overflows: labels every 1600 decades.
  std::vector<std::string> Labels;
  for (const std::string& S : Lay(*A, 1e-4000L, 1e4000L, 6, true))
    if (S[0] != 'm') Labels.push_back(S);
  EXPECT_EQ(Labels, (TLines{"L1e-3200 '1E-3200'", "L1e-1600 '1E-1600'", "L1 '1E0'",
                            "L1e+1600 '1E1600'", "T1e+3200 'Ln test 1E3200'"}));
  // More decades per label than the range has: a minor tick at every power
  // of ten and the title at the first labelled one.
  A->SetRange(1e-4000L, 1e4000L);
  A->Divisions = 2.0000000001;
  A->SetStep(ChooseStep(*A));
  ASSERT_EQ(A->StepNumer, -8000);
  const TLines L = Describe(*A);
  ASSERT_EQ(L.size(), 8002u);
  EXPECT_EQ(L.front(), "m1e-4000");
  EXPECT_EQ(L[8000], "m1e+4000");
  EXPECT_EQ(L.back(), "T1 'Ln test 1E0'");
}
