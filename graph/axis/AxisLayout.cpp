/*
 * Turns an axis's range and step settings into a list of tick commands, and a command into the
 * text drawn at its tick. LayoutTicks picks one of three layouts: the range ends alone, a linear
 * run of steps, or a logarithmic layout that LayoutLog hands to one of five TLogLayout methods.
 * Each layout appends to a TBuilder, whose list becomes the result. The order of labels and title
 * in that list differs between layouts, so the title must be found by its kind, not its place.
 * TickTexts then works on one command at a time and needs the same axis, for its label format,
 * title and alignment.
 */
#include "graph/axis/AxisLayout.h"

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

constexpr Extended kIndexLimit = 0x1p62L;  // tick indices beyond this are not drawn

// Comparisons of a quotient with a threshold, taking values within the snap
// tolerance as equal.
bool LessEq(Extended X, Extended Y) {
  // The tolerance grows with the larger magnitude but never falls below that for 1. The three
  // comparisons below derive from this one, so two values within the tolerance are neither Less
  // nor Greater, and exactly one branch takes a quotient lying on a threshold.
  return X <= Y + SnapTolerance * std::fmax(std::fmax(std::fabs(X), std::fabs(Y)), 1.0L);
}
bool GreaterEq(Extended X, Extended Y) { return LessEq(Y, X); }
bool Less(Extended X, Extended Y) { return !LessEq(Y, X); }
bool Greater(Extended X, Extended Y) { return !LessEq(X, Y); }

// Calls F(i) for the integers i from From to To (both integral already); a
// run that is too long or lies beyond the representable indices is skipped.
template <class F>
void ForEach(Extended From, Extended To, F&& Fn) {
  // Written as a negation so that a NaN bound also ends here.
  if (!(From <= To)) return;
  // Must come before the casts: a floating value outside the int64_t range has no defined
  // conversion.
  if (!(std::fabs(From) <= kIndexLimit && std::fabs(To) <= kIndexLimit)) return;
  if (To - From >= TickRunLimit) return;
  const int64_t I1 = static_cast<int64_t>(To);
  for (int64_t I = static_cast<int64_t>(From); I <= I1; ++I) Fn(I);
}

// Collects commands in the order they are added. The sign applies to every value, which lets the
// logarithmic code work on magnitudes alone and still place ticks on a negative range.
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

void LayoutEnds(const TAxisCore& A, TBuilder& B) {
  // With both scales zero the end values cannot be told apart by position, so for two divisions
  // the label and the title are anchored to the start and end points instead.
  const bool Empty = IsZeroScale(A.ScaleX) && IsZeroScale(A.ScaleY);
  const bool Two = A.Divisions == 2;
  if (Two) B.Add(tkLabel, A.RangeStart(), Empty ? taStartPoint : taValue);
  B.Add(tkTitle, A.RangeEnd(), Two && Empty ? taEndPoint : taValue);
}

// Minor ticks are the multiples of TickBase in the range; labels are the multiples of StepNumer /
// StepDenom. With a range of 0 to 2, StepNumer 5 and StepDenom 10, Low is 0 and High is 4: an
// ascending axis gets labels at 0, 0.5, 1 and 1.5 and its title at 2, a descending one labels at
// 0.5 to 2 and its title at 0.
void LayoutLinear(const TAxisCore& A, TBuilder& B) {
  const Extended Base = A.TickBase;
  ForEach(SnapCeil(A.RangeMin / Base), SnapFloor(A.RangeMax / Base),
          [&](int64_t I) { B.Minor(I * Base); });

  const Extended Denom = static_cast<Extended>(A.StepDenom);
  const Extended Numer = A.StepNumer;
  const Extended Low = SnapCeil(Denom * A.RangeMin / Numer);
  const Extended High = SnapFloor(Denom * A.RangeMax / Numer);
  // Label indices and their products with StepNumer are 32-bit values;
  // labels outside that range are not drawn.
  constexpr Extended kMin = std::numeric_limits<int32_t>::min();
  constexpr Extended kMax = std::numeric_limits<int32_t>::max();
  // The index at the far end of the axis is left out of the run because the title takes it.
  const Extended I0 = std::fmax(A.Ascending ? Low : Low + 1, kMin);
  const Extended I1 = std::fmin(A.Ascending ? High - 1 : High, kMax);
  ForEach(I0, I1, [&](int64_t I) {
    // Widened before multiplying, since the product of two 32-bit values can overflow 32 bits.
    const int64_t Product = int64_t{A.StepNumer} * I;
    if (Product < std::numeric_limits<int32_t>::min() ||
        Product > std::numeric_limits<int32_t>::max())
      return;
    B.Label(static_cast<Extended>(Product) / Denom);
  });
  B.Title((A.Ascending ? High : Low) * Numer / Denom);
}

