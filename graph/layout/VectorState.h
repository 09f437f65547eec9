// Code that uses the 256-bit vector registers and leaves their upper halves
// in use (some of Qt's painting does) makes every later SSE instruction of
// the process wait on those halves: on this suite's machines the series
// scans and placement run up to seven times slower after a widget has
// painted. The placement and the scans clear that state when they start;
// clearing it costs a cycle and nothing where no such code ran.
#pragma once

namespace korvane {

// Marks the upper halves of the vector registers unused (vzeroupper) on a
// processor that has them; nothing on others.
void ClearUpperVectorState();

}  // namespace korvane
