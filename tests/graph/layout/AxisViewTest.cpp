#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "graph/axis/AxisStep.h"
#include "graph/axis/AxisView.h"
#include "graph/layout/AxisTicks.h"

using namespace korvane;

namespace {

constexpr Extended kMax = std::numeric_limits<Extended>::max();
constexpr Extended kMin = std::numeric_limits<Extended>::min();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();

std::unique_ptr<TAxisCore> XAxis(Extended From, Extended To) {
  auto A = std::make_unique<TAxisCore>(TPoint{80, 310}, TPoint{580, 310}, From, To, 5, 7, "");
  return A;
}
std::unique_ptr<TAxisCore> LogYAxis(Extended From, Extended To) {
  auto A = std::make_unique<TAxisCore>(TPoint{80, 310}, TPoint{80, 10}, 1, 2, 5, -7, "");
  A->LogScale = true;
  A->SetRange(From, To);
  return A;
}

// Zooms N times by Factor about the pixel At, as a host does on each notch
// of the wheel.
void Zoom(TAxisCore& A, Extended At, Extended Factor, int N) {
  for (int i = 0; i < N; ++i) {
    Extended From, To;
    if (ZoomedRange(A, At, Factor, From, To)) A.SetRange(From, To);
  }
}

size_t Labels(TAxisCore& A) {
  A.SetStep(ChooseStep(A));
  size_t N = 0;
  for (const TTickCommand& C : LayoutTicks(A)) N += C.Kind != tkMinor;
  return N;
}

}  // namespace