// ---------------------------------------------------------------------------
// The logarithmic layout, on magnitudes: a and b are |range start| and
// |range end|, t is |TickBase|; the builder gives each value the sign of the
// range.

struct TLogLayout {
  // A reference, so the builder must outlive the layout; LayoutLog takes the list out of it
  // afterwards.
  TBuilder& B;
  int32_t N;       // StepNumer
  Extended a, b, t;
  std::span<const Extended> L;  // the label set

  bool Many() const { return N >= 5; }

  void MinorsFrom(Extended First, Extended Last, Extended V) {
    ForEach(First, Last, [&](int64_t M) { B.Minor(M * V); });
  }
  void TenthsFrom(Extended First, Extended Last, Extended V) {
    ForEach(First, Last, [&](int64_t M) { B.Minor(M * V / 10); });
  }
  // Minors inside one whole decade starting at V. With many labels these are 1.1 V to 1.9 V and 4
  // V to 9 V; 2 V and 3 V are missing because kSet5 labels them.
  void DecadeMinors(Extended V) {
    if (Many()) {
      TenthsFrom(11, 19, V);
      MinorsFrom(4, 9, V);
    } else {
      MinorsFrom(2, 9, V);
    }
  }

  void Decades();                  // a label every n decades
  void RisingInsideDecade();
  void RisingOverDecades();
  void FallingInsideDecade();
  void FallingOverDecades();
};

// Labels every n-th decade from t towards b and puts the title on the last one reached. For N =
// -3, t = 1 and b = 1e7, seven decades divided by 3 give C = 2: labels at 1 and 1000, title at
// 1e6. When C is 0 the title stands at t.
void TLogLayout::Decades() {
  // N is widened before the negation, which would overflow for the smallest 32-bit value. N of -1,
  // 0 and 1 all give a step of one decade.
  const int64_t n = std::max<int64_t>(-int64_t{N}, 1);
  const Extended Factor = Pow10(n);
  const bool Rising = a < b;
  // Labels skip decades here, so each power of ten in the range gets a minor tick.
  if (N <= -2) {
    const int64_t K0 = CeilLog10(Rising ? a : b), K1 = FloorLog10(Rising ? b : a);
    ForEach(K0, K1, [&](int64_t K) { B.Minor(Pow10(K)); });
  }
  Extended V = t;
  if (Rising) {
    const int64_t C = FloorLog10Ratio(b, V) / n;
    for (int64_t i = 0; i < C; ++i) {
      B.Label(V);
      V *= Factor;
    }
  } else {
    const int64_t C = -(CeilLog10Ratio(b, V) / n);
    for (int64_t i = 0; i < C; ++i) {
      B.Label(V);
      V /= Factor;
    }
  }
  B.Title(V);
}

