#include "graph/layout/AxisTicks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "graph/axis/AxisMath.h"
#include "graph/axis/TidyExponent.h"
#include "rtl/FloatText.h"

namespace korvane {

namespace {

using namespace axismath;

// Tick indices beyond this are not drawn: a range whose label indices
// reach 2^63 spans only a few units in the last place of its values, whose
// labels could not be told apart.
constexpr Extended kIndexLimit = 0x1p63L - 4 * TickRunLimit;

// Comparisons of a quotient with a threshold, taking values within the snap
// tolerance as equal.
bool LessEq(Extended X, Extended Y) {
  return X <= Y + SnapTolerance * std::fmax(std::fmax(std::fabs(X), std::fabs(Y)), 1.0L);
}
bool GreaterEq(Extended X, Extended Y) { return LessEq(Y, X); }
bool Less(Extended X, Extended Y) { return !LessEq(Y, X); }
bool Greater(Extended X, Extended Y) { return !LessEq(X, Y); }

// Calls F(i) for the integers i from From to To (both integral already); a
// run that is too long or lies beyond the representable indices is skipped.
template <class F>
void ForEach(Extended From, Extended To, F&& Fn) {
  if (!(From <= To)) return;
  if (!(std::fabs(From) <= kIndexLimit && std::fabs(To) <= kIndexLimit)) return;
  if (To - From >= TickRunLimit) return;
  const int64_t I1 = static_cast<int64_t>(To);
  for (int64_t I = static_cast<int64_t>(From); I <= I1; ++I) Fn(I);
}

class TBuilder {
 public:
  explicit TBuilder(Extended ASign = 1) : FSign(ASign) {}
  void Minor(Extended V) { Add(tkMinor, V); }
  void Label(Extended V) { Add(tkLabel, V); }
  void Title(Extended V) { Add(tkTitle, V); }
  void Add(TTickKind Kind, Extended V, TTickAnchor Anchor = taValue) {
    Out.push_back({Kind, FSign * V, Anchor});
  }
  std::vector<TTickCommand> Out;

