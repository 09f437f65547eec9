// What the layouts of a plot work with: points in unrounded pixel
// coordinates and the measurement of texts, which the painter that will
// write them supplies.
#pragma once

#include <cstdint>
#include <string>

#include "rtl/Types.h"

namespace korvane {

// A picture position in unrounded pixels: column and row, rows growing
// downward. The EPS writer takes these and applies its own transform.
struct TPointF {
  Extended X = 0;
  Extended Y = 0;
  friend bool operator==(const TPointF&, const TPointF&) = default;
};

// Text measurement in pixels, in the font the text will be written in.
class TTextMetrics {
 public:
  virtual int32_t TextWidth(const std::string& Text) const = 0;
  virtual int32_t TextHeight(const std::string& Text) const = 0;

 protected:
  ~TTextMetrics() = default;
};

}  // namespace korvane
