#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graph/axis/AxisModel.h"

using namespace korvane;

namespace {

// The axes of the demonstration program's graph.
TAxisCore* XAxis() { return new TAxisCore({80, 310}, {580, 310}, 0, 1, 5, 7, " x"); }
// The caller owns the returned axis; the tests put it into a unique_ptr at once.
TAxisCore* YAxis() { return new TAxisCore({80, 310}, {80, 10}, 1, 10, 5, -7, "Ln test "); }

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

}  // namespace

TEST(AxisModel, ConstructionOfTheHorizontalAxis) {
  std::unique_ptr<TAxisCore> A(XAxis());
  EXPECT_EQ(A->Span, (TPoint{500, 0}));
  EXPECT_EQ(A->Tick, (TPoint{0, 7}));
  EXPECT_EQ(A->MinorTick, (TPoint{0, 5}));
  EXPECT_EQ(A->LabelAlignX, 2);
  EXPECT_EQ(A->LabelAlignY, 0);
  EXPECT_EQ(A->Divisions, 6.0);
  EXPECT_EQ(A->ScaleX, 500);
  EXPECT_EQ(A->ScaleY, 0);
  EXPECT_EQ(A->Origin, (TPoint{80, 310}));
  EXPECT_FALSE(A->LogActive);
  EXPECT_EQ(A->Mapping(), TAxisMapping::Linear);
  EXPECT_EQ(A->ToValue.Kind, TAxisMapping::Linear);
  EXPECT_FALSE(A->ToPixel.Inverse);
  EXPECT_TRUE(A->ToValue.Inverse);
  EXPECT_TRUE(A->StepDirty);
  EXPECT_TRUE(A->Ascending);
  EXPECT_EQ(A->Title, " x");
  EXPECT_EQ(A->ValueToX(0.5L), 330);
  EXPECT_EQ(A->ValueToY(0.5L), 310);  // constant row on a horizontal axis
  EXPECT_NEAR(static_cast<double>(A->XToValue(180)), 0.2, 1e-15);
}

TEST(AxisModel, VerticalAxisAndItsLogarithmicRange) {
  std::unique_ptr<TAxisCore> A(YAxis());
  EXPECT_EQ(A->Tick, (TPoint{-7, 0}));
  EXPECT_EQ(A->MinorTick, (TPoint{-5, 0}));
  EXPECT_EQ(A->LabelAlignX, 1);
  EXPECT_EQ(A->LabelAlignY, 2);
  EXPECT_EQ(A->ScaleX, 0);
  EXPECT_NEAR(static_cast<double>(A->ScaleY), -300.0 / 9, 1e-12);
  EXPECT_EQ(A->Origin, (TPoint{80, 343}));
  EXPECT_FALSE(A->LogActive);

  A->LogScale = true;
  A->SetRange(1, 10);
  EXPECT_TRUE(A->LogActive);
  EXPECT_EQ(A->Mapping(), TAxisMapping::Log);
  EXPECT_EQ(A->ToValue.Kind, TAxisMapping::Log);
  EXPECT_NEAR(static_cast<double>(A->ScaleY), -300 / std::log(10.0), 1e-12);
  EXPECT_EQ(A->Origin, (TPoint{80, 310}));
  EXPECT_EQ(A->ValueToY(10), 10);
  EXPECT_EQ(A->ValueToY(1), 310);
  EXPECT_NEAR(static_cast<double>(A->YToValue(160)), std::sqrt(10.0), 1e-12);
  EXPECT_EQ(A->XToValue(123), 1);  // ScaleX is 0: RangeMin
  // Back to linear when the range no longer qualifies.
  A->SetRange(0, 10);
  EXPECT_FALSE(A->LogActive);
  EXPECT_EQ(A->Mapping(), TAxisMapping::Linear);
}

TEST(AxisModel, TickLengthsAreTruncatedTowardZero) {
  TAxisCore V({0, 0}, {0, 100}, 0, 1, 5, -3, "");
  EXPECT_EQ(V.MinorTick, (TPoint{-2, 0}));  // -9 div 4
  EXPECT_EQ(V.LabelAlignX, 1);
  TAxisCore H({0, 0}, {100, 0}, 0, 1, 5, -7, "");
  EXPECT_EQ(H.Tick, (TPoint{0, -7}));
  EXPECT_EQ(H.MinorTick, (TPoint{0, -5}));
  EXPECT_EQ(H.LabelAlignY, 1);
  // A tick length whose three quarters overflow 32 bits in a naive product.
  TAxisCore Big({0, 0}, {100, 0}, 0, 1, 5, std::numeric_limits<int32_t>::max(), "");
  EXPECT_EQ(Big.MinorTick.Y, 1610612735);
}

