// What the plot widget's benchmarks share: two offscreen screens, one of
// device pixel ratio 1 and one of 2, a top-level window of a given size on
// either, the data of the benchmarks, and the heap in use.
#pragma once

#include <QWidget>
#include <cstddef>
#include <string>
#include <vector>

namespace korvane::bench {

// Puts W, 800 x 600, on the screen of device pixel ratio Ratio (1 or 2),
// shows it and lets it paint once.
void ShowOnScreen(QWidget& W, int Ratio);

// N points of a smooth wave (or a noisy one) over x = 0 .. 10, x ascending.
struct TWave {
  std::vector<double> X, Y;
};
TWave Wave(size_t N, bool Noisy, double Phase = 0);

// The shapes of the repaint, zoom and export rows, x ascending over 0 .. 1:
// 0 a smooth wave on a linear y axis (-1 .. 1), 1 noise over the whole
// height (y uniform), 2 and 3 the same on a logarithmic y axis (1 .. 1000).
// The data of the last shape and length asked for is kept (one set at a
// time, so that 10^7 points fit beside QCustomPlot's copy).
const TWave& Shape(int Shape, size_t N);
inline bool LogShape(int Shape) { return Shape >= 2; }

// The repaint rows' x zoomed to 1 % (Zoom 0) or 0.01 % (1) of its range
// about the middle, or not (-1): the view's x range.
struct TXRange {
  double Start, End;
};
TXRange ZoomedX(int Zoom);

// A file of the benchmark folder.
std::string BenchFile(const std::string& Name);

// The bytes of the heap in use now.
size_t HeapInUse();

}  // namespace korvane::bench
