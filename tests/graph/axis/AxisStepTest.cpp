#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "graph/axis/AxisStep.h"

using namespace korvane;

namespace {

// A horizontal axis with the given range and Divisions, its step chosen.
struct TStepCase {
  Extended From, To;
  double Divisions;
  bool Log;
};

void Choose(TAxisCore& A, const TStepCase& C) {
  A.LogScale = C.Log;
  A.Divisions = C.Divisions;
  A.SetRange(C.From, C.To);
  A.SetStep(ChooseStep(A));
}

}  // namespace

TEST(AxisStep, IdealStepGivesLabelStepAndMinorSpacing) {
  // Divisions 3: the ideal step is half the range.
  struct {
    // Halfway values pin the rounding: 2.5 goes down to 2 but 3.5 up to 5, and 6.5 still gives 5
    // where 7 gives 10.
    Extended Ideal, Step, Minor;
  } const Cases[] = {
      {1.5L, 2, 1},    {2.6L, 3, 1},     {4.2L, 5, 1},        {7, 10, 5},
      {14, 20, 10},    {25, 20, 10},     {35, 50, 10},        {66, 100, 50},
      {134, 200, 100}, {0.2L, 0.2L, 0.1L}, {0.0002L, 0.0002L, 0.0001L},
      {3.5L, 5, 1},    {6.5L, 5, 1},     {2.5L, 2, 1},
  };
  for (const auto& C : Cases) {
    TAxisCore A({0, 0}, {500, 0}, 0, 1, 2, 7, "");
    Choose(A, {0, 2 * C.Ideal, 3, false});
    SCOPED_TRACE(static_cast<double>(C.Ideal));
    EXPECT_FALSE(A.StepDirty);
    // Stops the test here, because the quotient below means nothing when no step was chosen.
    ASSERT_NE(A.StepDenom, 0);
    EXPECT_NEAR(static_cast<double>(static_cast<Extended>(A.StepNumer) / A.StepDenom),
                static_cast<double>(C.Step), 1e-15);
    EXPECT_NEAR(static_cast<double>(A.TickBase), static_cast<double>(C.Minor), 1e-16);
  }
}

TEST(AxisStep, LinearFieldsAndFormats) {
  struct {
    Extended From, To;
    int64_t Denom;
    Extended Numer;
    Extended Base;
    // Needs enough digits to tell neighbouring labels apart: from 1E6 to 1.1E6 the step is 20000,
    // so 1.02E6 and 1.04E6 differ only in the third digit.
    const char* Format;
  } const Cases[] = {
      {0, 1, 10, 2, 0.1L, "%.1f"},
      {1, 10, 1, 2, 1, "%.0f"},
      {0, 1e6L, 1, 200000, 100000, "%.1g"},
      {0, 0.001L, 10000, 2, 0.0001L, "%.4f"},
      {0, 1e-6L, 10000000, 2, 1e-7L, "%g"},
      {1, 0, 10, 2, 0.1L, "%.1f"},
      {-3e7L, 3e7L, 1, 10000000, 5000000, "%.1g"},
      {0, 7e5L, 1, 200000, 100000, "%.1g"},
      {0, 3e6L, 1, 500000, 100000, "%.2g"},
      {1e6L, 1.1e6L, 1, 20000, 10000, "%.3g"},
      {0, 35, 1, 10, 5, "%.0f"},
      {0, 0.25L, 100, 5, 0.01L, "%.2f"},
      {0, 0.5L, 10, 1, 0.05L, "%.1f"},
      // Steps beyond 32 and 64 bits.
      {0, 1e10L, 1, 2e9L, 1e9L, "%.1g"},
      {0, 3e10L, 1, 5e9L, 1e9L, "%.2g"},
      {1, 1e30L, 1, 2e29L, 1e29L, "%.1g"},
      {-1e4932L, 1e4932L, 1, 5e4931L, 1e4931L, "%.1g"},  // wider than the largest value
  };
  for (const auto& C : Cases) {
    TAxisCore A({0, 0}, {500, 0}, 0, 1, 2, 7, "");
    // Six divisions make five intervals: 0 to 0.25 gives 0.05, held as 5 / 100. A reversed range
    // gives the same positive step.
    Choose(A, {C.From, C.To, 6, false});
    SCOPED_TRACE(static_cast<double>(C.To));
    EXPECT_EQ(A.StepDenom, C.Denom);
    // Powers of ten beyond 10^27 are not exact in extended precision.
    EXPECT_LE(std::fabs(A.StepNumer - C.Numer), 1e-18L * C.Numer) << static_cast<double>(A.StepNumer);
    // The tolerance is relative, since the bases run from 1E-7 to 1E4931.
    EXPECT_LE(std::fabs(A.TickBase - C.Base), 1e-18L * C.Base) << static_cast<double>(A.TickBase);
    EXPECT_EQ(A.LabelFormat, C.Format);
  }
}