// Used when b is less than 10 t. For N = 5, a = 1.2 t and b = 8 t, f is 8 and j is 3: the title
// goes to 7 t and labels to 5 t, 3 t, 2 t and 1.5 t, but not to t, which needs j <= 2.
void TLogLayout::RisingInsideDecade() {
  const Extended QA = a / t, QB = b / t;
  if (Many() && LessEq(QA, 1.5L)) {
    TenthsFrom(SnapCeil(10 * QA), 19, t);
    MinorsFrom(std::fmax(SnapCeil(QA), 4), SnapFloor(QB), t);
  } else {
    MinorsFrom(SnapCeil(QA), SnapFloor(QB), t);
  }
  // f is the last whole multiple of t up to b and mostly picks the title; k and j are the first
  // whole and half multiples from a on and decide how far down the labels go. As j counts halves,
  // j <= 3 means that a is at most 1.5 t.
  const Extended f = SnapFloor(QB), k = SnapCeil(QA), j = SnapCeil(2 * QA);
  const bool FromStart = LessEq(QA, 1);  // A is the decade start itself
  // N is at least 2 here, as LayoutLog sends smaller values to Decades; above 5 it is treated as
  // 5.
  switch (std::min(N, int32_t{5})) {
    case 2:
      B.Title(3 * t);
      B.Label(t);
      break;
    case 3:
      if (GreaterEq(QB, 5)) {
        B.Title(5 * t);
        B.Label(2 * t);
        if (FromStart) B.Label(t);
      } else {
        B.Title(2 * t);
        B.Label(t);
      }
      break;
    case 4:
      if (f <= 2) {
        B.Title(2 * t);
        B.Label(t);
      } else if (f <= 4) {
        B.Title(3 * t);
        B.Label(2 * t);
        if (FromStart) B.Label(t);
      } else {
        B.Title(5 * t);
        B.Label(3 * t);
        if (k <= 1) {
          B.Label(2 * t);
          B.Label(t);
        } else if (k == 2) {
          B.Label(2 * t);
        }
      }
      break;
    default:  // 5 or more
      if (f <= 2) {
        B.Title(2 * t);
        B.Label(1.5L * t);
        if (FromStart) B.Label(t);
      } else if (f <= 4) {
        B.Title(3 * t);
        B.Label(2 * t);
        if (j <= 3) B.Label(1.5L * t);
        if (j <= 2) B.Label(t);
      } else if (f <= 6) {
        B.Title(5 * t);
        B.Label(3 * t);
        if (j <= 4) B.Label(2 * t);
        if (j <= 3) B.Label(1.5L * t);
        if (j <= 2) B.Label(t);
      } else {
        B.Title(7 * t);
        B.Label(5 * t);
        if (j <= 6) B.Label(3 * t);
        if (j <= 4) B.Label(2 * t);
        if (j <= 3) B.Label(1.5L * t);
        if (j <= 2) B.Label(t);
      }
      break;
  }
}

// Works in three stages: the rest of the first decade if a lies above t, the whole decades, then
// the part up to b. For N = 3, a = 2, b = 3000 and t = 1 the labels are 2 and 5, then 10 to 500 by
// 1, 2, 5, then 1000, with the title at 2000.
void TLogLayout::RisingOverDecades() {
  Extended V = t;
  const Extended QA = a / t;
  if (Greater(QA, 1)) {
    if (Many() && LessEq(QA, 1.5L)) {
      TenthsFrom(SnapCeil(10 * QA), 19, t);
      MinorsFrom(4, 9, t);
    } else {
      MinorsFrom(SnapCeil(QA), 9, t);
    }
    for (const Extended X : L)
      if (GreaterEq(X, QA)) B.Label(X * t);
    // If a is at t this step is skipped, and the loop below takes the first decade as a whole one.
    V = 10 * t;
  }
  const int64_t Whole = FloorLog10Ratio(b, V);
  for (int64_t i = 0; i < Whole; ++i) {
    DecadeMinors(V);
    for (const Extended X : L) B.Label(X * V);
    V = 10 * V;
  }
  const Extended QB = b / V;
  const Extended f = SnapFloor(QB);
  if (Many()) {
    TenthsFrom(10, std::fmin(19, SnapFloor(10 * QB)), V);
    MinorsFrom(4, f, V);
  } else {
    MinorsFrom(2, f, V);
  }
  // Starting at 1 also guarantees a title when b lies exactly on a power of ten.
  size_t Count = 1;  // the multiplier 1 is always taken
  while (Count < L.size() && LessEq(L[Count], QB)) ++Count;
  for (size_t i = 0; i + 1 < Count; ++i) B.Label(L[i] * V);
  B.Title(L[Count - 1] * V);
}