TEST(AxisModel, EmptyRangeMapsEverythingToTheMidpoint) {
  std::unique_ptr<TAxisCore> A(XAxis());
  A->LogScale = true;
  A->SetRange(5, 5);
  EXPECT_EQ(A->RangeMin, 5);
  EXPECT_EQ(A->RangeMax, 5);
  EXPECT_EQ(A->ScaleX, 0);
  EXPECT_EQ(A->ScaleY, 0);
  // The midpoint of 80 and 580. With scale 0 the value drops out of the mapping, so even 1e30
  // lands there.
  EXPECT_EQ(A->Origin, (TPoint{330, 310}));
  EXPECT_FALSE(A->LogActive);
  for (Extended V : {-1e6L, 0.0L, 5.0L, 1e30L}) EXPECT_EQ(A->ValueToX(V), 330);
  EXPECT_EQ(A->XToValue(0), 5);
  EXPECT_EQ(A->XToValue(999), 5);
  EXPECT_TRUE(A->Ascending);
  // A range that does not compare is empty as well.
  A->SetRange(kNaN, 1);
  // Comparisons with NaN are false, so Ascending is false here, unlike for the empty range 5 to 5.
  EXPECT_FALSE(A->Ascending);
  EXPECT_EQ(A->Origin, (TPoint{330, 310}));
  EXPECT_EQ(A->ScaleX, 0);
}

TEST(AxisModel, ReversedAndNegativeLogarithmicRanges) {
  std::unique_ptr<TAxisCore> A(YAxis());
  A->LogScale = true;
  A->SetRange(10, 1);
  EXPECT_TRUE(A->LogActive);
  EXPECT_FALSE(A->Ascending);
  // The bounds are stored sorted; Ascending keeps the direction, and the first argument of
  // SetRange stays at the start point.
  EXPECT_EQ(A->RangeMin, 1);
  EXPECT_EQ(A->RangeMax, 10);
  EXPECT_EQ(A->ValueToY(10), 310);
  EXPECT_EQ(A->ValueToY(1), 10);

  A->SetRange(-10, -1);
  EXPECT_TRUE(A->LogActive);
  // Negative ranges are mapped by magnitude, and the way back from pixels restores the sign.
  EXPECT_EQ(A->ValueToY(-10), 310);
  EXPECT_EQ(A->ValueToY(-1), 10);
  EXPECT_LT(A->YToValue(160), 0);
  EXPECT_NEAR(static_cast<double>(A->YToValue(160)), -std::sqrt(10.0), 1e-12);

  A->SetRange(0, 10);
  EXPECT_FALSE(A->LogActive);
  A->SetRange(-1, 1);
  EXPECT_FALSE(A->LogActive);
}

TEST(AxisModel, LogarithmicNeedsEnoughDecades) {
  std::unique_ptr<TAxisCore> A(YAxis());
  A->LogScale = true;
  ASSERT_EQ(A->Divisions, 6);
  // The rule is 7 * log10(larger / smaller) > Divisions, strictly.
  A->SetRange(1, 7);  // 7 * 0.845 = 5.9
  EXPECT_FALSE(A->LogActive);
  A->SetRange(1, 10);  // 7 > 6
  EXPECT_TRUE(A->LogActive);
  A->Divisions = 7;  // 7 is not above 7
  A->SetRange(1, 10);
  EXPECT_FALSE(A->LogActive);
  // Tiny magnitudes whose product underflows to 0 still have the same sign.
  A->SetRange(1e-3000L, 1e-2990L);
  EXPECT_TRUE(A->LogActive);
  EXPECT_EQ(A->ValueToY(1e-3000L), 310);
  EXPECT_EQ(A->ValueToY(1e-2990L), 10);
  // So do bounds whose quotient overflows.
  A->SetRange(1e-4000L, 1e4000L);
  EXPECT_TRUE(A->LogActive);
  // 1 lies 4000 decades into 8000, so at the middle row.
  EXPECT_EQ(A->ValueToY(1), 160);
}

TEST(AxisModel, ScaleThatIsNotANumberCountsAsZero) {
  std::unique_ptr<TAxisCore> A(XAxis());
  A->ScaleX = kNaN;
  // The expected 0 is also RangeMin of this axis, which is what a zero scale returns.
  EXPECT_EQ(A->XToValue(200), 0);
  A->ScaleY = kNaN;
  EXPECT_EQ(A->YToValue(200), 0);
}