TEST(AxisView, WhatTheAxisCanShow) {
  const auto A = XAxis(0, 1);
  struct {
    Extended From, To;
    bool Shown;
  } const Cases[] = {
      {0, 1, true},
      {1, 0, true},
      {1.7e9L, 1.7e9L + 7e-5L, true},  // labels 10^-5 apart: 1700000000.00001
      {1.7e9L, 1.7e9L + 6e-5L, false},
      {1, 1 + 7e-14L, true},  // 1.00000000000001
      {1, 1 + 6e-14L, false},
      {1e-300L, 1.0000000000001e-300L, true},
      {0, kMin, true},
      {0, kMin / 2, false},
      {-kMax / 2, kMax / 2, true},
      {-kMax, kMax, false},  // wider than the largest value
      {kNaN, 1, false},
      {1, 1, false},
      {0, std::numeric_limits<Extended>::infinity(), false},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(CanShowRange(*A, C.From, C.To), C.Shown) << C.From << " .. " << C.To;
  // On the logarithmic mapping the magnitudes stay normal, however many
  // decades they span.
  const auto L = LogYAxis(1, 10);
  EXPECT_TRUE(CanShowRange(*L, 1e-4000L, 1e4000L));
  EXPECT_TRUE(CanShowRange(*L, -1e4000L, -1e-4000L));
  EXPECT_FALSE(CanShowRange(*L, 1e-4940L, 1));
}

TEST(AxisView, ZoomingInFarFromZeroKeepsTheValueUnderTheMouseUntilTheNarrowest) {
  const auto A = XAxis(1e6L, 1e6L + 1);
  const Extended Under = A->XToValue(245);  // 1000000.33
  // Within half a pixel, by which the pixel rule's integer origin may move
  // the range, and no further however many notches.
  for (int i = 0; i < 7; ++i) {
    Zoom(*A, 245, 0.8L, 1);
    ASSERT_LE(std::fabs(A->XToValue(245) - Under), 0.5L / A->ScaleX) << i;
  }
  EXPECT_NEAR(static_cast<double>(A->RangeMax - A->RangeMin), std::pow(0.8, 7), 1e-12);
  // On until the narrowest range, where it stops; labels all the way, each
  // with its own text.
  for (int i = 0; i < 40; ++i) {
    Zoom(*A, 245, 0.8L, 5);
    ASSERT_GE(Labels(*A), 2u) << i;
    std::string Previous;
    for (const TTickCommand& C : LayoutTicks(*A)) {
      if (C.Kind == tkMinor) continue;
      const std::string Text = LabelText(*A, C.Value);
      ASSERT_NE(Text, Previous) << i;
      Previous = Text;
    }
  }
  const Extended Narrowest = A->RangeMax - A->RangeMin;
  EXPECT_GE(Narrowest, NarrowestWidth(*A, A->RangeMax));
  EXPECT_LE(Narrowest, NarrowestWidth(*A, A->RangeMax) * 1.07L);
  EXPECT_LE(std::fabs(A->XToValue(245) - Under), Narrowest / 500);
  Zoom(*A, 245, 0.8L, 1);
  EXPECT_EQ(A->RangeMax - A->RangeMin, Narrowest);
}

TEST(AxisView, ZoomingOutStopsAtTheWidest) {
  const auto A = XAxis(0, 1);
  Zoom(*A, 245, 1.25L, 3000);  // 1.25^3000 = 10^290
  EXPECT_NEAR(static_cast<double>(-A->RangeMin / (A->RangeMax - A->RangeMin)), 0.33, 1e-9);
  Zoom(*A, 245, 1.25L, 50000);
  EXPECT_TRUE(CanShowRange(*A, A->RangeMin, A->RangeMax));
  EXPECT_GE(A->RangeMax - A->RangeMin, kMax * 0.99L);
  EXPECT_GE(Labels(*A), 2u);
  // Back in: the value under the mouse is where the widest range put it.
  const Extended Under = A->XToValue(245);
  Zoom(*A, 245, 0.8L, 10);
  EXPECT_LE(std::fabs(A->XToValue(245) - Under), (A->RangeMax - A->RangeMin) * 1e-9L);
}

TEST(AxisView, ALogarithmicAxisZoomsInLogarithmsAndTurnsLinearWhenNarrow) {
  const auto A = LogYAxis(1, 1000);
  Extended From, To;
  ASSERT_TRUE(ZoomedRange(*A, 160, 0.5L, From, To));
  EXPECT_NEAR(static_cast<double>(std::log10(To / From)), 1.5, 1e-12);
  EXPECT_NEAR(static_cast<double>(std::sqrt(From * To)), std::sqrt(1000.0), 1e-9);
  Zoom(*A, 160, 2, 20);  // out to the magnitudes of the normal values
  EXPECT_TRUE(A->LogActive);
  EXPECT_GE(A->RangeMin, kMin);
  EXPECT_TRUE(std::isfinite(A->RangeMax));
  EXPECT_GT(std::log10(A->RangeMax / 1e4000L) + std::log10(1e4000L / A->RangeMin), 9800);
  Zoom(*A, 160, 0.5L, 200);  // in until linear, and then the linear limits
  EXPECT_FALSE(A->LogActive);
  EXPECT_TRUE(CanShowRange(*A, A->RangeMin, A->RangeMax));
}

TEST(AxisView, PanningMovesBothEndsByTheSameValues) {
  const auto A = XAxis(1.7e9L, 1.7e9L + 1);
  Extended From, To;
  ASSERT_TRUE(PannedRange(*A, -50, From, To));  // the mouse dragged 50 pixels right
  EXPECT_NEAR(static_cast<double>(From - 1.7e9L), -0.1, 1e-9);
  EXPECT_NEAR(static_cast<double>(To - From), 1, 1e-9);
  const auto L = LogYAxis(1, 1000);  // 100 pixels a decade
  ASSERT_TRUE(PannedRange(*L, -100, From, To));  // up by a decade
  EXPECT_NEAR(static_cast<double>(From), 10, 1e-12);
  EXPECT_NEAR(static_cast<double>(To), 10000, 1e-9);
  // Not beyond the largest value, nor on an empty range.
  const auto Far = XAxis(kMax / 2, kMax);
  EXPECT_FALSE(PannedRange(*Far, 500, From, To));
  Far->SetRange(3, 3);
  EXPECT_FALSE(PannedRange(*Far, 5, From, To));
}

TEST(AxisView, FittingABoxKeepsItsCentre) {
  const auto A = XAxis(0, 1);
  Extended From = 1.7e9L, To = 1.7e9L + 1e-7L;  // narrower than the narrowest
  ASSERT_TRUE(FitRange(*A, From, To, 1.7e9L + 0.25e-7L));
  EXPECT_GE(To - From, NarrowestWidth(*A, To));
  EXPECT_NEAR(static_cast<double>((1.7e9L + 0.25e-7L - From) / (To - From)), 0.25, 1e-2);
  From = 2;
  To = 1;  // within the limits: as it was
  ASSERT_TRUE(FitRange(*A, From, To, 1.5L));
  EXPECT_EQ(From, 2);
  EXPECT_EQ(To, 1);
  From = -kMax;
  To = kMax;  // wider than the widest: narrowed about 0
  ASSERT_TRUE(FitRange(*A, From, To, 0));
  EXPECT_EQ(To - From, kMax);
  EXPECT_EQ(From, -kMax / 2);
  From = kNaN;
  EXPECT_FALSE(FitRange(*A, From, To, 0));
  EXPECT_TRUE(std::isnan(From));
}