 private:
  Extended FSign;
};

// ---------------------------------------------------------------------------
// End labels and the linear layout.

void LayoutEnds(const TAxisCore& A, TBuilder& Ticks) {
  const bool Empty = IsZeroScale(A.ScaleX) && IsZeroScale(A.ScaleY);
  const bool Two = A.Divisions == 2;
  if (Two) Ticks.Add(tkLabel, A.RangeStart(), Empty ? taStartPoint : taValue);
  Ticks.Add(tkTitle, A.RangeEnd(), Two && Empty ? taEndPoint : taValue);
}

// Whether the tick of value V lies on the axis: its rounded pixel within the
// box of the two end points.
bool OnAxis(const TAxisCore& A, Extended V) {
  const int32_t X = A.ValueToX(V), Y = A.ValueToY(V);
  return X >= std::min(A.StartPoint.X, A.EndPoint.X) &&
         X <= std::max(A.StartPoint.X, A.EndPoint.X) &&
         Y >= std::min(A.StartPoint.Y, A.EndPoint.Y) && Y <= std::max(A.StartPoint.Y, A.EndPoint.Y);
}

// The first and last index I whose tick Numer * I / Denom lies in the range
// (First > Last when none does). The quotients snap to a nearby integer, so
// that a tick meant to stand at a range end is drawn there; a snap that
// would take the tick off the axis is not made (far from 0 the tolerance of
// a quotient spans whole steps).
struct TIndexSpan {
  Extended First, Last;
};
TIndexSpan IndicesInRange(const TAxisCore& A, Extended Numer, Extended Denom) {
  const Extended Low = Denom * A.RangeMin / Numer;
  const Extended High = Denom * A.RangeMax / Numer;
  TIndexSpan Out{SnapCeil(Low), SnapFloor(High)};
  if (Out.First < std::ceil(Low) && !OnAxis(A, Numer * Out.First / Denom))
    Out.First = std::ceil(Low);
  if (Out.Last > std::floor(High) && !OnAxis(A, Numer * Out.Last / Denom))
    Out.Last = std::floor(High);
  return Out;
}

void LayoutLinear(const TAxisCore& A, const TAxisStep& Step, TBuilder& Ticks) {
  const Extended Base = Step.TickBase;
  const TIndexSpan Minors = IndicesInRange(A, Base, 1);
  ForEach(Minors.First, Minors.Last, [&](int64_t I) { Ticks.Minor(I * Base); });

  const Extended Denom = static_cast<Extended>(Step.Denom);
  const Extended Numer = Step.Numer;
  const TIndexSpan Labels = IndicesInRange(A, Numer, Denom);
  // The title goes with the multiple nearest the end point, or to the end
  // point itself when no multiple of the step lies on the axis.
  Extended Title = A.RangeEnd();
  if (Labels.First <= Labels.Last) {
    const Extended Nearest = (A.Ascending ? Labels.Last : Labels.First) * Numer / Denom;
    if (OnAxis(A, Nearest)) Title = Nearest;
  }
  // Label indices are 64-bit integers, and their products with Numer
  // are exact in extended arithmetic while they fit 64 bits, so that every
  // label value that 32-bit products gave comes out the same. A range only
  // a few units in the last place wide has label values that round together
  // or off the axis: only labels that are new, on the axis and on the start
  // side of the title are drawn.
  const Extended I0 = A.Ascending ? Labels.First : Labels.First + 1;
  const Extended I1 = A.Ascending ? Labels.Last - 1 : Labels.Last;
  Extended Previous = -INFINITY;
  ForEach(I0, I1, [&](int64_t I) {
    const Extended V = Numer * static_cast<Extended>(I) / Denom;
    const bool BeforeTitle = A.Ascending ? V < Title : V > Title;
    if (V > Previous && BeforeTitle && OnAxis(A, V)) Ticks.Label(V);
    Previous = std::fmax(Previous, V);
  });
  Ticks.Title(Title);
}

// ---------------------------------------------------------------------------
// The logarithmic layout. It works on magnitudes: Start and End are the
// magnitudes of the range values at the start and end points, Base is that
// of TickBase (the first labelled value; with two or more divisions per
// decade, the decade start at or below Start), and the builder gives every
// value the sign of the range. StepCode is StepNumer: -n for a label every
// n decades, else the number of divisions per decade, which picks the
// multipliers labelled in each decade (the label set). The range is rising
// when Start < End and falling otherwise; every layout draws its labels from
// the start point toward the end point and gives the title to the one
// nearest the end point, except the two layouts inside one decade, whose
// tables give their own order.
//
// Worked example: the range 2 to 20 with Divisions 6 spans one decade in five
// intervals, so StepCode is 5 (labels 1, 1.5, 2, 3, 5, 7 in each decade) and
// Base is 1. Rising over more than one decade (End / Base = 20):
//   first decade, from 2 (StartRatio 2 > 1): minor ticks at 2 to 9 (no
//     tenths: the start lies above 1.5); labels 2, 3, 5, 7, the multipliers
//     at or above StartRatio; then Decade = 10;
//   whole decades: floor(log10(20 / 10)) = 0 of them;
//   last decade, from 10 to 20 (EndRatio 2, HighestWhole 2): minor ticks at
//     10, 11, ..., 19 (tenths of the decade value) and at the whole
//     multipliers from 4 to 2 (none); labels 10 and 15, and the title at 20,
//     the largest multiplier within the range.
// Falling from 20 to 2 instead, Base is 10 (the decade start at or below 20):
//   first decade, below 20 (StartRatio 2): minor ticks at 11 to 19; labels 20
//     and 15, the multipliers other than 1 at or below StartRatio, from the
//     largest down (10 itself comes with the next decade);
//   whole decades: none, End / Base = 0.2 being above a tenth;
//   last decade, from 10 down to 2 with Decade = 1: minor ticks at 2 to 9;
//     labels 10, 7, 5, 3 and the title at 2, the smallest multiplier at or
//     above End.

struct TLogLayout {
  TBuilder& Ticks;
  int32_t StepCode;
  Extended Start, End, Base;
  std::span<const Extended> LabelSet;
  bool DecadeMinors;  // minor ticks at 2 to 9 of each decade when labels are whole decades