TEST(AxisModel, PixelsStayDefinedForUnrepresentablePositions) {
  std::unique_ptr<TAxisCore> A(XAxis());
  EXPECT_EQ(A->ValueToX(kNaN), 0);
  EXPECT_EQ(A->ValueToX(kInf), PixelLimit);
  EXPECT_EQ(A->ValueToX(-kInf), -PixelLimit);
  EXPECT_EQ(A->ValueToX(1e30L), PixelLimit);
  // Halves round to the even neighbour.
  EXPECT_EQ(RoundPixel(2.5L), 2);
  EXPECT_EQ(RoundPixel(3.5L), 4);
  EXPECT_EQ(RoundPixel(-2.5L), -2);
  EXPECT_EQ(RoundInt32(1e20L), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(RoundInt32(-kInf), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(RoundInt32(kNaN), 0);

  // A range of infinite width has scale 0 and an origin at the start point.
  A->SetRange(-kInf, kInf);
  EXPECT_EQ(A->ScaleX, 0);
  EXPECT_EQ(A->Origin, (TPoint{80, 310}));
  // End points that are 2^32 apart: the span saturates.
  TAxisCore Wide({std::numeric_limits<int32_t>::min(), 0}, {std::numeric_limits<int32_t>::max(), 0},
                 0, 1, 5, 7, "");
  EXPECT_EQ(Wide.Span.X, std::numeric_limits<int32_t>::max());
}

TEST(AxisModel, LabelOuterXOnBothSides) {
  std::unique_ptr<TAxisCore> Y(YAxis());
  // The flag true asks for the left edge, false for the right. The text width, 23, counts only on
  // the side where the labels stand; the gap of 14 is twice the tick length.
  EXPECT_EQ(Y->LabelOuterXForWidth(true, 160, 23), 80 - 23 - 14);
  EXPECT_EQ(Y->LabelOuterXForWidth(false, 160, 23), 94);
  // Labels on the right side of a vertical axis.
  TAxisCore R({500, 310}, {500, 10}, 1, 10, 5, 7, "");
  EXPECT_EQ(R.LabelOuterXForWidth(true, 160, 23), 500 - 14);
  EXPECT_EQ(R.LabelOuterXForWidth(false, 160, 23), 500 + 23 + 14);
  // A horizontal axis: its ends extended by twice the tick length.
  std::unique_ptr<TAxisCore> X(XAxis());
  EXPECT_EQ(X->LabelOuterXForWidth(true, 160, 23), 66);
  EXPECT_EQ(X->LabelOuterXForWidth(false, 160, 23), 594);
  // Drawn from right to left, the axis still reports its left edge for true.
  TAxisCore Back({580, 310}, {80, 310}, 0, 1, 5, -7, "");
  EXPECT_EQ(Back.LabelOuterXForWidth(true, 0, 0), 66);
  EXPECT_EQ(Back.LabelOuterXForWidth(false, 0, 0), 594);
}

TEST(AxisModel, ObliqueAxisGetsPerpendicularTicks) {
  TAxisCore A({0, 0}, {100, 100}, 0, 1, 5, 8, "");
  // The tick is perpendicular to (100, 100), and its components share the length: 4 + 4 = 8, not a
  // Euclidean length of 8.
  EXPECT_EQ(A.Tick, (TPoint{-4, 4}));
  EXPECT_EQ(A.MinorTick, (TPoint{-3, 3}));
  EXPECT_EQ(A.LabelAlignX, 1);
  EXPECT_EQ(A.LabelAlignY, 0);
}

// Where the pixel rule's origin fits 32 bits it stays as it was; beyond, the
// offset maps place values from the start value, exactly at any offset.
TEST(AxisModel, ViewsFarFromZeroMapEndToEnd) {
  struct TCase {
    Extended From, To;
    bool Rule;  // the pixel rule with its integer origin holds
  } const Cases[] = {
      {1e6L, 1e6L + 1, true},  // origin 80 - 5E8
      {4e6L, 4e6L + 1, true},  // 80 - 2E9, still within 32 bits
      {8e6L, 8e6L + 1, false},  // 80 - 4E9 is not
      {1.7e9L, 1.7e9L + 1, false},  // Unix time, one second
      {1.7e9L + 1, 1.7e9L, false},  // the same, descending
      {-1.7e9L - 1, -1.7e9L, false},  //
      {1e12L, 1e12L + 1e-6L, false},  // 16 units in the last place
      {1e300L, 1e300L + 1e290L, false},  //
      {1e4932L, 1e4932L + 1e4920L, false},  // near the largest value
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(static_cast<double>(C.From));
    for (TAxisCore* Made : {XAxis(), YAxis()}) {
      std::unique_ptr<TAxisCore> A(Made);
      A->SetRange(C.From, C.To);
      const bool Horizontal = A->Span.Y == 0;
      auto At = [&](Extended V) { return Horizontal ? A->ValueToXF(V) : A->ValueToYF(V); };
      auto Back = [&](Extended P) { return Horizontal ? A->XToValue(P) : A->YToValue(P); };
      const Extended Start = Horizontal ? 80 : 310, End = Horizontal ? 580 : 10;
      EXPECT_EQ(A->Mapping() == TAxisMapping::Linear, C.Rule);
      EXPECT_NEAR(static_cast<double>(At(C.From)), static_cast<double>(Start), C.Rule ? 0.5 : 1e-6);
      EXPECT_NEAR(static_cast<double>(At(C.To)), static_cast<double>(End), C.Rule ? 0.5 : 1e-6);
      const Extended Width = C.To - C.From;
      const Extended Inside = C.From + Width * 0.3L;
      EXPECT_NEAR(static_cast<double>(At(Inside) - At(C.From)),
                  static_cast<double>((Inside - C.From) / Width * (End - Start)), 1e-6);
      // Back from a pixel to within a millionth of a pixel's width.
      const Extended Mid = C.From + Width / 2;
      EXPECT_LE(std::fabs(Back(At(Mid)) - Mid), std::fabs(Width) * 1e-9L);
      if (!C.Rule) {
        EXPECT_EQ(A->Origin, A->StartPoint);
        EXPECT_EQ(A->ToValue.Kind, TAxisMapping::OffsetLinear);
      }
    }
  }
}

// A range so narrow that its pixels per unit pass the largest extended
// value counts its values in units of a power of two near its width.
TEST(AxisModel, NarrowRangesMapEndToEnd) {
  std::unique_ptr<TAxisCore> A(XAxis());
  for (const auto& [From, To] : {std::pair{0.0L, 1e-4930L},
                                 {1e-4930L, 0.0L},
                                 {-1e-4931L, 1e-4931L},
                                 {1e-4920L, 1e-4920L + 1e-4930L},
                                 {0.0L, std::numeric_limits<Extended>::min()},
                                 {0.0L, std::numeric_limits<Extended>::denorm_min() * 64}}) {
    SCOPED_TRACE(static_cast<double>(To));
    A->SetRange(From, To);
    EXPECT_TRUE(std::isfinite(A->ScaleX)) << A->ScaleX;
    EXPECT_EQ(A->ValueToX(From), 80);
    EXPECT_EQ(A->ValueToX(To), 580);
    EXPECT_EQ(A->ValueToX(From + (To - From) / 2), 330);
    EXPECT_EQ(A->XToValue(580), To);
  }
  // Holding 0, the origin stays the pixel of 0 (a y axis through x = 0
  // stands there).
  A->SetRange(-1e-4931L, 3e-4931L);
  EXPECT_EQ(A->Origin.X, 205);
  EXPECT_EQ(A->ValueToX(0), 205);
}

// The logarithmic maps far from their origin: a range of a millionth of a
// decade (a logarithmic axis at Divisions 0) at 10^10.
TEST(AxisModel, LogarithmicViewFarFromItsOrigin) {
  std::unique_ptr<TAxisCore> A(YAxis());
  A->LogScale = true;
  A->Divisions = 0;
  A->SetRange(1e10L, 1.000001e10L);
  ASSERT_TRUE(A->LogActive);
  EXPECT_EQ(A->Mapping(), TAxisMapping::OffsetLog);
  EXPECT_EQ(A->Origin, A->StartPoint);
  EXPECT_EQ(A->ValueToY(1e10L), 310);
  EXPECT_EQ(A->ValueToY(1.000001e10L), 10);
  EXPECT_NEAR(static_cast<double>(A->YToValue(160)), 1e10 * std::sqrt(1.000001), 1e-4);
  A->SetRange(-1e10L, -1.000001e10L);
  EXPECT_EQ(A->ValueToY(-1.000001e10L), 10);
  EXPECT_LT(A->YToValue(160), 0);
  // Where the rule's origin fits, the rule's maps.
  A->SetRange(1, 1.000001L);
  EXPECT_EQ(A->Mapping(), TAxisMapping::Log);
}
