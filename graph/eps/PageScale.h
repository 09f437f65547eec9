// The scale of a printed plot page: how many units of 1/25 point one
// picture pixel becomes, so that a picture as wide as the screen is about
// 8 inches (14400 units) wide. The EPS writer and the other page formats
// share it.
#pragma once

#include <algorithm>
#include <cstdint>

namespace korvane {

inline constexpr int32_t PageWidthUnits = 14400;  // 8 inches in units of 1/25 point
inline constexpr int32_t UnitsPerPoint = 25;

// 14400 div ScreenWidth; a screen width that is not positive counts as the
// picture's Width (at least 1). A screen wider than 14400 pixels gives 0.
inline int32_t PageScale(int32_t ScreenWidth, int32_t Width) {
  const int32_t Screen = ScreenWidth > 0 ? ScreenWidth : std::max(Width, 1);
  return PageWidthUnits / Screen;
}

}  // namespace korvane
