#include "graph/layout/PageLines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "rtl/RoundHalfEven.h"

namespace korvane {

namespace {

// Columns a unit, as the fine reduction has them at one unit a pixel.
constexpr int64_t kColumns = 4;
// Units of the page a column (even: a column's middle and borders are whole).
constexpr int64_t kColumnUnits = PageUnits / kColumns;
constexpr Extended kLimit = 1 << 30;

int64_t ColumnOf(Extended X) { return RoundHalfEvenClamped(X * kColumns, int64_t{1} << 40); }

// X lies on the border of two columns, and so in both.
bool OnBorder(Extended X) {
  const Extended Q = X * kColumns;
  return Q - std::floor(Q) == 0.5L;
}

// The middle of the grid cell of V, in page units.
double GridMiddle(Extended V) {
  return 2 * static_cast<double>(std::floor(V * (PageUnits / 2))) + 1;
}

// A group of consecutive points of the run in one column, and how it is
// drawn: its two ends (the lowest and the highest point, in the order
// drawn), each either at its place or moved onto the column's border at
// MovedTo (the border after column MovedTo).
struct TGroup {
  size_t First = 0, Last = 0;
  int64_t Column = 0;
  Extended Low = 0, High = 0;
  size_t Ends[2] = {0, 0};
  std::optional<int64_t> MovedTo[2];
  // Joined to the group before and to the one after.
  bool JoinedBefore = false, JoinedAfter = false;
  // A single point on a border: it stays where it is, and so do the lines
  // to it.
  bool OnBorder = false;

  bool Holds(Extended Y) const { return Y >= Low && Y <= High; }
};

class TPageReduction {
 public:
  TPageReduction(std::span<const TPointF> Run, std::vector<TPointD>& Out) : FRun(Run), FOut(Out) {}

  void Reduce() {
    if (FRun.empty()) return;
    TGroup Current = GroupAt(0);
    bool FirstOfRun = true;
    while (Current.Last + 1 < FRun.size()) {
      TGroup Next = GroupAt(Current.Last + 1);
      Join(Current, Next);
      Emit(Current, FirstOfRun, false);
      Current = Next;
      FirstOfRun = false;
    }
    Emit(Current, FirstOfRun, true);
    if (FOut.size() == 1) FOut.push_back(FOut.front());
  }

 private:
  TGroup GroupAt(size_t From) const {
    TGroup G;
    G.First = G.Last = From;
    G.Column = ColumnOf(FRun[From].X);
    G.OnBorder = OnBorder(FRun[From].X);
    size_t LowAt = From, HighAt = From;
    while (!G.OnBorder && G.Last + 1 < FRun.size() && !OnBorder(FRun[G.Last + 1].X) &&
           ColumnOf(FRun[G.Last + 1].X) == G.Column) {
      ++G.Last;
      const Extended Y = FRun[G.Last].Y;
      if (Y < FRun[LowAt].Y) LowAt = G.Last;
      if (Y > FRun[HighAt].Y) HighAt = G.Last;
    }
    G.Low = FRun[LowAt].Y;
    G.High = FRun[HighAt].Y;
    G.Ends[0] = std::min(LowAt, HighAt);
    G.Ends[1] = std::max(LowAt, HighAt);
    return G;
  }

  // Joins A to the group B after it where the run's line between them
  // stays within both ranges in neighbouring columns: the last end of A
  // moves onto their border where its height lies in B's range, else B's
  // first end becomes the one of its two whose height lies in A's range
  // and moves there. The two ends of a group never move onto one border.
  void Join(TGroup& A, TGroup& B) const {
    if (A.OnBorder || B.OnBorder || (A.Column - B.Column != 1 && B.Column - A.Column != 1)) return;
    const Extended From = FRun[A.Last].Y, To = FRun[B.First].Y;
    if (!A.Holds(From) || !A.Holds(To) || !B.Holds(From) || !B.Holds(To)) return;
    const int64_t Border = std::min(A.Column, B.Column);
    if (B.Holds(FRun[A.Ends[1]].Y) && A.MovedTo[0] != Border) {
      A.MovedTo[1] = Border;
    } else if (A.Holds(FRun[B.Ends[0]].Y)) {
      B.MovedTo[0] = Border;
    } else if (A.Holds(FRun[B.Ends[1]].Y)) {
      std::swap(B.Ends[0], B.Ends[1]);
      B.MovedTo[0] = Border;
    } else {
      return;
    }
    A.JoinedAfter = B.JoinedBefore = true;
  }

  // The points of G: its first and last point at their exact places where
  // the line to the group before or after is the run's, and its ends. The
  // first group of the run needs no first point, the last no last point:
  // the ends alone span the range.
  void Emit(const TGroup& G, bool FirstOfRun, bool LastOfRun) {
    if (G.OnBorder) {
      if (FExactAt != G.First) Exact(G.First);
      return;
    }
    const bool KeepFirst = !FirstOfRun && !G.JoinedBefore;
    const bool KeepLast = !LastOfRun && !G.JoinedAfter;
    if (KeepFirst) Exact(G.First);
    if (!(KeepFirst && G.Ends[0] == G.First)) End(G, 0);
    const bool SameEnd = G.Ends[1] == G.Ends[0] && G.MovedTo[1] == G.MovedTo[0];
    if (!SameEnd && !(KeepLast && G.Ends[1] == G.Last)) End(G, 1);
    if (KeepLast && FExactAt != G.Last) Exact(G.Last);
  }

  void Exact(size_t J) {
    FOut.push_back(
        {static_cast<double>(FRun[J].X * PageUnits), static_cast<double>(FRun[J].Y * PageUnits)});
    FExactAt = J;
  }
  // End K of G: on its border, or in the middle of its grid cell within
  // the column.
  void End(const TGroup& G, int K) {
    const TPointF& P = FRun[G.Ends[K]];
    double X;
    if (G.MovedTo[K]) {
      X = static_cast<double>(*G.MovedTo[K] * kColumnUnits + kColumnUnits / 2);
    } else {
      const auto Middle = static_cast<double>(G.Column * kColumnUnits);
      X = std::clamp(GridMiddle(P.X), Middle - kColumnUnits / 2 + 1, Middle + kColumnUnits / 2 - 1);
    }
    FOut.push_back({X, GridMiddle(P.Y)});
    FExactAt.reset();
  }

  std::span<const TPointF> FRun;
  std::vector<TPointD>& FOut;
  // The point last handed out, when it lies at its exact place.
  std::optional<size_t> FExactAt;
};

}  // namespace

bool ReducePageLine(std::span<const TPointF> Run, std::vector<TPointD>& Out) {
  Out.clear();
  for (const TPointF& P : Run)
    if (!(std::abs(P.X) <= kLimit && std::abs(P.Y) <= kLimit)) return false;
  TPageReduction(Run, Out).Reduce();
  return true;
}

}  // namespace korvane
