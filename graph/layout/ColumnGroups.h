// The reduction of a series before its exact placement (SeriesPlacement.h):
// the consecutive points of a line whose x lies in one column of a grid
// form a group, and a group is handed on reduced where that keeps what is
// drawn, so that only the points handed on are mapped exactly.
//
// A group's column c is its points' axis pixel times Multiple, rounded
// (halves to even); cL and cR are the columns of the rectangle's left and
// right borders. The lines of a group lie in its column; the line into it
// starts at the group before and ends at its first point, the line out of
// it starts at its last point.
// - Columns c <= cL - 2 or c >= cR + 2 lie wholly outside the rectangle,
//   and so do groups of pixel lines whose points all lie above it or all
//   below it: nothing of their inner lines is drawn, so the first and the
//   last point are enough.
// - Fine lines, columns cL + 1 .. cR - 1 (wholly inside across): the first,
//   the lowest, the highest and the last point, in their order. Within a
//   column of the grid the line through every point and the reduced one
//   both run from the first point to the last through every height between
//   the lowest and the highest and through no other; so they pass through
//   the same cells of a grid of that width, and also after clipping at the
//   top and bottom borders (the part inside of a line that covers a range
//   of heights covers the part of that range inside).
// - Pixel lines (Multiple = output pixels per axis pixel, the columns those
//   of the output's pixels): a group in columns cL + 1 .. cR - 1 whose
//   lowest and highest points lie inside the rectangle (so every point of
//   it does) and after which the line goes on to a point inside the
//   rectangle: the same four points. The line paints every row of the
//   column between the lowest and the highest point, whichever points lie
//   between, and its ends stay: the same pixels (ColumnRuns.h). The last
//   group of a line, or one after which the line leaves the rectangle, is
//   handed on whole: there the end-pixel rule of the line's last point
//   depends on the points before it.
// - Every other group is handed on whole.
// Heights compare by value: the axes' mappings are monotone, so the lowest
// and highest values are the lowest and highest positions.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

#include "graph/layout/RoundingCells.h"
#include "graph/layout/SeriesMapping.h"
#include "graph/layout/SeriesPlacement.h"
#include "graph/layout/ValueBlocks.h"
#include "rtl/FloatState.h"
#include "rtl/RoundHalfEven.h"

namespace korvane {

// The column of a value: through rounding cells where Multiple is whole and
// they are built, else in extended precision. The cell of the column found
// last is kept (its keys Low .. High, both excluded, and the same on the
// bits of an extended value), so that a value in it costs two comparisons.
class TColumnKeys {
 public:
  static constexpr int64_t kLimit = int64_t{1} << 62;

  TColumnKeys(const TAxisPlacing& X, Extended Multiple, TPlacing Placing)
      : FX(X), FMultiple(Multiple) {
    const Extended Whole = std::nearbyint(Multiple);
    if (Placing == TPlacing::Fast && Whole == Multiple && Whole >= 1 && Whole <= (1 << 20))
      FCells.Build(X.Axis(), true, static_cast<int32_t>(Whole), kLimit, false);
  }

  // The column of a position in axis pixels.
  int64_t OfPixel(Extended Pixel) const { return RoundHalfEvenClamped(Pixel * FMultiple, kLimit); }

  // The value is in the cell kept.
  bool Holds(double V) const {
    const int64_t K = FiniteDoubleKey(V);
    return K > FLow && K < FHigh;
  }
  bool Holds(const Extended& V) const {
    int64_t K;
    return InRawCell(FRaw, V) || (TruncatedKey(V, K) && K > FLow && K < FHigh);
  }

  // No cell is kept.
  void Forget() {
    FLow = FHigh = 0;
    FRaw = TRawCell();
  }

  // The column of a value that can be placed; keeps its cell when the cells
  // are sure of it.
  template <class TValue>
  int64_t Of(const TValue& V) {
    int64_t Key;
    if (FCells.Ready() && ValueKey(V, Key)) {
      const int64_t C = FCells.Search(Key);
      if (C != TRoundingCells::kUnsure) {
        FLow = FCells.CellLow();
        FHigh = FCells.CellHigh();
        FRaw = FCells.CellRaw();
        return C;
      }
    }
    Forget();
    return OfPixel(FX.Pixel(V));
  }

