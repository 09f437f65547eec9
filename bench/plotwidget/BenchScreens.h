// What the plot widget's benchmarks share: two offscreen screens, one of
// device pixel ratio 1 and one of 2, a top-level window of a given size on
// either, the data of the benchmarks, and the heap in use.
#pragma once

#include <QWidget>
#include <cstddef>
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

// The bytes of the heap in use now.
size_t HeapInUse();

}  // namespace korvane::bench