  // Five or more divisions per decade: the label 1.5 and minor ticks at
  // every tenth of the decade value from 1.1 to 1.9.
  bool Fine() const { return StepCode >= 5; }

  // Minor ticks at M * Decade, or at M * Decade / 10, for M from First to
  // Last.
  void Multiples(Extended First, Extended Last, Extended Decade) {
    ForEach(First, Last, [&](int64_t M) { Ticks.Minor(M * Decade); });
  }
  void Tenths(Extended First, Extended Last, Extended Decade) {
    ForEach(First, Last, [&](int64_t M) { Ticks.Minor(M * Decade / 10); });
  }
  // The minor ticks of the whole decade from Decade to 10 Decade.
  void WholeDecadeMinors(Extended Decade) {
    if (Fine()) {
      Tenths(11, 19, Decade);
      Multiples(4, 9, Decade);
    } else {
      Multiples(2, 9, Decade);
    }
  }

  void EveryNDecades();
  void DecadeMultiples();
  void RisingInsideDecade();
  void RisingOverDecades();
  void FallingInsideDecade();
  void FallingOverDecades();
};

void TLogLayout::EveryNDecades() {
  const int64_t DecadesPerLabel = std::max<int64_t>(-int64_t{StepCode}, 1);
  const Extended Step = Pow10(DecadesPerLabel);
  const bool Rising = Start < End;
  if (StepCode <= -2) {
    // A minor tick at every power of ten of the range (a label covers its own).
    const int64_t FirstPower = CeilLog10(Rising ? Start : End);
    const int64_t LastPower = FloorLog10(Rising ? End : Start);
    ForEach(FirstPower, LastPower, [&](int64_t K) { Ticks.Minor(Pow10(K)); });
  }
  if (DecadeMinors) DecadeMultiples();
  Extended Decade = Base;
  if (Rising) {
    const int64_t Count = FloorLog10Ratio(End, Decade) / DecadesPerLabel;
    for (int64_t i = 0; i < Count; ++i) {
      Ticks.Label(Decade);
      Decade *= Step;
    }
  } else {
    const int64_t Count = -(CeilLog10Ratio(End, Decade) / DecadesPerLabel);
    for (int64_t i = 0; i < Count; ++i) {
      Ticks.Label(Decade);
      Decade /= Step;
    }
  }
  Ticks.Title(Decade);
}

// Minor ticks at 2 to 9 times every power of ten of the range, those of the
// decades at its ends that lie within it; none when there would be more
// than a run holds.
void TLogLayout::DecadeMultiples() {
  const Extended Low = std::fmin(Start, End), High = std::fmax(Start, End);
  const int64_t First = FloorLog10(Low), Last = FloorLog10(High);
  if (Last - First >= TickRunLimit / 8) return;
  for (int64_t K = First; K <= Last; ++K) {
    const Extended Decade = Pow10(K);
    for (int M = 2; M <= 9; ++M)
      if (GreaterEq(M * Decade / Low, 1) && LessEq(M * Decade / High, 1)) Ticks.Minor(M * Decade);
  }
}

// From Start up to End below 10 Base. The labels: the title first, then the
// others from the largest down; Base itself is labelled in some rows even
// when Start lies above it.
void TLogLayout::RisingInsideDecade() {
  const Extended StartRatio = Start / Base, EndRatio = End / Base;
  if (Fine() && LessEq(StartRatio, 1.5L)) {
    Tenths(SnapCeil(10 * StartRatio), 19, Base);
    Multiples(std::fmax(SnapCeil(StartRatio), 4), SnapFloor(EndRatio), Base);
  } else {
    Multiples(SnapCeil(StartRatio), SnapFloor(EndRatio), Base);
  }
  // The whole multipliers of Base within the range run from LowestWhole to
  // HighestWhole; LowestHalf counts the first multiple of a half in halves
  // (3 means 1.5).
  const Extended HighestWhole = SnapFloor(EndRatio);
  const Extended LowestWhole = SnapCeil(StartRatio);
  const Extended LowestHalf = SnapCeil(2 * StartRatio);
  const bool FromDecadeStart = LessEq(StartRatio, 1);
  switch (std::min(StepCode, int32_t{5})) {
    case 2:
      Ticks.Title(3 * Base);
      Ticks.Label(Base);
      break;
    case 3:
      if (GreaterEq(EndRatio, 5)) {
        Ticks.Title(5 * Base);
        Ticks.Label(2 * Base);
        if (FromDecadeStart) Ticks.Label(Base);
      } else {
        Ticks.Title(2 * Base);
        Ticks.Label(Base);
      }
      break;
    case 4:
      if (HighestWhole <= 2) {
        Ticks.Title(2 * Base);
        Ticks.Label(Base);
      } else if (HighestWhole <= 4) {
        Ticks.Title(3 * Base);
        Ticks.Label(2 * Base);
        if (FromDecadeStart) Ticks.Label(Base);
      } else {
        Ticks.Title(5 * Base);
        Ticks.Label(3 * Base);
        if (LowestWhole <= 1) {
          Ticks.Label(2 * Base);
          Ticks.Label(Base);
        } else if (LowestWhole == 2) {
          Ticks.Label(2 * Base);
        }
      }
      break;
    default:  // 5 or more
      if (HighestWhole <= 2) {
        Ticks.Title(2 * Base);
        Ticks.Label(1.5L * Base);
        if (FromDecadeStart) Ticks.Label(Base);
      } else if (HighestWhole <= 4) {
        Ticks.Title(3 * Base);
        Ticks.Label(2 * Base);
        if (LowestHalf <= 3) Ticks.Label(1.5L * Base);
        if (LowestHalf <= 2) Ticks.Label(Base);
      } else if (HighestWhole <= 6) {
        Ticks.Title(5 * Base);
        Ticks.Label(3 * Base);
        if (LowestHalf <= 4) Ticks.Label(2 * Base);
        if (LowestHalf <= 3) Ticks.Label(1.5L * Base);
        if (LowestHalf <= 2) Ticks.Label(Base);
      } else {
        Ticks.Title(7 * Base);
        Ticks.Label(5 * Base);
        if (LowestHalf <= 6) Ticks.Label(3 * Base);
        if (LowestHalf <= 4) Ticks.Label(2 * Base);
        if (LowestHalf <= 3) Ticks.Label(1.5L * Base);
        if (LowestHalf <= 2) Ticks.Label(Base);
      }
      break;
  }
}

// From Start up over one or more decade boundaries to End: the part of the
// first decade above Start, the whole decades, and the part of the last one
// up to End, whose largest label carries the title.
void TLogLayout::RisingOverDecades() {
  Extended Decade = Base;
  const Extended StartRatio = Start / Base;
  if (Greater(StartRatio, 1)) {
    if (Fine() && LessEq(StartRatio, 1.5L)) {
      Tenths(SnapCeil(10 * StartRatio), 19, Base);
      Multiples(4, 9, Base);
    } else {
      Multiples(SnapCeil(StartRatio), 9, Base);
    }
    for (const Extended X : LabelSet)
      if (GreaterEq(X, StartRatio)) Ticks.Label(X * Base);
    Decade = 10 * Base;
  }
  const int64_t WholeDecades = FloorLog10Ratio(End, Decade);
  for (int64_t i = 0; i < WholeDecades; ++i) {
    WholeDecadeMinors(Decade);
    for (const Extended X : LabelSet) Ticks.Label(X * Decade);
    Decade = 10 * Decade;
  }
  const Extended EndRatio = End / Decade;
  const Extended HighestWhole = SnapFloor(EndRatio);
  if (Fine()) {
    Tenths(10, std::fmin(19, SnapFloor(10 * EndRatio)), Decade);
    Multiples(4, HighestWhole, Decade);
  } else {
    Multiples(2, HighestWhole, Decade);
  }
  size_t Taken = 1;  // the multiplier 1 is always taken
  while (Taken < LabelSet.size() && LessEq(LabelSet[Taken], EndRatio)) ++Taken;
  for (size_t i = 0; i + 1 < Taken; ++i) Ticks.Label(LabelSet[i] * Decade);
  Ticks.Title(LabelSet[Taken - 1] * Decade);
}

// From Start down to End above Base, both within one decade. The labels:
// the title first (after 5 Base for two or three divisions), then the others
// upward.
void TLogLayout::FallingInsideDecade() {
  const Extended StartRatio = Start / Base, EndRatio = End / Base;
  if (Fine() && LessEq(EndRatio, 1.5L)) {
    Tenths(SnapCeil(10 * EndRatio), 19, Base);
    Multiples(std::fmax(SnapCeil(EndRatio), 4), SnapFloor(StartRatio), Base);
  } else {
    Multiples(SnapCeil(EndRatio), SnapFloor(StartRatio), Base);
  }
  // As in RisingInsideDecade, from the low end (End) to the high end (Start).
  const Extended LowestHalf = SnapCeil(2 * EndRatio);
  const Extended HighestWhole = SnapFloor(StartRatio);
  switch (std::min(StepCode, int32_t{5})) {
    case 2:
    case 3:
      Ticks.Label(5 * Base);
      Ticks.Title(2 * Base);
      break;
    case 4:
      if (Greater(EndRatio, 2)) {
        Ticks.Title(3 * Base);
        Ticks.Label(5 * Base);
      } else {
        Ticks.Title(2 * Base);
        Ticks.Label(3 * Base);
        if (GreaterEq(StartRatio, 5)) Ticks.Label(5 * Base);
      }
      break;
    default:  // 5 or more
      if (LowestHalf <= 3) {
        Ticks.Title(1.5L * Base);
        Ticks.Label(2 * Base);
        if (HighestWhole >= 3) Ticks.Label(3 * Base);
        if (HighestWhole >= 5) Ticks.Label(5 * Base);
        if (HighestWhole >= 7) Ticks.Label(7 * Base);
      } else if (LowestHalf <= 5) {
        Ticks.Title(2 * Base);
        Ticks.Label(3 * Base);
        if (HighestWhole >= 5) Ticks.Label(5 * Base);
        if (HighestWhole >= 7) Ticks.Label(7 * Base);
      } else if (LowestHalf <= 9) {
        Ticks.Title(3 * Base);
        Ticks.Label(5 * Base);
        if (GreaterEq(StartRatio, 7)) Ticks.Label(7 * Base);
      } else {
        Ticks.Title(5 * Base);
        Ticks.Label(7 * Base);
      }
      break;
  }
}

// From Start down over one or more decade boundaries to End: the part of
// the first decade below Start (its decade value is labelled with the next
// decade), the whole decades from the top down, and the part of the last one
// down to End, whose smallest label carries the title.
void TLogLayout::FallingOverDecades() {
  Extended Decade = Base;
  const Extended StartRatio = Start / Decade;
  if (Greater(StartRatio, 1)) {
    if (Fine() && (GreaterEq(StartRatio, 1.5L) || LessEq(End / Decade, 0.15L))) {
      Tenths(11, std::fmin(SnapFloor(10 * StartRatio), 19), Decade);
      Multiples(4, SnapFloor(StartRatio), Decade);
    } else {
      Multiples(2, SnapFloor(StartRatio), Decade);
    }
    for (size_t i = LabelSet.size(); i-- > 1;)
      if (LessEq(LabelSet[i], StartRatio)) Ticks.Label(LabelSet[i] * Decade);
  }
  const int64_t WholeDecades = -CeilLog10Ratio(End, Decade);
  for (int64_t c = 0; c < WholeDecades; ++c) {
    Ticks.Label(Decade);
    Decade = Decade / 10;
    WholeDecadeMinors(Decade);
    for (size_t i = LabelSet.size(); i-- > 1;) Ticks.Label(LabelSet[i] * Decade);
  }
  Decade = Decade / 10;
  const Extended EndRatio = End / Decade;
  if (Fine() && LessEq(EndRatio, 1.5L)) {
    Tenths(SnapCeil(10 * EndRatio), 19, Decade);
    Multiples(SnapCeil(EndRatio), 9, Decade);
  } else {
    Multiples(SnapCeil(EndRatio), 9, Decade);
  }
  // 10 Decade, then the multipliers at or above End from the largest down;
  // the smallest of them carries the title.
  std::vector<Extended> Values{10 * Decade};
  for (size_t i = LabelSet.size(); i-- > 0;)
    if (GreaterEq(LabelSet[i], EndRatio)) Values.push_back(LabelSet[i] * Decade);
  for (size_t i = 0; i + 1 < Values.size(); ++i) Ticks.Label(Values[i]);
  Ticks.Title(Values.back());
}

// The multipliers labelled in each decade, by the number of divisions per
// decade: 2, 3, 4, and 5 or more.
constexpr Extended kTwoDivisions[] = {1, 3};
constexpr Extended kThreeDivisions[] = {1, 2, 5};
constexpr Extended kFourDivisions[] = {1, 2, 3, 5};
constexpr Extended kFineDivisions[] = {1, 1.5L, 2, 3, 5, 7};

void LayoutLog(const TAxisCore& A, const TAxisStep& Step, const TTickOptions& Options,
               std::vector<TTickCommand>& Out) {
  const Extended Start = std::fabs(A.RangeStart()), End = std::fabs(A.RangeEnd());
  const Extended Base = std::fabs(Step.TickBase);
  const bool Finite = std::isfinite(Start) && std::isfinite(End) && std::isfinite(Base);
  if (!Finite || !(Start > 0) || !(End > 0) || !(Base > 0) || Start == End) return;
  TBuilder Ticks(A.RangeMin < 0 ? -1 : 1);
  const auto StepCode = static_cast<int32_t>(ToInt64(Step.Numer, INT32_MAX));
  std::span<const Extended> LabelSet;
  if (StepCode <= 2)
    LabelSet = kTwoDivisions;
  else if (StepCode == 3)
    LabelSet = kThreeDivisions;
  else if (StepCode == 4)
    LabelSet = kFourDivisions;
  else
    LabelSet = kFineDivisions;
  TLogLayout Lay{Ticks, StepCode, Start, End, Base, LabelSet, Options.DecadeMinors};
  if (StepCode <= 1)
    Lay.EveryNDecades();
  else if (Start < End)
    Less(End / Base, 10) ? Lay.RisingInsideDecade() : Lay.RisingOverDecades();
  else
    Greater(End / Base, 1) ? Lay.FallingInsideDecade() : Lay.FallingOverDecades();
  Out = std::move(Ticks.Out);
}

}  // namespace

std::vector<TTickCommand> LayoutTicks(const TAxisCore& Axis, const TTickOptions& Options) {
  return LayoutTicks(Axis, Axis.Step(), Options);
}

std::vector<TTickCommand> LayoutTicks(const TAxisCore& Axis, const TAxisStep& Step,
                                      const TTickOptions& Options) {
  if (Step.Denom == 0) {
    TBuilder Ticks;
    LayoutEnds(Axis, Ticks);
    return std::move(Ticks.Out);
  }
  if (Axis.LogActive) {
    std::vector<TTickCommand> Out;
    LayoutLog(Axis, Step, Options, Out);
    return Out;
  }
  TBuilder Ticks;
  if (Step.Numer != 0 && std::isfinite(Step.Numer) && Step.TickBase > 0)
    LayoutLinear(Axis, Step, Ticks);
  return std::move(Ticks.Out);
}

std::string LabelText(const TAxisStep& Step, Extended Value) {
  return FormatFloat(Step.Format, Value);
}

std::string LabelText(const TAxisCore& Axis, Extended Value) {
  return LabelText(Axis.Step(), Value);
}

TTickTexts TickTexts(const TAxisCore& Axis, const TAxisStep& Step, const TTickCommand& Command,
                     TLabelForm Form) {
  if (Command.Kind == tkMinor) return {};
  const std::string Number = LabelText(Step, Command.Value);
  TTickTexts Out;
  if (Command.Kind == tkLabel) {
    Out.Text = Number;
  } else {
    switch (Axis.LabelAlignX) {
      case 0:  // labels right of the ticks: the title reads on outward
        Out.Text = Number + Axis.Title;
        break;
      case 1:  // labels left of the ticks: the title before the number
        Out.Text = Axis.Title + Number;
        break;
      default:
        Out.Text = Number;
        Out.After = Axis.Title;
        Out.TitleAfter = true;
        break;
    }
  }
  // The whole text is tidied, a title standing before the number included.
  if (Form == lfShortExponent) Out.Text = TidyExponent(Out.Text, Step.Format);
  return Out;
}

}  // namespace korvane
