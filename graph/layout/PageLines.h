// A line of a series as a page (PDF, SVG) receives it: the run the fine
// reduction placed (SeriesPlacement.h, one output unit a pixel of the page)
// reduced once more, to about two points a quarter-pixel column of noise,
// with positions on a grid that the page's writers print as short integers.
//
// The rule kept: on the grid of the fine reduction (columns a quarter of a
// unit wide, centred on the multiples of a quarter; rows of a quarter unit,
// Y in [k / 4, (k + 1) / 4)) the reduced line passes through exactly the
// cells the run passes through, and so through the cells of the line
// through every point.
//
// How. The consecutive points of the run in one column form a group; its
// line runs from its first point to its last through every height between
// its lowest and highest point (its range) and through no other. Where the
// line from one group goes on to a group in a neighbouring column and stays
// within the ranges of both, the first and last points of the two groups are
// left out: the groups are joined through their lowest and highest points
// alone, one of which (an end of one group whose height lies in the other's
// range) moves onto the border of the two columns. Within each column the line then still spans
// its range and no more. Everywhere else a group keeps its first and last
// points at their exact positions and the line between groups is the run's.
//
// Positions. Points that keep their exact position are scaled by
// PageUnits; every other one goes to the middle of its cell of a grid of
// 2 / PageUnits units (odd multiples of 1 / PageUnits), within its column
// and off its borders unless moved onto one, so that it stays in the cells
// it was in. The writers print such positions as short integers, and they
// lie within 1 / PageUnits of a unit of the run's (at one point a pixel,
// 0.02 mm).
#pragma once

#include <span>
#include <vector>

#include "graph/layout/LayoutTypes.h"
#include "graph/layout/SeriesPlacement.h"

namespace korvane {

// Positions of a page line per output unit.
inline constexpr int PageUnits = 16;

// The reduced line of Run (positions in output units) into Out (emptied
// first), in 1 / PageUnits of an output unit. False, and Out empty, when Run
// holds a position beyond +-2^30 units: such a run is drawn as it is.
bool ReducePageLine(std::span<const TPointF> Run, std::vector<TPointD>& Out);
// The same for positions that are doubles.
bool ReducePageLine(std::span<const TPointD> Run, std::vector<TPointD>& Out);

}  // namespace korvane
