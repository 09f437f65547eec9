#include "graph/layout/PageLines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace korvane {

namespace {

// Columns a unit, as the fine reduction has them at one unit a pixel.
constexpr int64_t kColumns = 4;
// Units of the page a column (even: a column's middle and borders are whole).
constexpr int64_t kColumnUnits = PageUnits / kColumns;
constexpr Extended kLimit = 1 << 30;

// The floor of Q, exactly (|Q| below 2^40; a conversion that truncates
// whatever the rounding mode).
template <class T>
int64_t FloorOf(T Q) {
  const auto Whole = static_cast<int64_t>(Q);
  return Whole - (static_cast<T>(Whole) > Q ? 1 : 0);
}

// The column of X (rounded, halves to even) and whether X lies on its
// border with a neighbour, and so in both.
struct TColumn {
  int64_t Index;
  bool OnBorder;
  friend bool operator==(const TColumn&, const TColumn&) = default;
};
template <class T>
TColumn ColumnOf(T X) {
  const T Q = X * kColumns;
  const int64_t Floor = FloorOf(Q);
  const T Fraction = Q - static_cast<T>(Floor);
  const bool Up = Fraction > T(0.5) || (Fraction == T(0.5) && (Floor & 1) != 0);
  return {Floor + (Up ? 1 : 0), Fraction == T(0.5)};
}

// The middle of the grid cell of V, in page units.
template <class T>
double GridMiddle(T V) {
  return 2 * static_cast<double>(FloorOf(V * (PageUnits / 2))) + 1;
}

// A group of consecutive points of the run in one column, and how it is
// drawn: its two ends (the lowest and the highest point, in the order
// drawn), each either at its place or moved onto the column's border at
// MovedTo (the border after column MovedTo).
template <class T>
struct TGroupOf {
  size_t First = 0, Last = 0;
  int64_t Column = 0;
  T Low = 0, High = 0;
  size_t Ends[2] = {0, 0};
  std::optional<int64_t> MovedTo[2];
  // Joined to the group before and to the one after.
  bool JoinedBefore = false, JoinedAfter = false;
  // A single point on a border: it stays where it is, and so do the lines
  // to it.
  bool OnBorder = false;

  bool Holds(T Y) const { return Y >= Low && Y <= High; }
};

// The reduction of a run of points of type TPoint (TPointD where every
// position is a double, which is faster, else TPointF), whose coordinates
// have type T.
template <class TPoint, class T = decltype(TPoint::X)>
class TPageReduction {
  using TGroup = TGroupOf<T>;

 public:
  TPageReduction(std::span<const TPoint> Run, std::vector<TPointD>& Out) : FRun(Run), FOut(Out) {}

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
    const TColumn Column = ColumnOf(FRun[From].X);
    G.Column = Column.Index;
    G.OnBorder = Column.OnBorder;
    size_t LowAt = From, HighAt = From;
    while (!G.OnBorder && G.Last + 1 < FRun.size() && ColumnOf(FRun[G.Last + 1].X) == Column) {
      ++G.Last;
      const T Y = FRun[G.Last].Y;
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
    const T From = FRun[A.Last].Y, To = FRun[B.First].Y;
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
    // An end that is the first or the last point, drawn at its exact place
    // anyway, is not drawn again.
    const auto Needed = [&](int K) {
      return G.MovedTo[K] ||
             !((KeepFirst && G.Ends[K] == G.First) || (KeepLast && G.Ends[K] == G.Last));
    };
    if (KeepFirst) Exact(G.First);
    if (Needed(0)) End(G, 0);
    const bool SameEnd = G.Ends[1] == G.Ends[0] && G.MovedTo[1] == G.MovedTo[0];
    if (Needed(1) && !SameEnd) End(G, 1);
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
    const TPoint& P = FRun[G.Ends[K]];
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

  std::span<const TPoint> FRun;
  std::vector<TPointD>& FOut;
  // The point last handed out, when it lies at its exact place.
  std::optional<size_t> FExactAt;
};

}  // namespace

bool ReducePageLine(std::span<const TPointF> Run, std::vector<TPointD>& Out) {
  Out.clear();
  bool Doubles = true;
  for (const TPointF& P : Run) {
    if (!(std::abs(P.X) <= kLimit && std::abs(P.Y) <= kLimit)) return false;
    Doubles = Doubles && static_cast<Extended>(static_cast<double>(P.X)) == P.X &&
              static_cast<Extended>(static_cast<double>(P.Y)) == P.Y;
  }
  if (!Doubles) {
    TPageReduction<TPointF>(Run, Out).Reduce();
    return true;
  }
  // The same values as doubles (as placed on a page they are).
  std::vector<TPointD> Values;
  Values.reserve(Run.size());
  for (const TPointF& P : Run)
    Values.push_back({static_cast<double>(P.X), static_cast<double>(P.Y)});
  TPageReduction<TPointD>(Values, Out).Reduce();
  return true;
}

bool ReducePageLine(std::span<const TPointD> Run, std::vector<TPointD>& Out) {
  Out.clear();
  for (const TPointD& P : Run)
    if (!(std::abs(P.X) <= kLimit && std::abs(P.Y) <= kLimit)) return false;
  TPageReduction<TPointD>(Run, Out).Reduce();
  return true;
}

}  // namespace korvane
