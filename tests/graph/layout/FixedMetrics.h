// For the layout tests: text metrics of a fixed-width font, 6 pixels a
// character and 1 more, 13 pixels high (odd widths, so that halving them
// truncates), and points printed as numbers.
#pragma once

#include <ostream>
#include <string>

#include "graph/layout/LayoutTypes.h"

namespace korvane {

inline void PrintTo(const TPointF& P, std::ostream* S) {
  *S << "(" << static_cast<double>(P.X) << ", " << static_cast<double>(P.Y) << ")";
}

namespace testing {

inline int32_t FixedWidth(const std::string& S) { return 6 * static_cast<int32_t>(S.size()) + 1; }
constexpr int32_t kFixedHeight = 13;

class TFixedMetrics final : public TTextMetrics {
 public:
  int32_t TextWidth(const std::string& S) const override { return FixedWidth(S); }
  int32_t TextHeight(const std::string&) const override { return kFixedHeight; }
};

}  // namespace testing
}  // namespace korvane
