// Looking at drawn and rendered pictures pixel by pixel.
#pragma once

#include <QImage>

namespace korvane::testing {

// Whether a pixel is dark (drawn ink on white); false outside the image.
inline bool Dark(const QImage& Image, int X, int Y) {
  if (X < 0 || Y < 0 || X >= Image.width() || Y >= Image.height()) return false;
  const QRgb p = Image.pixel(X, Y);
  return qRed(p) + qGreen(p) + qBlue(p) < 3 * 128;
}

// The number of dark pixels of Image.
inline int DarkPixels(const QImage& Image) {
  int dark = 0;
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x) dark += Dark(Image, x, y);
  return dark;
}

}  // namespace korvane::testing