void TLogLayout::FallingInsideDecade() {
  const Extended QA = a / t, QB = b / t;
  if (Many() && LessEq(QB, 1.5L)) {
    TenthsFrom(SnapCeil(10 * QB), 19, t);
    MinorsFrom(std::fmax(SnapCeil(QB), 4), SnapFloor(QA), t);
  } else {
    MinorsFrom(SnapCeil(QB), SnapFloor(QA), t);
  }
  // The roles are swapped against the rising case: j, taken from the end b, picks the title, and
  // f, taken from the start a, limits the larger labels.
  const Extended j = SnapCeil(2 * QB), f = SnapFloor(QA);
  switch (std::min(N, int32_t{5})) {
    case 2:
    case 3:
      B.Label(5 * t);
      B.Title(2 * t);
      break;
    case 4:
      if (Greater(QB, 2)) {
        B.Title(3 * t);
        B.Label(5 * t);
      } else {
        B.Title(2 * t);
        B.Label(3 * t);
        if (GreaterEq(QA, 5)) B.Label(5 * t);
      }
      break;
    default:  // 5 or more
      if (j <= 3) {
        B.Title(1.5L * t);
        B.Label(2 * t);
        if (f >= 3) B.Label(3 * t);
        if (f >= 5) B.Label(5 * t);
        if (f >= 7) B.Label(7 * t);
      } else if (j <= 5) {
        B.Title(2 * t);
        B.Label(3 * t);
        if (f >= 5) B.Label(5 * t);
        if (f >= 7) B.Label(7 * t);
      } else if (j <= 9) {
        B.Title(3 * t);
        B.Label(5 * t);
        if (GreaterEq(QA, 7)) B.Label(7 * t);
      } else {
        B.Title(5 * t);
        B.Label(7 * t);
      }
      break;
  }
}

// Walks down from a, with V as the decade start. For N = 3, a = 2000, b = 3 and t = 1000 it labels
// 2000, then 1000, 500, 200, 100, 50 and 20 in two whole decades, then 10, and puts the title at
// 5.
void TLogLayout::FallingOverDecades() {
  Extended V = t;
  const Extended QA = a / V;
  if (Greater(QA, 1)) {
    if (Many() && (GreaterEq(QA, 1.5L) || LessEq(b / V, 0.15L))) {
      TenthsFrom(11, std::fmin(SnapFloor(10 * QA), 19), V);
      MinorsFrom(4, SnapFloor(QA), V);
    } else {
      MinorsFrom(2, SnapFloor(QA), V);
    }
    // Stops at index 1: the multiplier 1 is V itself, which the whole-decade loop or the first
    // entry of Values supplies. Including it would label V twice.
    for (size_t i = L.size(); i-- > 1;)
      if (LessEq(L[i], QA)) B.Label(L[i] * V);
  }
  const int64_t Whole = -CeilLog10Ratio(b, V);
  for (int64_t c = 0; c < Whole; ++c) {
    B.Label(V);
    V = V / 10;
    DecadeMinors(V);
    for (size_t i = L.size(); i-- > 1;) B.Label(L[i] * V);
  }
  V = V / 10;
  const Extended QB = b / V;
  if (Many() && LessEq(QB, 1.5L)) {
    TenthsFrom(SnapCeil(10 * QB), 19, V);
    MinorsFrom(SnapCeil(QB), 9, V);
  } else {
    MinorsFrom(SnapCeil(QB), 9, V);
  }
  // 10 V, then the multipliers at or above B from the largest down; the
  // smallest of them carries the title.
  std::vector<Extended> Values{10 * V};
  for (size_t i = L.size(); i-- > 0;)
    if (GreaterEq(L[i], QB)) Values.push_back(L[i] * V);
  // Values starts with 10 V, so there is a title even if no multiplier reaches b, as when b is
  // itself 10 V.
  for (size_t i = 0; i + 1 < Values.size(); ++i) B.Label(Values[i]);
  B.Title(Values.back());
}