TEST(AxisStep, EndLabelsOnly) {
  constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
  constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
  // At 2.2 divisions the ideal step is 2E4932 / 1.2, already beyond the largest extended value.
  const TStepCase Cases[] = {
      {0, 1, 2, false},      // two positions: the ends
      {0, 1, 1.5, false},    //
      {1, 1e6L, 2, true},    // also logarithmic
      {5, 5, 6, false},      // empty range
      {0, 1, std::numeric_limits<double>::quiet_NaN(), false},
      {0, 1, std::numeric_limits<double>::infinity(), false},  // a step of 0
      {-kInf, kInf, 6, false},
      {0, kInf, 6, false},
      {-1e4932L, 1e4932L, 2.2, false},  // a step of 2E4932
      {kNaN, 1, 6, false},
  };
  for (const auto& C : Cases) {
    TAxisCore A({0, 0}, {500, 0}, 0, 1, 2, 7, "");
    // Marker values that no case would produce, to show that ChooseStep leaves both fields alone
    // when it finds no step.
    A.StepNumer = 77;
    A.TickBase = 0.25L;
    Choose(A, C);
    SCOPED_TRACE(static_cast<double>(C.To) + C.Divisions);
    EXPECT_EQ(A.StepDenom, 0);
    EXPECT_EQ(A.LabelFormat, "%g");
    EXPECT_FALSE(A.StepDirty);
    EXPECT_EQ(A.StepNumer, 77);  // left as it was
    EXPECT_EQ(A.TickBase, 0.25L);
  }
}

TEST(AxisStep, StepsBelowTenToTheMinus18) {
  // Down to 10^-18 the step is StepNumer / StepDenom with a 64-bit power of
  // ten; below, the step itself over a StepDenom of 1, by the same rule.
  struct {
    Extended From, To;
    double Divisions;
    int64_t Denom;
    Extended Numer, Base;
  } const Cases[] = {
      {0, 1e-17L, 6, 1000000000000000000, 2, 1e-18L},  // M d = 2 at M = 10^18
      {0, 5e-18L, 6, 1000000000000000000, 1, 5e-19L},  // M d = 10 at M = 10^19
      {0, 1e-30L, 6, 1, 2e-31L, 1e-31L},
      {1e-30L, 1e-32L, 6, 1, 2e-31L, 1e-31L},
      {0, 1e-20L, 6, 1, 2e-21L, 1e-21L},
      {-1e-25L, 1e-25L, 6, 1, 5e-26L, 1e-26L},
      {1e-300L, 2e-300L, 6, 1, 2e-301L, 1e-301L},
      {1e-300L, 1.000001e-300L, 6, 1, 2e-307L, 1e-307L},
      {0, 1e-4930L, 6, 1, 2e-4931L, 1e-4931L},
      {0, 1e-4930L, 11, 1, 1e-4931L, 5e-4932L},
  };
  for (const auto& C : Cases) {
    TAxisCore A({0, 0}, {500, 0}, 0, 1, 2, 7, "");
    Choose(A, {C.From, C.To, C.Divisions, false});
    SCOPED_TRACE(static_cast<double>(C.To));
    EXPECT_EQ(A.StepDenom, C.Denom);
    // Powers of ten beyond 10^27 are not exact in extended precision.
    EXPECT_LE(std::fabs(A.StepNumer - C.Numer), 1e-18L * C.Numer) << A.StepNumer;
    EXPECT_LE(std::fabs(A.TickBase - C.Base), 1e-18L * C.Base) << A.TickBase;
    EXPECT_EQ(A.LabelFormat, "%g");
  }
  // The narrowest ranges: the smallest normal width, and a subnormal one.
  TAxisCore A({0, 0}, {500, 0}, 0, 1, 2, 7, "");
  Choose(A, {0, std::numeric_limits<Extended>::min(), 6, false});
  EXPECT_EQ(A.StepDenom, 1);
  EXPECT_GT(A.StepNumer, 0);
  Choose(A, {0, std::numeric_limits<Extended>::denorm_min() * 3, 6, false});
  EXPECT_EQ(A.StepDenom, 0) << "no step is that small: the end labels only";
}

