// The pixels of a 32-bit picture written directly where Qt's raster engine
// paints one-pixel solid lines in an opaque colour as plain spans: much
// faster than Qt's line drawing for the long vertical runs of a noisy
// series. The canvas and the vector painter use it for the lines whose
// pixels they know to be those spans.
#pragma once

#include <QImage>
#include <QRgb>
#include <algorithm>
#include <cstdint>

namespace korvane {

// The pixels of a 32-bit picture, written directly where Qt would paint
// one-pixel solid lines in an opaque colour as plain spans. A thin solid
// line, both ends included, paints exactly the pixels between its ends when
// they lie in one row or one column, and just its two ends when they are
// neighbours; for other lines (and other pictures) Paint declines. The
// painter writes into the picture's present buffer, shared or not: so do
// these pixels.
class TSpanPainter {
 public:
  TSpanPainter(QImage& Image, QRgb Colour)
      : FBits(SpanFormat(Image) ? const_cast<uchar*>(Image.constBits()) : nullptr),
        FStride(Image.bytesPerLine()),
        FWidth(Image.width()),
        FHeight(Image.height()),
        FColour(Colour) {}

  // Columns Left .. Right and rows Top .. Bottom, within the picture.
  void Fill(int Left, int Right, int Top, int Bottom) {
    if (FBits == nullptr) return;
    Left = std::max(Left, 0);
    Right = std::min(Right, FWidth - 1);
    Top = std::max(Top, 0);
    Bottom = std::min(Bottom, FHeight - 1);
    for (int Y = Top; Y <= Bottom; ++Y) {
      auto* Row = reinterpret_cast<QRgb*>(FBits + Y * FStride);
      for (int X = Left; X <= Right; ++X) Row[X] = FColour;
    }
  }
  // The picture has a format whose pixels these are.
  bool Ready() const { return FBits != nullptr; }
  // The first row's pixels, and how many pixels apart the rows lie.
  uint32_t* Pixels() const { return reinterpret_cast<uint32_t*>(FBits); }
  qsizetype Stride() const { return FStride / 4; }

  // The line from (X1, Y1) to (X2, Y2), of some length, its end pixel with
  // WithEnd only; false (and nothing painted) when it is not a span.
  bool Paint(int X1, int Y1, int X2, int Y2, bool WithEnd) {
    if (FBits == nullptr) return false;
    const int64_t DX = int64_t{X2} - X1;
    const int64_t DY = int64_t{Y2} - Y1;
    if (DX == 0 && DY == 0) return false;
    if (DX != 0 && DY != 0) {
      if (DX < -1 || DX > 1 || DY < -1 || DY > 1) return false;
      Fill(X1, X1, Y1, Y1);
      if (WithEnd) Fill(X2, X2, Y2, Y2);
      return true;
    }
    // Without its end the span stops one pixel short of it.
    const int Back = WithEnd ? 0 : 1;
    const int XE = DX > 0 ? X2 - Back : DX < 0 ? X2 + Back : X2;
    const int YE = DY > 0 ? Y2 - Back : DY < 0 ? Y2 + Back : Y2;
    Fill(std::min(X1, XE), std::max(X1, XE), std::min(Y1, YE), std::max(Y1, YE));
    return true;
  }

 private:
  static bool SpanFormat(const QImage& Image) {
    const QImage::Format F = Image.format();
    return F == QImage::Format_RGB32 || F == QImage::Format_ARGB32 ||
           F == QImage::Format_ARGB32_Premultiplied;
  }
  uchar* FBits;
  qsizetype FStride;
  int FWidth;
  int FHeight;
  QRgb FColour;
};

}  // namespace korvane
