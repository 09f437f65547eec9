// The lowest and the highest of a block of values, and whether every value
// of it lies strictly between two bounds, with the first place of each:
// what a column of a series keeps when its points come in order of x.
#pragma once

#include <cstddef>

#include "rtl/Types.h"

namespace korvane {

template <class TValue>
struct TBlockExtremes {
  bool Inside = false;  // every value strictly between the bounds
  // When Inside (values 0 .. Count - 1 of a block of at least one): the
  // lowest and highest values and the first index of each.
  TValue Low = 0;
  TValue High = 0;
  size_t LowAt = 0;
  size_t HighAt = 0;
};

TBlockExtremes<double> BlockExtremes(const double* V, size_t Count, double Above, double Below);
TBlockExtremes<Extended> BlockExtremes(const Extended* V, size_t Count, Extended Above,
                                       Extended Below);

}  // namespace korvane
