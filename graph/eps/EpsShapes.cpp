/*
 * Writes line settings, outlines and turned text as PostScript into the file that EpsWriter.h
 * shares, turning lengths into units with PSScale and points with PSPoint, so the transform must
 * be set first; the paths are left for the caller to paint.
 */
#include "graph/eps/EpsShapes.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "graph/eps/EpsWriter.h"

namespace korvane {

namespace {

// A length in pixels as a whole number of units, at least 0.
int64_t Units(double Pixels) {
  // The negated test also turns a NaN into 0.
  return !(Pixels > 0) ? 0 : PSUnits(static_cast<Extended>(Pixels), PSScale);
}

}  // namespace

void PSSetLineWidth(double Pixels) {
  PSWrite(" ");
  PSWriteInt(Units(Pixels));
  PSWriteLn(" slw");
}

void PSSetDash(std::span<const double> Pattern, double Width) {
  PSWrite(" [");
  for (size_t K = 0; K < Pattern.size(); ++K) {
    if (K != 0) PSWrite(" ");
    // A dash of no length would be a gap in PostScript's eyes.
    PSWriteInt(std::max<int64_t>(Units(Pattern[K] * Width), 1));
  }
  PSWriteLn("] 0 setdash");
}

void PSSetLineEnds(bool RoundCorners) {
  PSWriteLn(RoundCorners ? " 0 setlinecap 1 setlinejoin" : " 0 setlinecap 0 setlinejoin");
}

void PSRectPath(Extended Left, Extended Top, Extended Right, Extended Bottom) {
  PSMoveTo(Left, Top);
  PSLineTo(Right, Top);
  PSLineTo(Right, Bottom);
  PSLineTo(Left, Bottom);
  PSWrite(" closepath");
}

void PSCirclePath(Extended X, Extended Y, double Radius) {
  // Without newpath, arc would draw a straight line from any current point to the circle.
  PSWrite(" newpath");
  PSPoint(X, Y);
  PSWrite(" ");
  PSWriteInt(Units(Radius));
  PSWrite(" 0 360 arc closepath");
}

void PSShowTurnedText(const std::string& Text, Extended X, Extended Y) {
  PSWrite(" gs");
  PSPoint(X, Y);
  PSWrite(" translate 90 rotate 0 ");
  // After the quarter turn, negative y points right on the page, so the baseline lies one font
  // size right of X.
  PSWriteInt(-int64_t{PSFontSize});
  PSWrite(" m ");
  PSWriteString(Text);
  PSWriteLn(" sh gr");
}

}  // namespace korvane
