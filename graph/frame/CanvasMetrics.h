// Text measurement for the layouts (graph/layout) on a canvas of the
// controls layer, in the canvas's current font.
#pragma once

#include <cstdint>
#include <string>

#include "graph/layout/LayoutTypes.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"

namespace korvane {

class TCanvasMetrics final : public TTextMetrics {
 public:
  // Without a canvas every text measures 0 by 0 pixels.
  explicit TCanvasMetrics(TCanvas* Canvas) : FCanvas(Canvas) {}
  int32_t TextWidth(const std::string& Text) const override {
    return FCanvas != nullptr ? FCanvas->TextWidth(Text) : 0;
  }
  int32_t TextHeight(const std::string& Text) const override {
    return FCanvas != nullptr ? FCanvas->TextHeight(Text) : 0;
  }

 private:
  TCanvas* FCanvas;
};

// The metrics of a picture's canvas (nullptr: no picture, texts of no size).
inline TCanvasMetrics PictureMetrics(TImage* Image) {
  return TCanvasMetrics(Image != nullptr ? Image->Canvas() : nullptr);
}

}  // namespace korvane
