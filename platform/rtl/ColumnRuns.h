// The points of a line drawn one pixel wide with a solid pen, with runs of
// consecutive points in one pixel column reduced to at most four.
//
// A line to a point paints the pixels from its start up to, not including,
// that point, and a line of no length paints nothing. Within a run of
// points in one column the lines are vertical. Let the trailing block be
// the points at the run's end that lie on the last point's row, and A the
// run's points before it. If the line goes on to another column, the run
// paints every row between its lowest and highest point (the line leaving
// the column starts at the last point). If the line ends in the run, it
// paints the rows between the lowest and highest point of A and from there
// toward the last point, without the last point's own row unless A reaches
// it. Both depend only on the first point, the lowest and highest row of A
// and the last point; so the run is reduced to these, the one of the two
// extremes that lies on the last row (there is at most one) put first, so
// that the point before the last lies off that row as in A. The line into
// the column and the one out of it keep their ends. Consecutive equal points
// are given once. Lines of other pens (wider, dashed, smoothed) are not
// reduced: this holds for pixel lines only.
#pragma once

#include <algorithm>
#include <cstdint>

#include "rtl/Types.h"

namespace korvane {

// Feeds the reduced line to Out(TPoint), point by point: Add each point of
// the line in order, then Finish. A new line may follow.
template <class TOut>
class TColumnRuns {
 public:
  explicit TColumnRuns(TOut& Out) : FOut(Out) {}

  [[gnu::always_inline]] void Add(TPoint P) {
    if (FInRun && P.X == FColumn) {
      // A point on the latest row joins the trailing block; another one
      // moves the block into A.
      if (P.Y != FLatest) {
        FLow = std::min(FLow, FLatest);
        FHigh = std::max(FHigh, FLatest);
        FHasA = true;
        FLatest = P.Y;
      }
      return;
    }
    CloseRun();
    Emit(P);
    FInRun = true;
    FColumn = P.X;
    FLatest = P.Y;
    FLow = FHigh = P.Y;
    FHasA = false;
  }

  void Finish() {
    CloseRun();
    FHasLast = false;
  }

 private:
  [[gnu::always_inline]] void CloseRun() {
    if (FInRun && FHasA) {
      if (FHigh == FLatest) {
        Emit({FColumn, FHigh});
        Emit({FColumn, FLow});
      } else {
        Emit({FColumn, FLow});
        Emit({FColumn, FHigh});
      }
      Emit({FColumn, FLatest});
    }
    FInRun = false;
  }
  [[gnu::always_inline]] void Emit(TPoint P) {
    if (FHasLast && P == FLast) return;
    FOut(P);
    FLast = P;
    FHasLast = true;
  }

  TOut& FOut;
  // The run: its column, the lowest and highest row of A (when it has
  // points), the last row.
  bool FInRun = false;
  bool FHasA = false;
  int32_t FColumn = 0;
  int32_t FLow = 0;
  int32_t FHigh = 0;
  int32_t FLatest = 0;
  TPoint FLast;
  bool FHasLast = false;
};

}  // namespace korvane