 private:
  const TAxisPlacing& FX;
  Extended FMultiple;
  TRoundingCells FCells;
  int64_t FLow = 0;
  int64_t FHigh = 0;
  TRawCell FRaw;
};

// The rounded rows of pixel lines through rounding cells where the scale is
// whole: the row of a value, or kUnsure.
class TRowCells {
 public:
  TRowCells(const TAxisCore& Y, Extended Scale, bool Wanted) {
    const Extended Whole = std::nearbyint(Scale);
    if (Wanted && Whole == Scale && Whole >= 1 && Whole <= (1 << 20))
      FCells.Build(Y, false, static_cast<int32_t>(Whole), TColumnKeys::kLimit, false);
  }
  template <class TValue>
  int64_t Of(const TValue& V) {
    int64_t Key;
    if (!FCells.Ready() || !ValueKey(V, Key)) return TRoundingCells::kUnsure;
    return FCells.Lookup(Key);
  }

 private:
  TRoundingCells FCells;
};

// Groups the points of a source and hands them on to Clip (Add, Break,
// Inside of SegmentClip.h) as the rules above say.
template <class TClip>
class TColumnGroups {
 public:
  TColumnGroups(const TSeriesMapping& Map, const TSeriesSource& S, const TSeriesView& V,
                TSeriesLines Lines, TPlacing Placing, TClip& Clip)
      : FMap(Map),
        FSource(S),
        FClip(Clip),
        FPixelLines(Lines == TSeriesLines::PixelLines),
        FKeys(Map.X(),
              FPixelLines ? static_cast<Extended>(V.Scale)
                          : static_cast<Extended>(FineColumns(V.Scale)),
              Placing),
        FLeftColumn(std::min(FKeys.OfPixel(V.Plot.Left), FKeys.OfPixel(V.Plot.Right))),
        FRightColumn(std::max(FKeys.OfPixel(V.Plot.Left), FKeys.OfPixel(V.Plot.Right))),
        FTop(V.Plot.Top * static_cast<Extended>(V.Scale)),
        FBottom(V.Plot.Bottom * static_cast<Extended>(V.Scale)),
        FRows(Map.Y().Axis(), static_cast<Extended>(V.Scale),
              FPixelLines && Placing == TPlacing::Fast),
        FTopRow(RoundHalfEvenClamped(FTop, TColumnKeys::kLimit)),
        FBottomRow(RoundHalfEvenClamped(FBottom, TColumnKeys::kLimit)) {
    FClip.SetResolve(&Resolve, this);
  }

  void Place(TIndexRange R) {
    FSource.X.Visit([&](auto X) { FSource.Y.Visit([&](auto Y) { Run(X, Y, R); }); });
  }

 private:
  struct TGroup {
    bool Open = false;
    int64_t Column = 0;
    size_t First = 0, Last = 0, Low = 0, High = 0;
  };

  template <class TX, class TY>
  void Run(std::span<const TX> XS, std::span<const TY> YS, TIndexRange R) {
    const TX* const X = XS.data();
    const TY* const Y = YS.data();
    const auto YLow = static_cast<TY>(FMap.Y().Low()), YHigh = static_cast<TY>(FMap.Y().High());
    TY LowY = 0, HighY = 0;
    // The blocks compare doubles two at a time (SSE), as the proven state
    // has them.
    const bool Ascending = FSource.XAscending() && DefaultFloatState();
    for (size_t j = R.From; j < R.To; ++j) {
      if (Ascending && FGroup.Open && FKeys.Holds(X[j])) {
        // Ascending x: the points of the cell kept follow one another;
        // their heights are taken as one block.
        const size_t End = HeldUntil(X, j, R.To);
        const TBlockExtremes<TY> B = BlockExtremes(Y + j, End - j, YLow, YHigh);
        if (B.Inside) {
          if (B.Low < LowY) LowY = B.Low, FGroup.Low = j + B.LowAt;
          if (B.High > HighY) HighY = B.High, FGroup.High = j + B.HighAt;
          FGroup.Last = End - 1;
          j = End - 1;
          continue;
        }
      }
      const TY YJ = Y[j];
      if (!(YJ > YLow && YJ < YHigh)) {
        // Not a number, infinite, or out of a logarithmic axis's reach (or
        // a value the SSE unit reads as 0, which the extended one places).
        const TFate F = FMap.Fate(X[j], YJ);
        if (F == TFate::Break) Break();
        if (F != TFate::Placed) continue;
      }
      if (!FKeys.Holds(X[j])) {
        const TFate F = FMap.X().Fate(X[j]);
        if (F != TFate::Placed) {
          if (F == TFate::Break) Break();
          continue;
        }
        const int64_t C = FKeys.Of(X[j]);
        if (!FGroup.Open || C != FGroup.Column) {
          Close(false, j, C);
          FGroup = {true, C, j, j, j, j};
          LowY = HighY = YJ;
          continue;
        }
      }
      if (YJ < LowY) {
        LowY = YJ;
        FGroup.Low = j;
      } else if (YJ > HighY) {
        HighY = YJ;
        FGroup.High = j;
      }
      FGroup.Last = j;
    }
    Close(true, R.To, 0);
  }

