#include "graph/layout/SeriesSource.h"

#include <cmath>

namespace korvane {

namespace {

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

}  // namespace

TValueFacts ScanValues(const TSeriesValues& V) {
  TValueFacts F;
  V.Visit([&F](auto Values) { Scan(F, Values); });
  return F;
}

void ExtendFacts(TValueFacts& Facts, const TSeriesValues& All) {
  if (All.size() < Facts.Count) {
    Facts = ScanValues(All);
    return;
  }
  const size_t From = Facts.Count;
  All.Visit([&Facts, From](auto Values) { Scan(Facts, Values.subspan(From)); });
}

}  // namespace korvane
