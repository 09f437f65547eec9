// The data lines of a plot: the x values shared by all series, and each
// series with its colour and label.
#pragma once

#include <string>
#include <vector>

#include "rtl/Types.h"

namespace korvane {

using TRealArray = std::vector<Extended>;

// One data line: the x values (the first line of a plot) or one y series.
struct TGraphLine {
  TColor Color = 0x000000;  // black; of the polyline and of its label
  std::string Name;  // label text; empty: no label
  bool LabelAtStart = false;  // label beside the first point (left) or the last (right)
  TRealArray* Data = nullptr;
};

}  // namespace korvane
