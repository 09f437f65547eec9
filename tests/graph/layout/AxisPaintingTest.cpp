// The one order in which every output paints an axis, seen through a
// painter that writes down what it is asked to do.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FixedMetrics.h"
#include "SeparatorGuard.h"
#include "graph/axis/AxisStep.h"
#include "graph/layout/AxisPainting.h"

namespace korvane {
namespace {

class TRecordingPainter final : public TAxisPainter {
 public:
  std::vector<std::string> Calls;

  void SetColor(TColor Color) override {
    if (Color == FColor) return;
    FColor = Color;
    Add("colour " + std::to_string(Color));
  }
  void Tick(TPointF Foot, TPointF End) override { Add("tick " + At(Foot) + " " + At(End)); }
  void Text(const std::string& S, TPointF TopLeft) override {
    Add("text '" + S + "' " + At(TopLeft));
  }
  void TextAfter(const std::string& S, TPointF TopLeft) override {
    Add("after '" + S + "' " + At(TopLeft));
  }
  void AxisLine(TPointF From, TPointF To) override { Add("line " + At(From) + " " + At(To)); }

 private:
  static std::string At(TPointF P) {
    char B[64];
    std::snprintf(B, sizeof B, "%g,%g", static_cast<double>(P.X), static_cast<double>(P.Y));
    return B;
  }
  void Add(std::string S) { Calls.push_back(std::move(S)); }
  TColor FColor = -1;
};

// Tick by tick its stroke, then its text, then the title after the number;
// the axis line last. The colour changes between strokes and texts, and
// an empty text is handed on as it is (the picture leaves it out, the EPS
// file writes it).
TEST(AxisPainting, TicksWithTheirTextsThenTheAxisLine) {
  TAxisPicture Layout;
  Layout.Ticks.push_back({{80, 310}, {80, 315}, "", {}, "", {}, false});
  Layout.Ticks.push_back({{180, 310}, {180, 317}, "0,5", {171, 317}, "", {}, false});
  Layout.Ticks.push_back({{280, 310}, {280, 317}, "1,0", {271, 317}, " x", {290, 317}, true});
  Layout.LineFrom = {80, 310};
  Layout.LineTo = {280, 310};
  TRecordingPainter P;
  PaintAxis(P, Layout, {0x0000FF, 0x00FF00});
  const std::vector<std::string> Expected{
      "colour 255",         "tick 80,310 80,315",   "colour 65280",       "text '' 0,0",
      "colour 255",         "tick 180,310 180,317", "colour 65280",       "text '0,5' 171,317",
      "colour 255",         "tick 280,310 280,317", "colour 65280",       "text '1,0' 271,317",
      "after ' x' 290,317", "colour 255",           "line 80,310 280,310"};
  EXPECT_EQ(P.Calls, Expected);
}

// An axis from 0 to 1 in three intervals, "," as the separator, in one
// colour: set once; the EPS layout's ticks (labels at steps of 0,3, the
// title at the last one) in that order, the title shown after its number.
TEST(AxisPainting, TheEpsLayoutInOneColour) {
  testing::TSeparatorGuard Separators(',', '.');
  TAxisCore A({80, 310}, {380, 310}, 0, 1, 3, 7, " x");
  A.SetStep(ChooseStep(A));
  TRecordingPainter P;
  PaintAxis(P, LayoutAxisEps(A, testing::TFixedMetrics()), {0, 0});
  const std::vector<std::string> Expected{
      "colour 0",           "tick 80,310 80,317",   "text '0,0' 71,317",  "tick 170,310 170,317",
      "text '0,3' 161,317", "tick 260,310 260,317", "text '0,6' 251,317", "tick 350,310 350,317",
      "text '0,9' 341,317", "after ' x' 360,317",   "line 80,310 380,310"};
  EXPECT_EQ(P.Calls, Expected);
}

}  // namespace
}  // namespace korvane
