// The choice of the label step and the label format of an axis.
#pragma once

#include "graph/KorvanePlotExport.h"
#include "graph/axis/AxisModel.h"

namespace korvane {

// Sets StepDenom, StepNumer, TickBase and LabelFormat from the range,
// Divisions and the mapping in force, and clears StepDirty.
//
// Linear axis: labels at the multiples of StepNumer / StepDenom, a step of
// 1, 2, 3 or 5 times a power of ten near (range / (Divisions - 1)); minor
// ticks every TickBase. Steps of 10^-18 and more are StepNumer / StepDenom
// with StepDenom a power of ten up to 10^18 (1 for steps of 1 and more);
// smaller steps stand in StepNumer itself over a StepDenom of 1.
// Logarithmic axis: StepNumer is -n for a label every n decades, else the
// number of divisions per decade; StepDenom is 10^n; TickBase the first
// labelled value. StepDenom 0 means labels at the two
// ends only: Divisions of 2 or less (or not a number), an empty range, a
// range with an infinite end, or a step beyond the largest extended value.
KORVANE_PLOT_INTERNAL void ChooseStep(TAxisCore& Axis);

}  // namespace korvane
