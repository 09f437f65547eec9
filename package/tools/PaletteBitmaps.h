// The palette pictures of the package's five components, drawn in the
// standard 16 colours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvane::tools {

inline constexpr int PaletteBitmapSize = 24;

struct TPalettePicture {
  std::string Name;  // the class name in capital letters
  std::vector<uint8_t> Pixels;  // 24 x 24 colour indices, rows from the top
};

// TNUMSTRCT, TREALEDIT, TDCOMPLEX, TPOLARCOMPL, TCOMPLEX.
std::vector<TPalettePicture> KorvanePalettePictures();

}  // namespace korvane::tools
