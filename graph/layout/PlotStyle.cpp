#include "graph/layout/PlotStyle.h"

#include <array>
#include <cmath>

namespace korvane {

namespace {

// The proportions of Qt's own dash styles.
constexpr std::array<double, 2> kDash = {4, 2};
constexpr std::array<double, 2> kDot = {1, 2};
constexpr std::array<double, 4> kDashDot = {4, 2, 1, 2};
constexpr std::array<double, 6> kDashDotDot = {4, 2, 1, 2, 1, 2};

}  // namespace

std::span<const double> DashPattern(TDashStyle Style) {
  switch (Style) {
    case TDashStyle::Solid: return {};
    case TDashStyle::Dash: return kDash;
    case TDashStyle::Dot: return kDot;
    case TDashStyle::DashDot: return kDashDot;
    case TDashStyle::DashDotDot: return kDashDotDot;
  }
  return {};  // a value from outside the enumeration draws solid
}

double UsedWidth(double Width) {
  if (!(Width > 0)) return 1;
  return std::fmin(Width, MaxLineWidth);
}

}  // namespace korvane
