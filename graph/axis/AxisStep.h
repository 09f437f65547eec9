// The choice of the label step and the label format of an axis.
#pragma once

#include "graph/KorvanePlotExport.h"
#include "graph/axis/AxisModel.h"

namespace korvane {

// The label step and label format for the range, Divisions and the mapping
// in force; the axis itself is only read.
//
// Linear axis: labels at the multiples of Numer / Denom, a step of
// 1, 2, 3 or 5 times a power of ten near (range / (Divisions - 1)); minor
// ticks every TickBase. Steps of 10^-18 and more are Numer / Denom with
// Denom a power of ten up to 10^18 (1 for steps of 1 and more); smaller
// steps stand in Numer itself over a Denom of 1.
// Logarithmic axis: Numer is -n for a label every n decades, else the
// number of divisions per decade; Denom is 10^n; TickBase the first
// labelled value. Denom 0 means labels at the two ends only (Numer and
// TickBase are then the axis's as they stand): Divisions of 2 or less (or
// not a number), an empty range, a range with an infinite end, or a step
// beyond the largest extended value.
[[nodiscard]] KORVANE_PLOT_INTERNAL TAxisStep ChooseStep(const TAxisCore& Axis);

// Chooses the step anew when the range has changed since the last choice
// (StepDirty) and stores it in the axis (SetStep).
KORVANE_PLOT_INTERNAL void RefreshStep(TAxisCore& Axis);

}  // namespace korvane