  // The end of the points from J on (below To) whose x lies in the cell
  // kept, x being ascending. Evenly spaced x puts as many points in each
  // column, so the end is first looked for where the block before would
  // put it (one point less, as many, or more); else a search that doubles
  // its step, then halves it. The x of where the next block would end is
  // fetched ahead while this block's heights are read.
  template <class TX>
  size_t HeldUntil(const TX* X, size_t J, size_t To) {
    size_t Held = J;  // X[Held] is in the cell
    size_t Beyond = To;  // not in the cell, or To
    const size_t Guess = J + FBlock;
    if (FBlock > 2 && Guess < To) {
      if (!FKeys.Holds(X[Guess - 2]))
        Beyond = Guess - 2;
      else if (!FKeys.Holds(X[Guess - 1]))
        Held = Guess - 2, Beyond = Guess - 1;
      else if (!FKeys.Holds(X[Guess]))
        Held = Guess - 1, Beyond = Guess;
      else
        Held = Guess;
    }
    if (Beyond == To) {
      size_t Step = 1;
      while (Step < To - Held && FKeys.Holds(X[Held + Step])) {
        Held += Step;
        Step *= 2;
      }
      Beyond = std::min(To, Held + Step);
    }
    while (Beyond - Held > 1) {
      const size_t Middle = Held + (Beyond - Held) / 2;
      if (FKeys.Holds(X[Middle]))
        Held = Middle;
      else
        Beyond = Middle;
    }
    FBlock = Beyond - J;
    if (Beyond + FBlock < To) __builtin_prefetch(X + Beyond + FBlock);
    return Beyond;
  }

  void Break() {
    Close(true, 0, 0);
    FKeys.Forget();
    FClip.Break();
  }

  // Hands on the open group, the last of its line when Final, else followed
  // by point Next in column NextColumn.
  void Close(bool Final, size_t Next, int64_t NextColumn) {
    if (!FGroup.Open) return;
    FGroup.Open = false;
    const TGroup& G = FGroup;
    const int64_t C = G.Column;
    if (C <= FLeftColumn - 2 || C >= FRightColumn + 2) return Ends(G);
    const bool Across = C >= FLeftColumn + 1 && C <= FRightColumn - 1;
    if (!FPixelLines) return Across ? Reduced(G) : Whole(G);
    bool Within = RowInside(G.Low) && RowInside(G.High);
    if (!Within) {
      TPointF Low, High;
      if (Place(G.Low, Low) != TFate::Placed || Place(G.High, High) != TFate::Placed)
        return Whole(G);
      if ((Low.Y < FTop && High.Y < FTop) || (Low.Y > FBottom && High.Y > FBottom)) return Ends(G);
      Within = Low.Y >= FTop && Low.Y <= FBottom && High.Y >= FTop && High.Y <= FBottom;
    }
    if (Across && Within && !Final && NextInside(Next, NextColumn)) return Reduced(G);
    Whole(G);
  }

