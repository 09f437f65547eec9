// A polyline clipped at a rectangle, segment by segment, into runs: the
// part of each segment inside the rectangle (borders included) is kept, its
// ends where the segment crosses the border computed on the segment, every
// other point exactly as given.
#pragma once

#include <algorithm>
#include <cstddef>

#include "graph/layout/LayoutTypes.h"
#include "rtl/Types.h"

namespace korvane {

// Points in extended precision are Add-ed in the order of the line; Break
// ends the line. TSink receives Start(P) for the first point of a run,
// Add(P) for each further point and End() after the last. A sink of pixels
// (TSink::kPixels) also takes AddPixel(P) of a rounded position.
template <class TSink>
class TSegmentClip {
 public:
  static constexpr bool kPixels = TSink::kPixels;
  // The exact position of a point added with AddInside, asked for when a
  // later segment needs it.
  using TResolve = TPointF (*)(void* Context, size_t Index);

  TSegmentClip(TSink& Sink, Extended Left, Extended Top, Extended Right, Extended Bottom)
      : FSink(Sink), FLeft(Left), FTop(Top), FRight(Right), FBottom(Bottom) {}

  void SetResolve(TResolve Resolve, void* Context) {
    FResolve = Resolve;
    FContext = Context;
  }

  // The line is inside the rectangle at its last point.
  bool Open() const { return FOpen; }

  // Point Index, known to lie inside the rectangle, after a point inside
  // (Open()): the sink gets its rounded position Pixel, and its exact
  // position is asked of the resolver only if a later segment needs it.
  void AddInside(const TPoint& Pixel, size_t Index) {
    FSink.AddPixel(Pixel);
    FPendingIndex = Index;
    FPending = true;
  }

  void Add(const TPointF& P) {
    if (FOpen && Inside(P)) {
      // The commonest case: from a point inside to one inside.
      FSink.Add(P);
    } else if (!FHasPrevious) {
      if (Inside(P)) Open(P);
      FHasPrevious = true;
    } else {
      if (FPending) FPrevious = FResolve(FContext, FPendingIndex);
      Segment(FPrevious, P);
    }
    FPrevious = P;
    FPending = false;
  }

  void Break() {
    Close();
    FHasPrevious = false;
    FPending = false;
  }

  bool Inside(const TPointF& P) const {
    return P.X >= FLeft && P.X <= FRight && P.Y >= FTop && P.Y <= FBottom;
  }

 private:
  enum TEdge { eNone, eLeft, eRight, eTop, eBottom };

  void Open(const TPointF& P) {
    FSink.Start(P);
    FOpen = true;
  }
  void Close() {
    if (FOpen) FSink.End();
    FOpen = false;
  }

  // Liang and Barsky's clipping: the parameters T0 <= T1 of the part inside,
  // and the borders that give them.
  void Segment(const TPointF& A, const TPointF& B) {
    const Extended DX = B.X - A.X, DY = B.Y - A.Y;
    Extended T0 = 0, T1 = 1;
    TEdge E0 = eNone, E1 = eNone;
    const auto Cut = [&](Extended P, Extended Q, TEdge E) {
      if (P == 0) return Q >= 0;
      const Extended R = Q / P;
      if (P < 0) {
        if (R > T1) return false;
        if (R > T0) T0 = R, E0 = E;
      } else {
        if (R < T0) return false;
        if (R < T1) T1 = R, E1 = E;
      }
      return true;
    };
    if (!(Cut(-DX, A.X - FLeft, eLeft) && Cut(DX, FRight - A.X, eRight) &&
          Cut(-DY, A.Y - FTop, eTop) && Cut(DY, FBottom - A.Y, eBottom))) {
      Close();
      return;
    }
    if (!FOpen) Open(E0 == eNone ? A : OnBorder(A, DX, DY, T0, E0));
    FSink.Add(E1 == eNone ? B : OnBorder(A, DX, DY, T1, E1));
    if (E1 != eNone) Close();
  }

  // The point at T on the segment from A, on border E: that coordinate is
  // the border's, the other one held within the rectangle.
  TPointF OnBorder(const TPointF& A, Extended DX, Extended DY, Extended T, TEdge E) const {
    if (E == eLeft || E == eRight)
      return {E == eLeft ? FLeft : FRight, std::clamp(A.Y + T * DY, FTop, FBottom)};
    return {std::clamp(A.X + T * DX, FLeft, FRight), E == eTop ? FTop : FBottom};
  }

  TSink& FSink;
  Extended FLeft, FTop, FRight, FBottom;
  TPointF FPrevious;
  bool FHasPrevious = false;
  bool FOpen = false;
  // The previous point was added by AddInside: FPrevious is not its place.
  bool FPending = false;
  size_t FPendingIndex = 0;
  TResolve FResolve = nullptr;
  void* FContext = nullptr;
};

}  // namespace korvane
