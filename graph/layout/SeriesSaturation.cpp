#include "graph/layout/SeriesSaturation.h"

#include <algorithm>
#include <cmath>

#include "graph/layout/VectorState.h"

namespace korvane {

void TSaturatedColumns::Find(std::span<const TPointD> Points, const TPixelBounds& Bounds) {
  ClearUpperVectorState();  // after Qt's painting, see VectorState.h
  FBounds = Bounds;
  FAny = false;
  const size_t Width = static_cast<size_t>(std::max(0, Bounds.Right - Bounds.Left + 1));
  FCores.assign(Width, TRows());
  // Every steep segment spanning a whole row, for each column whose pixels
  // it covers in those rows (its own and its neighbours).
  FFound.clear();
  for (size_t K = 0; K + 1 < Points.size(); ++K)
    Spans(Points[K], Points[K + 1], [&](size_t C, const TSpan& S) { FFound.push_back({C, S}); });
  // Sorted by column, in the order found.
  FFirst.assign(Width + 1, 0);
  for (const TFound& F : FFound) ++FFirst[F.Column + 1];
  for (size_t C = 0; C < Width; ++C) FFirst[C + 1] += FFirst[C];
  FSpans.resize(FFound.size());
  FNext.assign(FFirst.begin(), FFirst.end() - 1);
  for (const TFound& F : FFound) FSpans[FNext[F.Column]++] = F.Span;
  for (size_t C = 0; C < Width; ++C)
    if (FFirst[C + 1] > FFirst[C])
      Column(C, std::span<const TSpan>(FSpans).subspan(FFirst[C], FFirst[C + 1] - FFirst[C]));
}

template <class F>
void TSaturatedColumns::Spans(TPointD A, TPointD B, F&& Add) const {
  const double Low = std::min(A.Y, B.Y), High = std::max(A.Y, B.Y);
  const double Left = std::min(A.X, B.X), Right = std::max(A.X, B.X);
  if (!(High - Low >= 1) || !(Right - Left <= High - Low) || !(Right - Left < 2) ||
      !(std::abs(Left) < 1e9))
    return;
  const double Top = std::ceil(Low), Bottom = std::floor(High) - 1;
  if (Bottom < FBounds.Top || Top > FBounds.Bottom) return;
  const TSpan Rows{static_cast<int32_t>(std::max<double>(Top, FBounds.Top)),
                   static_cast<int32_t>(std::min<double>(Bottom, FBounds.Bottom)), 0};
  const auto First = static_cast<int64_t>(std::floor(Left - 0.5));
  const auto Last = static_cast<int64_t>(std::floor(Right - 0.5)) + 1;
  for (int64_t C = std::max<int64_t>(First, FBounds.Left);
       C <= std::min<int64_t>(Last, FBounds.Right); ++C) {
    const double Middle = static_cast<double>(C) + 0.5;
    const double Uncovered = std::max(std::abs(A.X - Middle), std::abs(B.X - Middle));
    if (Uncovered <= kWeakest)
      Add(static_cast<size_t>(C - FBounds.Left), TSpan{Rows.Top, Rows.Bottom, Uncovered});
  }
}

// The longest run of rows of column C (counted from the bounds' left) that
// Spans saturate: the rows are swept from the top, each span multiplying
// what is left by its Left where it starts and by one over it where it ends
// (found apart, so that the sweep waits on no division).
void TSaturatedColumns::Column(size_t C, std::span<const TSpan> Spans) {
  double All = 1;
  for (const TSpan& S : Spans) All *= S.Left;
  if (All > kLeft) return;  // not even where they all overlap
  FEdges.clear();
  for (const TSpan& S : Spans) {
    const bool Zero = S.Left == 0;
    FEdges.push_back({S.Top, Zero ? kStartsZero : S.Left});
    FEdges.push_back({S.Bottom + 1, Zero ? kEndsZero : 1 / S.Left});
  }
  std::sort(FEdges.begin(), FEdges.end(),
            [](const TEdge& A, const TEdge& B) { return A.Row < B.Row; });
  TRows Best, Run;
  double Left = 1;
  int Zeros = 0;  // spans that leave nothing, not in Left
  for (size_t I = 0; I < FEdges.size();) {
    const int32_t Row = FEdges[I].Row;
    for (; I < FEdges.size() && FEdges[I].Row == Row; ++I) {
      const double F = FEdges[I].Factor;
      if (F > 0)
        Left *= F;
      else
        Zeros += F == kStartsZero ? 1 : -1;
    }
    if (I == FEdges.size()) break;
    const int32_t Bottom = FEdges[I].Row - 1;
    if (Zeros == 0 && Left > kLeft) {
      Run = TRows();
      continue;
    }
    Run = Run.Empty() ? TRows{Row, Bottom} : TRows{Run.Top, Bottom};
    if (Run.Bottom - Run.Top > Best.Bottom - Best.Top) Best = Run;
  }
  if (Best.Empty()) return;
  FCores[C] = Best;
  FAny = true;
}

TSaturatedColumns::TRows TSaturatedColumns::Core(int32_t C) const {
  if (C < FBounds.Left || C > FBounds.Right) return TRows();
  return FCores[static_cast<size_t>(C - FBounds.Left)];
}

TSaturatedColumns::TRows TSaturatedColumns::Covered(TPointD A, TPointD B) const {
  const double Low = std::min(A.Y, B.Y), High = std::max(A.Y, B.Y);
  const double Left = std::min(A.X, B.X), Right = std::max(A.X, B.X);
  // Only steep segments, across their rows; they touch the pixels of their
  // middle's column and of the next one on either side.
  if (!FAny || !(High - Low >= 1) || !(Right - Left <= High - Low) || !std::isfinite(Left) ||
      !std::isfinite(Right) || Right - Left > 2)
    return TRows();
  const auto First = static_cast<int32_t>(std::floor(Left - 0.5));
  const auto Last = static_cast<int32_t>(std::floor(Right - 0.5)) + 1;
  TRows Common{INT32_MIN, INT32_MAX};
  for (int32_t C = First; C <= Last && !Common.Empty(); ++C) {
    const TRows R = Core(C);
    Common = {std::max(Common.Top, R.Top), std::min(Common.Bottom, R.Bottom)};
  }
  return Common.Empty() ? TRows() : Common;
}

}  // namespace korvane
