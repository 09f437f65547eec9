// The cells of a grid that the lines of a path pass through, the measure
// by which a reduced line is the line through every point. A path is runs
// of points (RunCount(), Run(K), points with X and Y in output units); the
// columns are Width output units wide, centred on the multiples of Width (a
// point on a border counts in the column to its right, a line that ends on
// one in both), the rows a quarter of an output unit; for each column the
// rows as merged intervals.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

namespace korvane {

using TCellRows = std::vector<std::tuple<int64_t, int64_t, int64_t>>;  // column, rows from, to

template <class TPath>
TCellRows Cells(const TPath& Path, double Width) {
  const auto Column = [Width](double X) {
    return static_cast<int64_t>(std::floor(X / Width + 0.5));
  };
  const auto Row = [](double Y) { return static_cast<int64_t>(std::floor(Y * 4)); };
  TCellRows All;
  const auto Segment = [&](auto A, auto B) {
    if (A.X > B.X) std::swap(A, B);
    for (int64_t C = Column(A.X); C <= Column(B.X); ++C) {
      double Y0 = A.Y, Y1 = B.Y;
      if (B.X != A.X) {
        const double X0 = std::max(A.X, (static_cast<double>(C) - 0.5) * Width);
        const double X1 = std::min(B.X, (static_cast<double>(C) + 0.5) * Width);
        Y0 = A.Y + (X0 - A.X) / (B.X - A.X) * (B.Y - A.Y);
        Y1 = A.Y + (X1 - A.X) / (B.X - A.X) * (B.Y - A.Y);
      }
      All.emplace_back(C, Row(std::min(Y0, Y1)), Row(std::max(Y0, Y1)));
    }
  };
  for (size_t K = 0; K < Path.RunCount(); ++K) {
    const auto Run = Path.Run(K);
    Segment(Run[0], Run[0]);
    for (size_t j = 1; j < Run.size(); ++j) Segment(Run[j - 1], Run[j]);
  }
  std::sort(All.begin(), All.end());
  TCellRows Merged;
  for (const auto& [C, From, To] : All) {
    if (!Merged.empty() && std::get<0>(Merged.back()) == C &&
        std::get<2>(Merged.back()) + 1 >= From)
      std::get<2>(Merged.back()) = std::max(std::get<2>(Merged.back()), To);
    else
      Merged.emplace_back(C, From, To);
  }
  return Merged;
}

}  // namespace korvane
