// Where an antialiased hairline leaves nothing of what lies below it: the
// pixels a dense line (noise) paints again and again until they hold its
// colour, so that the line there can be written as plain pixels and only
// the rest of it has to be drawn with coverage.
//
// The line is one device pixel wide and drawn segment by segment, each
// blended on its own, as Qt's raster engine draws an antialiased cosmetic
// line: in every row a steep segment crosses, it covers the pixel its
// middle lies in by one less its distance from that pixel's middle (a
// vertical segment through a pixel's middle covers that pixel alone, by the
// part of the row it spans). Coordinates are device pixels: pixel (C, R)
// is the square [C, C + 1) x [R, R + 1), its middle at (C + 0.5, R + 0.5).
//
// A pixel is saturated when the steep segments that span its whole row
// leave at most kLeft of what was below them (the product of one less
// their coverage, each segment's coverage taken at the end farther from
// the pixel's middle), about a tenth of a level of eight bits: every
// saturated pixel is one the whole line paints in its colour, within a
// level. Each column keeps one run of saturated
// rows, its core; a segment is then left out in the rows where every pixel
// it touches lies in a core, and drawn in the others: the pixels outside
// the cores get every coverage they got before, the cores the line's
// colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "graph/layout/SeriesPlacement.h"

namespace korvane {

// Columns Left .. Right and rows Top .. Bottom of device pixels.
struct TPixelBounds {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = -1;
  int32_t Bottom = -1;
};

class TSaturatedColumns {
 public:
  static constexpr double kLeft = 1.0 / 2048;
  // Segments covering a pixel by less than a quarter are not counted (which
  // only makes the cores smaller): they would add little and cost much.
  static constexpr double kWeakest = 0.75;

  // The cores of the line through Points (device pixels), each within
  // Bounds.
  void Find(std::span<const TPointD> Points, const TPixelBounds& Bounds);

  // The saturated rows of column C, Top .. Bottom (Top > Bottom: none).
  struct TRows {
    int32_t Top = 0;
    int32_t Bottom = -1;
    bool Empty() const { return Top > Bottom; }
  };
  TRows Core(int32_t C) const;
  // Some column has a core.
  bool Any() const { return FAny; }
  // Calls F(Column, Rows) for every column with a core.
  template <class F>
  void EachCore(F&& Fn) const {
    for (size_t K = 0; K < FCores.size(); ++K)
      if (!FCores[K].Empty()) Fn(FBounds.Left + static_cast<int32_t>(K), FCores[K]);
  }

  // The rows in which every pixel the segment from A to B touches lies in
  // a core (none for a segment that is not steep): the segment need not be
  // drawn there.
  TRows Covered(TPointD A, TPointD B) const;

 private:
  struct TSpan {
    int32_t Top, Bottom;  // the rows spanned whole
    double Left;  // one less the coverage
  };
  // Where a span starts or ends: what it multiplies what is left by from
  // that row on (its Left where it starts, one over it where it ends), or
  // for a span that leaves nothing kStartsZero and kEndsZero.
  struct TEdge {
    int32_t Row;
    double Factor;
  };
  static constexpr double kStartsZero = 0, kEndsZero = -1;
  // Calls Add(Column, Span) for each column (from the bounds' left) whose
  // pixels the segment from A to B covers in the rows it spans whole.
  template <class F>
  void Spans(TPointD A, TPointD B, F&& Add) const;
  void Column(size_t C, std::span<const TSpan> Spans);

  TPixelBounds FBounds;
  std::vector<TRows> FCores;
  bool FAny = false;
  // Kept between calls: the spans by column, where each column's start,
  // and the sweep's edges.
  struct TFound {
    size_t Column;
    TSpan Span;
  };
  std::vector<TFound> FFound;
  std::vector<TSpan> FSpans;
  std::vector<size_t> FFirst, FNext;
  std::vector<TEdge> FEdges;
};

}  // namespace korvane
