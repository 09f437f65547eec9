// Fitting a plot's ranges to its data: the facts the series keep about
// their values (graph/layout/SeriesSource.h) gathered over the series, and
// the range an axis gets for them, with its ends on the axis's labels. Not
// installed.
#pragma once

#include <optional>
#include <utility>

#include "graph/layout/SeriesSource.h"
#include "rtl/Types.h"

namespace korvane {

// The value ranges of A and B together (the other facts are left alone).
void MergeRanges(TValueFacts& A, const TValueFacts& B);

// The range (start, end, ascending) for an axis of Divisions labelled
// positions that covers the finite values of F: on a logarithmic axis (Log)
// the positive values, or the negative ones when there are none, from
// decade to decade; else every value, the ends on multiples of the label
// step the axis chooses for the range. A single value gets a range around
// it. Nothing when F has no value the axis can show.
std::optional<std::pair<Extended, Extended>> FitRange(const TValueFacts& F, bool Log,
                                                      double Divisions);

}  // namespace korvane
