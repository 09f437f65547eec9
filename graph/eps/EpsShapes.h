// The shapes of a plot's items in the EPS file, beyond the frame's lines
// and texts (EpsWriter.h, whose transform and file they share): line widths
// and dashes, rectangles and circles, and texts turned a quarter. Sizes are
// in picture pixels, as the coordinates are. The procedures of the file's
// dictionary are used where it has them; the others are PostScript's own
// operators.
#pragma once

#include <span>
#include <string>

#include "rtl/Types.h"

namespace korvane {

// " W slw" and a line end: the width in units, at least 0.
void PSSetLineWidth(double Pixels);

// " [d1 d2 ...] 0 setdash" and a line end: each length of Pattern times
// Width pixels, in units; "[]" (solid) for an empty pattern.
void PSSetDash(std::span<const double> Pattern, double Width);

// " 0 setlinecap J setlinejoin" and a line end: flat ends, and round (J 1)
// or mitred (J 0) corners.
void PSSetLineEnds(bool RoundCorners);

// The closed outline through the corners (Left, Top) and (Right, Bottom) of
// a rectangle: " X Y m", three " X Y l", " closepath". No line end.
void PSRectPath(Extended Left, Extended Top, Extended Right, Extended Bottom);

// A closed circle of Radius pixels around (X, Y): " newpath X Y R 0 360 arc
// closepath". No line end.
void PSCirclePath(Extended X, Extended Y, double Radius);

// Text turned a quarter counterclockwise about its top-left corner (X, Y),
// so that it reads upward from there: " gs X Y translate 90 rotate 0 -F m
// (Text) sh gr" with F the font size in units (the baseline one font
// height below the top, as PSShowText puts it), and a line end.
void PSShowTurnedText(const std::string& Text, Extended X, Extended Y);

}  // namespace korvane