TEST(AxisStep, LogarithmicFields) {
  struct {
    Extended From, To;
    double Divisions;
    // Positive: divisions per decade. Negative: decades per label. With r the decades per
    // interval, 1 to 10 has r = 1 / 5 and gives 5, while 1 to 1E12 has r = 12 / 5 = 2.4 and gives
    // -2.
    int32_t Numer;
    // 10 for divisions within a decade, otherwise ten to the number of decades, held at 10^18: 20
    // decades per label still give 10^18.
    int64_t Denom;
    // With divisions inside a decade, the power of ten at or below From in magnitude, with its
    // sign. With whole decades, the first multiple of the step inside the range: 5 to 5E11 in
    // steps of two decades starts at 100, and the reverse at 1E10.
    Extended Base;
    const char* Format;
  } const Cases[] = {
      {1, 10, 6, 5, 10, 1, "%.2g"},
      {10, 1, 6, 5, 10, 10, "%.2g"},
      {1, 1e12L, 6, -2, 100, 1, "%.1e"},
      {5, 5e11L, 6, -2, 100, 100, "%.1e"},
      {2, 20, 6, 5, 10, 1, "%.2g"},
      {1.2L, 9, 3, 2, 10, 1, "%.1g"},
      {1.5L, 4.5L, 3, 4, 10, 1, "%.1g"},
      {-1, -10, 6, 5, 10, -1, "%.2g"},
      {-10, -1, 6, 5, 10, -10, "%.2g"},
      {1, 100, 6, 2, 10, 1, "%.1g"},      // 1 / 0.4 = 2.5 rounds to 2
      {1, 1e6L, 5, -2, 100, 1, "%.1e"},   // r = 1.5 rounds to 2
      {1, 1e6L, 6, -1, 10, 1, "%.1e"},    // r = 1.2
      {1, 1e5L, 6, 1, 10, 1, "%.1g"},     // r = 1: one division per decade
      {1e12L, 1, 6, -2, 100, 1e12L, "%.1e"},
      {5e11L, 5, 6, -2, 100, 1e10L, "%.1e"},
      {0.003L, 3e4L, 6, -1, 10, 0.01L, "%.1e"},
      {0.03L, 3e9L, 6, -2, 100, 1, "%.1e"},
      {0.3L, 3e-12L, 6, -2, 100, 0.01L, "%.1e"},
      {3e9L, 0.03L, 6, -2, 100, 1e8L, "%.1e"},
      {0.001L, 0.008L, 6, 6, 10, 0.001L, "%.2g"},
      {1, 1e40L, 3, -20, 1000000000000000000, 1, "%.1e"},
  };
  for (const auto& C : Cases) {
    TAxisCore A({0, 0}, {500, 0}, 0, 1, 2, 7, "");
    Choose(A, {C.From, C.To, C.Divisions, true});
    SCOPED_TRACE(static_cast<double>(C.From));
    SCOPED_TRACE(static_cast<double>(C.To));
    ASSERT_TRUE(A.LogActive);
    EXPECT_EQ(A.StepNumer, C.Numer);
    EXPECT_EQ(A.StepDenom, C.Denom);
    EXPECT_EQ(A.TickBase, C.Base);
    EXPECT_EQ(A.LabelFormat, C.Format);
  }
}

TEST(AxisStep, LogarithmicCountsStayWithin32Bits) {
  TAxisCore A({0, 0}, {500, 0}, 0, 1, 2, 7, "");
  // Logarithmic at Divisions 0, then far more divisions than the range holds.
  Choose(A, {1, 1.000001L, 0, true});
  ASSERT_TRUE(A.LogActive);
  A.Divisions = 1e300;
  A.SetStep(ChooseStep(A));
  EXPECT_EQ(A.StepNumer, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(A.StepDenom, 10);
  // Infinitely many decades per interval.
  Choose(A, {1, std::numeric_limits<Extended>::infinity(), 6, true});
  ASSERT_TRUE(A.LogActive);
  EXPECT_EQ(A.StepNumer, -std::numeric_limits<int32_t>::max());
  EXPECT_EQ(A.StepDenom, 1000000000000000000);
  EXPECT_EQ(A.TickBase, 1);
}

// The choice only reads the axis; the axis takes the step up as its step
// fields, and a refresh chooses again only after the range has changed.
TEST(AxisStep, TheChoiceIsAValueThatTheAxisTakesUp) {
  TAxisCore A({0, 0}, {500, 0}, 0, 1, 5, 7, "");
  const TAxisStep Chosen = ChooseStep(A);
  EXPECT_EQ(Chosen, (TAxisStep{10, 2, 0.1L, "%.1f"}));
  EXPECT_TRUE(A.StepDirty);
  EXPECT_EQ(A.StepDenom, 0);
  EXPECT_EQ(A.LabelFormat, "");

  A.SetStep(Chosen);
  EXPECT_FALSE(A.StepDirty);
  EXPECT_EQ(A.Step(), Chosen);
  EXPECT_EQ(A.StepNumer, 2);

  A.Divisions = 3;  // takes effect at the next SetRange
  RefreshStep(A);
  EXPECT_EQ(A.Step(), Chosen);
  A.SetRange(0, 1);
  RefreshStep(A);
  EXPECT_FALSE(A.StepDirty);
  EXPECT_EQ(A.Step(), (TAxisStep{10, 5, 0.1L, "%.1f"}));
}