// Each set must ascend and begin with 1: the loops stop at the first multiplier too large, or
// leave out index 0 as the decade start.
constexpr Extended kSet2[] = {1, 3};
constexpr Extended kSet3[] = {1, 2, 5};
constexpr Extended kSet4[] = {1, 2, 3, 5};
constexpr Extended kSet5[] = {1, 1.5L, 2, 3, 5, 7};

void LayoutLog(const TAxisCore& A, std::vector<TTickCommand>& Out) {
  const Extended a = std::fabs(A.RangeStart()), b = std::fabs(A.RangeEnd());
  const Extended t = std::fabs(A.TickBase);
  const bool Finite = std::isfinite(a) && std::isfinite(b) && std::isfinite(t);
  // Out stays as it was for a range without a usable logarithm or with equal ends.
  if (!Finite || !(a > 0) || !(b > 0) || !(t > 0) || a == b) return;
  TBuilder B(A.RangeMin < 0 ? -1 : 1);
  const int32_t N = A.StepNumer;
  std::span<const Extended> L;
  if (N <= 2)
    L = kSet2;
  else if (N == 3)
    L = kSet3;
  else if (N == 4)
    L = kSet4;
  else
    L = kSet5;
  TLogLayout Lay{B, N, a, b, t, L};
  // The comparisons use the tolerance, so b = 10 t counts as over decades when rising, and b = t
  // does when falling; the title then falls on that power of ten.
  if (N <= 1)
    Lay.Decades();
  else if (a < b)
    Less(b / t, 10) ? Lay.RisingInsideDecade() : Lay.RisingOverDecades();
  else
    Greater(b / t, 1) ? Lay.FallingInsideDecade() : Lay.FallingOverDecades();
  Out = std::move(B.Out);
}

}  // namespace

std::vector<TTickCommand> LayoutTicks(const TAxisCore& Axis) {
  // Tested before LogActive, so a zero denominator gives end labels on a logarithmic axis too, and
  // LayoutLinear never divides by zero.
  if (Axis.StepDenom == 0) {
    TBuilder B;
    LayoutEnds(Axis, B);
    // A member of a local object is not moved implicitly on return, so without std::move the list
    // would be copied.
    return std::move(B.Out);
  }
  if (Axis.LogActive) {
    std::vector<TTickCommand> Out;
    LayoutLog(Axis, Out);
    return Out;
  }
  TBuilder B;
  // TickBase is a divisor in LayoutLinear; if it is zero, negative or NaN, or StepNumer is zero,
  // the list stays empty.
  if (Axis.StepNumer != 0 && Axis.TickBase > 0) LayoutLinear(Axis, B);
  return std::move(B.Out);
}

std::string LabelText(const TAxisCore& Axis, Extended Value) {
  return FormatFloat(Axis.LabelFormat, Value);
}

// Minor ticks have no text and labels only their number. A title is joined to its number without a
// separator, or returned apart in After, which the exponent tidying does not touch.
TTickTexts TickTexts(const TAxisCore& Axis, const TTickCommand& Command, TLabelForm Form) {
  if (Command.Kind == tkMinor) return {};
  const std::string Number = LabelText(Axis, Command.Value);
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
  if (Form == lfShortExponent) Out.Text = TidyExponent(Out.Text, Axis.LabelFormat);
  return Out;
}

}  // namespace korvane
