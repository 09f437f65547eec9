/*
 * Turns the ticks of two laid-out axes into grid lines. LayoutGrid settles which axis lies along a
 * row and which along a column, and Places sorts the tick positions of each into major and minor.
 * Add then draws each position across the other axis's span, so each axis gives the positions for
 * one direction and the end points for the other.
 */
#include "graph/layout/GridGeometry.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace korvane {

namespace {

bool AlongRow(const TAxisPicture& A) { return A.LineFrom.Y == A.LineTo.Y; }
bool AlongColumn(const TAxisPicture& A) { return A.LineFrom.X == A.LineTo.X; }

// Takes the ends in either order, as an axis may run toward smaller coordinates; both ends count
// as inside.
bool Between(int32_t V, int32_t A, int32_t B) { return V >= std::min(A, B) && V <= std::max(A, B); }

// Sorted, each place once.
void SortPlaces(std::vector<int32_t>& Places) {
  std::sort(Places.begin(), Places.end());
  // std::unique drops only neighbouring equals, so the sort has to come first.
  Places.erase(std::unique(Places.begin(), Places.end()), Places.end());
}

// The places (columns of the horizontal axis's ticks, rows of the vertical
// one's) of the major and of the minor lines, within the axis's own span,
// in increasing order.
void Places(const TAxisPicture& Along, bool Columns, std::vector<int32_t>& Major,
            std::vector<int32_t>& Minor) {
  for (const TPictureTick& T : Along.Ticks) {
    const int32_t P = Columns ? T.Foot.X : T.Foot.Y;
    const bool Inside = Columns ? Between(P, Along.LineFrom.X, Along.LineTo.X)
                                : Between(P, Along.LineFrom.Y, Along.LineTo.Y);
    if (Inside) (T.Text.empty() && T.After.empty() ? Minor : Major).push_back(P);
  }
  SortPlaces(Major);
  SortPlaces(Minor);
  std::vector<int32_t> OnlyMinor;
  // Needs both lists sorted: minor {10, 20, 30} with major {20} leaves {10, 30}.
  std::set_difference(Minor.begin(), Minor.end(), Major.begin(), Major.end(),
                      std::back_inserter(OnlyMinor));
  Minor.swap(OnlyMinor);
}

}  // namespace

TPlotGrid LayoutGrid(const TAxisPicture& X, const TAxisPicture& Y, TGridLines Which) {
  const bool XAlongRow = AlongRow(X) && AlongColumn(Y);
  const bool YAlongRow = AlongRow(Y) && AlongColumn(X);
  if (!XAlongRow && !YAlongRow) return {};
  // Both tests hold only when each axis is a single point; X then counts as the horizontal one.
  const TAxisPicture& Horizontal = XAlongRow ? X : Y;
  const TAxisPicture& Vertical = XAlongRow ? Y : X;
  TPlotGrid Out;
  auto Add = [&](const std::vector<int32_t>& Columns, const std::vector<int32_t>& Rows,
                 std::vector<TGridLine>& To, bool Wanted) {
    if (!Wanted) return;
    for (const int32_t C : Columns)
      To.push_back({{C, Vertical.LineFrom.Y}, {C, Vertical.LineTo.Y}});
    for (const int32_t R : Rows)
      To.push_back({{Horizontal.LineFrom.X, R}, {Horizontal.LineTo.X, R}});
  };
  std::vector<int32_t> MajorColumns, MinorColumns, MajorRows, MinorRows;
  Places(Horizontal, true, MajorColumns, MinorColumns);
  Places(Vertical, false, MajorRows, MinorRows);
  Add(MajorColumns, MajorRows, Out.Major, Which.Major);
  // Places has already dropped minor places that meet a major one, whatever Which asks for, so
  // with major lines off those places stay empty.
  Add(MinorColumns, MinorRows, Out.Minor, Which.Minor);
  return Out;
}

}  // namespace korvane
