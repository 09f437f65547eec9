// An antialiased hairline written straight into the pixels of a 32-bit
// picture (premultiplied ARGB or RGB with the alpha byte at 255) in an
// opaque colour: the coverage rule of Qt's raster engine for a cosmetic
// antialiased line one device pixel wide, blended as Qt blends a solid
// colour by coverage, so that a series drawn here looks as Qt draws it
// and costs a fraction.
//
// The rule (measured on Qt's output): positions are taken to 1/64 of a
// pixel; a segment steps along its major axis, one row (or column) at a
// time, and in each it covers the two pixels on either side of where it
// crosses the row's middle, by one less the distance from that pixel's
// middle (in 256ths: the nearer one 255 less the other's share). The rows
// at its ends count by the part of the row the segment spans. Each segment
// is blended on its own, as Qt blends the segments of a polyline.
// Coordinates are device pixels: pixel (C, R) is the square [C, C + 1) x
// [R, R + 1), its middle at (C + 0.5, R + 0.5).
#pragma once

#include <cstddef>
#include <cstdint>

#include "graph/layout/SeriesPlacement.h"
#include "graph/layout/SeriesSaturation.h"

namespace korvane {

class THairlinePixels {
 public:
  // Rows of 32-bit pixels, Stride pixels apart; only the pixels within
  // Clip (which lies within the picture) are written.
  THairlinePixels(uint32_t* Bits, ptrdiff_t Stride, const TPixelBounds& Clip, uint32_t Colour);

  // The segment from A to B, both ends' rows by the part they span. A
  // steep segment (more rows than columns) leaves out the rows Skipped.
  void Segment(TPointD A, TPointD B, TSaturatedColumns::TRows Skipped = {});

  // Pixel (X, Y) (within the clip) blended with the colour by Alpha of 255.
  void Blend(int32_t X, int32_t Y, uint32_t Alpha);

 private:
  // Along the major axis: Major is the row (or column) coordinate, Minor the
  // other, in 64ths of a pixel; Steep says that Major is Y.
  template <bool Steep>
  void Walk(int64_t Minor0, int64_t Major0, int64_t Minor1, int64_t Major1,
            TSaturatedColumns::TRows Skipped);

  uint32_t* FBits;
  ptrdiff_t FStride;
  TPixelBounds FClip;
  uint32_t FColour;
};

}  // namespace korvane
