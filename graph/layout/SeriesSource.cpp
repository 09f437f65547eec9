#include "graph/layout/SeriesSource.h"

#include "graph/layout/VectorState.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvane {

namespace {

// The facts of any values, one at a time, in extended precision.
template <class TValue>
void Scan(TValueFacts& F, std::span<const TValue> V) {
  bool Ascending = F.Ascending;
  Extended Last = F.Last;
  for (const TValue Value : V) {
    const Extended X = Value;
    // A value that is not a number compares false: the order is broken.
    Ascending = Ascending && X >= Last;
    Last = X;
    if (!std::isfinite(X)) continue;
    if (X < F.Min) F.Min = X;
    if (X > F.Max) F.Max = X;
    if (X > 0) {
      if (X < F.MinPositive) F.MinPositive = X;
      if (X > F.MaxPositive) F.MaxPositive = X;
    } else if (X < 0) {
      if (X < F.MinNegative) F.MinNegative = X;
      if (X > F.MaxNegative) F.MaxNegative = X;
    }
  }
  F.Ascending = Ascending;
  F.Last = Last;
  F.Count += V.size();
}

// The lanes of the double scan: two values at a time, nothing branching.
// A value that does not count for an extreme is made not a number (all
// bits set) before it meets it: min and max keep their second operand
// when the first is not a number. The highest positive value is the
// highest one when that is positive, the lowest negative one the lowest.
// Lanes that are not Masked let infinities into the lowest and highest
// value (two instructions less a pair): a pass that finds one is done again
// masked.
template <bool Masked>
struct TLanes {
  const __m128d Inf = _mm_set1_pd(HUGE_VAL), MinusInf = _mm_set1_pd(-HUGE_VAL);
  const __m128d Zero = _mm_setzero_pd();
  __m128d Min = Inf, Max = MinusInf, MinPos = Inf, MaxNeg = MinusInf;
  __m128d Ordered = _mm_castsi128_pd(_mm_set1_epi32(-1));

  // A = V[i], V[i + 1]; Before = V[i - 1], V[i].
  [[gnu::always_inline]] void Add(__m128d A, __m128d Before) {
    if constexpr (Masked) {
      Min = _mm_min_pd(_mm_or_pd(A, _mm_cmpeq_pd(A, MinusInf)), Min);
      Max = _mm_max_pd(_mm_or_pd(A, _mm_cmpeq_pd(A, Inf)), Max);
    } else {
      Min = _mm_min_pd(A, Min);
      Max = _mm_max_pd(A, Max);
    }
    MinPos = _mm_min_pd(_mm_or_pd(A, _mm_cmple_pd(A, Zero)), MinPos);
    MaxNeg = _mm_max_pd(_mm_or_pd(A, _mm_cmpge_pd(A, Zero)), MaxNeg);
    // Not a number on either side compares false.
    Ordered = _mm_and_pd(Ordered, _mm_cmpge_pd(A, Before));
  }
  static double Lowest(__m128d V) {
    return std::min(_mm_cvtsd_f64(V), _mm_cvtsd_f64(_mm_unpackhi_pd(V, V)));
  }
  static double Highest(__m128d V) {
    return std::max(_mm_cvtsd_f64(V), _mm_cvtsd_f64(_mm_unpackhi_pd(V, V)));
  }
  bool Infinite() const { return Lowest(Min) == -HUGE_VAL || Highest(Max) == HUGE_VAL; }
};

// The lanes of the N (at least 4) values from P, copied to Out when given.
template <bool Masked>
TLanes<Masked> Pass(const double* P, size_t N, double* Out) {
  TLanes<Masked> L;
  L.Add(_mm_loadu_pd(P), _mm_set_pd(P[0], P[0]));
  if (Out != nullptr) _mm_storeu_pd(Out, _mm_loadu_pd(P));
  size_t i = 2;
  for (; i + 2 <= N; i += 2) {
    const __m128d A = _mm_loadu_pd(P + i);
    L.Add(A, _mm_loadu_pd(P + i - 1));
    if (Out != nullptr) _mm_storeu_pd(Out + i, A);
  }
  if (i < N) {
    // The last value, with the one before it once more.
    const __m128d A = _mm_loadu_pd(P + N - 2);
    L.Add(A, _mm_loadu_pd(P + N - 3));
    if (Out != nullptr) Out[N - 1] = P[N - 1];
  }
  return L;
}

// The first zero of V: a lowest (or highest) value of 0 is the first zero
// read, with its sign, as the scan one at a time has it.
double FirstZero(std::span<const double> V) { return *std::find(V.begin(), V.end(), 0.0); }

// The facts of doubles, copied to Out (when given) in the same pass: what
// the one-at-a-time scan gives, at the speed of reading the values.
void ScanDoubles(TValueFacts& F, std::span<const double> V, double* Out) {
  ClearUpperVectorState();
  const size_t N = V.size();
  if (N < 4) {
    if (Out != nullptr) std::copy(V.begin(), V.end(), Out);
    return Scan(F, V);
  }
  const double* P = V.data();
  TLanes<false> Fast = Pass<false>(P, N, Out);
  // Infinities among the values: the extremes of the finite ones.
  const TLanes<true> L = Fast.Infinite() ? Pass<true>(P, N, nullptr) : TLanes<true>();
  const __m128d Min = Fast.Infinite() ? L.Min : Fast.Min, Max = Fast.Infinite() ? L.Max : Fast.Max;
  // The first value against the last one before it, then each against the
  // one before it. Ordered compares V[1] with V[0] in the first step's
  // upper lane, and the lower one V[0] with itself (true unless not a
  // number).
  const bool Ascending =
      F.Ascending && static_cast<Extended>(P[0]) >= F.Last && _mm_movemask_pd(Fast.Ordered) == 3;
  const auto Merge = [](Extended& Kept, double Found, bool Lower) {
    if (Lower ? Found < Kept : Found > Kept) Kept = Found;
  };
  const double Lowest = TLanes<true>::Lowest(Min), Highest = TLanes<true>::Highest(Max);
  Merge(F.Min, Lowest == 0 ? FirstZero(V) : Lowest, true);
  Merge(F.Max, Highest == 0 ? FirstZero(V) : Highest, false);
  Merge(F.MinPositive, TLanes<true>::Lowest(Fast.MinPos), true);
  if (Highest > 0) Merge(F.MaxPositive, Highest, false);
  if (Lowest < 0) Merge(F.MinNegative, Lowest, true);
  Merge(F.MaxNegative, TLanes<true>::Highest(Fast.MaxNeg), false);
  F.Ascending = Ascending;
  F.Last = P[N - 1];
  F.Count += N;
}

void ScanAny(TValueFacts& F, const TSeriesValues& V, size_t From) {
  if (V.IsExtended())
    Scan(F, V.Extendeds().subspan(From));
  else
    ScanDoubles(F, V.Doubles().subspan(From), nullptr);
}

}  // namespace

TValueFacts ScanValues(const TSeriesValues& V) {
  TValueFacts F;
  ScanAny(F, V, 0);
  return F;
}

void ExtendFacts(TValueFacts& Facts, const TSeriesValues& All) {
  if (All.size() < Facts.Count) {
    Facts = ScanValues(All);
    return;
  }
  ScanAny(Facts, All, Facts.Count);
}

void CopyExtending(TValueFacts& Facts, std::span<const double> More, double* Out) {
  ScanDoubles(Facts, More, Out);
}

}  // namespace korvane