  // Point J's rounded row lies strictly between those of the top and the
  // bottom border, so that the point lies inside across.
  bool RowInside(size_t J) {
    const int64_t Row = RowOf(J);
    return Row != TRoundingCells::kUnsure && Row > FTopRow && Row < FBottomRow;
  }
  // The rounded row of point J through the cells, or kUnsure, read in the
  // values' own type; the latest few are kept, since the decision on a group
  // and its hand-over ask for the rows of the same points, which mostly lie
  // in different cells.
  int64_t RowOf(size_t J) {
    for (const TRowKept& K : FRowsKept)
      if (K.Index == J) return K.Row;
    TRowKept& K = FRowsKept[FNextRow++ % std::size(FRowsKept)];
    K.Index = J;
    K.Row = FSource.Y.Visit([&](auto Y) { return FRows.Of(Y[J]); });
    return K.Row;
  }
  bool NextInside(size_t J, int64_t Column) {
    if (Column > FLeftColumn && Column < FRightColumn && RowInside(J)) return true;
    TPointF P;
    return Place(J, P) == TFate::Placed && FClip.Inside(P);
  }

  static TPointF Resolve(void* Self, size_t J) {
    TPointF P;
    static_cast<TColumnGroups*>(Self)->Place(J, P);
    return P;
  }

  // The place of point J; the latest few are kept, since the decision on a
  // group and its hand-over place the same points.
  TFate Place(size_t J, TPointF& P) {
    for (const TPlaced& K : FPlaced)
      if (K.Index == J) {
        P = K.At;
        return K.Fate;
      }
    TPlaced& K = FPlaced[FNextPlaced++ % std::size(FPlaced)];
    K.Index = J;
    K.Fate = FMap.Place(FSource, J, K.At);
    P = K.At;
    return K.Fate;
  }

  // Point J of a group in column C. For pixel lines, from a point inside to
  // one whose rounded position the cells know to lie inside, that position
  // is the one the exact position would round to.
  void Hand(size_t J, int64_t C) {
    if constexpr (TClip::kPixels) {
      if (FClip.Open() && C > FLeftColumn && C < FRightColumn &&
          FSource.X.Visit([&](auto X) { return FMap.X().Fate(X[J]); }) == TFate::Placed) {
        const int64_t Row = RowOf(J);
        if (Row != TRoundingCells::kUnsure && Row > FTopRow && Row < FBottomRow) {
          FClip.AddInside({static_cast<int32_t>(C), static_cast<int32_t>(Row)}, J);
          return;
        }
      }
    }
    TPointF P;
    const TFate F = Place(J, P);
    if (F == TFate::Placed)
      FClip.Add(P);
    else if (F == TFate::Break)
      FClip.Break();
  }
  void Ends(const TGroup& G) {
    Hand(G.First, G.Column);
    if (G.Last != G.First) Hand(G.Last, G.Column);
  }
  void Reduced(const TGroup& G) {
    size_t Kept[4] = {G.First, std::min(G.Low, G.High), std::max(G.Low, G.High), G.Last};
    size_t Previous = std::numeric_limits<size_t>::max();
    for (const size_t J : Kept) {
      if (J != Previous) Hand(J, G.Column);
      Previous = J;
    }
  }
  void Whole(const TGroup& G) {
    for (size_t J = G.First; J <= G.Last; ++J) Hand(J, G.Column);
  }

  const TSeriesMapping& FMap;
  const TSeriesSource& FSource;
  TClip& FClip;
  bool FPixelLines;
  TColumnKeys FKeys;
  int64_t FLeftColumn;
  int64_t FRightColumn;
  Extended FTop;
  Extended FBottom;
  TRowCells FRows;
  int64_t FTopRow;
  int64_t FBottomRow;
  TGroup FGroup;
  size_t FBlock = 0;  // the length of the last block of a cell's points
  struct TPlaced {
    size_t Index = std::numeric_limits<size_t>::max();
    TFate Fate = TFate::Break;
    TPointF At;
  };
  TPlaced FPlaced[4];
  size_t FNextPlaced = 0;
  struct TRowKept {
    size_t Index = std::numeric_limits<size_t>::max();
    int64_t Row = TRoundingCells::kUnsure;
  };
  TRowKept FRowsKept[4];
  size_t FNextRow = 0;
};

}  // namespace korvane
