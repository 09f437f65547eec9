// The ranges a view of an axis may take, for hosts that zoom and pan: from
// the narrowest range whose labels and pixels the axis can still tell apart
// to the widest that extended values hold.
#pragma once

#include "graph/KorvanePlotExport.h"
#include "graph/axis/AxisModel.h"

namespace korvane {

// The narrowest width of a linear range whose values reach Magnitude: its
// labels still differ in their texts (the label step at least a unit of
// the 15th significant digit of Magnitude, which the general format shows,
// or 10^-5, from which on labels are fixed-point), each pixel of the axis
// holds at least 2^7 units in the last place of such values, and the width
// is no less than the smallest normal extended value. The widest width is
// the largest extended value.
KORVANE_PLOT_INTERNAL Extended NarrowestWidth(const TAxisCore& Axis, Extended Magnitude);

// Whether the axis can label and map the range from A to B: both ends
// finite and different; on the logarithmic mapping that SetRange would
// choose, magnitudes within the normal extended values; on a linear one, a
// width from NarrowestWidth up to the largest extended value.
KORVANE_PLOT_INTERNAL bool CanShowRange(const TAxisCore& Axis, Extended A, Extended B);

// The range A to B brought within those limits: narrower than the narrowest
// it is widened to it, wider than the widest it is narrowed to it (on a
// logarithmic range, in logarithms), with Fixed keeping its place between
// the ends; then moved inside the extended range where an end left it. A
// range within the limits comes back as it is. False, with A and B as they
// were, when an end or Fixed is not finite or A equals B.
KORVANE_PLOT_INTERNAL bool FitRange(const TAxisCore& Axis, Extended& A, Extended& B, Extended Fixed);

// The range after zooming by Factor about the pixel At along the axis (the
// column of a horizontal axis, the row of a vertical one): the value at At
// stays there and the width becomes Factor times as large (on a
// logarithmic axis, the logarithm of the ratio of the ends), within the
// limits. False when Factor is not a positive number or the range is empty.
KORVANE_PLOT_INTERNAL bool ZoomedRange(const TAxisCore& Axis, Extended At, Extended Factor, Extended& A, Extended& B);

// The range after the view moves Pixels along the axis: the values that lay
// Pixels beyond each end (toward larger pixel coordinates for a positive
// count) come to the ends. False when that range cannot be shown or the
// range is empty.
KORVANE_PLOT_INTERNAL bool PannedRange(const TAxisCore& Axis, Extended Pixels, Extended& A, Extended& B);

}  // namespace korvane
