/*
 * Draws a TGraphAxis on a recording canvas and compares the recorded ticks, labels and lines with
 * expected pixels. The fixture paints the background, then switches recording on, and its helpers
 * sort the record into texts and lines in drawing order. Expected text positions come from the
 * canvas's own TextWidth and TextHeight, so they don't depend on the metrics of one installed
 * font. Tests that change Divisions or LogScale call SetRange before they expect the change to
 * show. The two tests outside the fixture use axes with a null image.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "SeparatorGuard.h"
#include "graph/frame/ImageFrameUnit.h"
#include "rtl/Separators.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace korvane {
namespace {

struct TText {
  TPoint At;
  std::string Text;
};

// A picture as the frame prepares it (white, its font Times New Roman of 13
// pixels) with the axes of the demonstration program's graph, recording what
// is drawn; "," is the decimal separator.
class GraphAxisDrawing : public ::testing::Test {
 protected:
  // The font is set before a test makes an axis, because a new axis is expected to start with the
  // same font name and height.
  void SetUp() override {
    EnsureQtApplication();
    DecimalSeparator = ',';
    Image = std::make_unique<TImage>(nullptr);
    Image->SetPictureSize(600, 350);
    Canvas = Image->Canvas();
    Canvas->Font()->SetName("Times New Roman");
    Canvas->Font()->SetHeight(-13);
    Canvas->Font()->SetColor(clBlack);
    Canvas->Brush()->SetColor(clWhite);
    Canvas->FillRect(Rect(0, 0, 600, 350));
    Canvas->SetRecording(true);
  }

  // 500 pixels carry the range 0 to 1, so a step of 0.2 is 100 pixels. The positive tick length
  // points down, towards larger rows.
  std::unique_ptr<TGraphAxis> XAxis() {
    return std::make_unique<TGraphAxis>(Image.get(), TPoint{80, 310}, TPoint{580, 310}, 0, 1, 5,
                                        7, " x");
  }
  // 300 pixels carry 9 units from the bottom up, so 4 lies at row 310 - 3 * 300 / 9 = 210. The
  // negative tick length points left.
  std::unique_ptr<TGraphAxis> YAxis() {
    return std::make_unique<TGraphAxis>(Image.get(), TPoint{80, 310}, TPoint{80, 10}, 1, 10, 5,
                                        -7, "Ln test ");
  }

  std::vector<TText> Texts() const {
    std::vector<TText> Out;
    for (const TCanvasOp& Op : Canvas->Recorded())
      if (Op.Kind == TCanvasOp::okText) Out.push_back({Op.From, Op.Text});
    return Out;
  }
  std::vector<std::string> TextStrings() const {
    std::vector<std::string> Out;
    for (const TText& T : Texts()) Out.push_back(T.Text);
    return Out;
  }
  std::vector<TCanvasOp> Lines() const {
    std::vector<TCanvasOp> Out;
    for (const TCanvasOp& Op : Canvas->Recorded())
      if (Op.Kind == TCanvasOp::okLine) Out.push_back(Op);
    return Out;
  }
  int32_t W(const std::string& S) { return Canvas->TextWidth(S); }
  int32_t H(const std::string& S) { return Canvas->TextHeight(S); }

  std::unique_ptr<TImage> Image;
  TCanvas* Canvas = nullptr;

 private:
  testing::TSeparatorGuard FSeparators;
};

TEST_F(GraphAxisDrawing, HorizontalAxisLabelsCentredUnderTheirTicks) {
  auto A = XAxis();
  EXPECT_EQ(A->Font->Name(), "Times New Roman");
  EXPECT_EQ(A->Font->Height(), -13);
  A->Font->SetColor(clNavy);
  A->Draw();

  const std::vector<TText> T = Texts();
  const char* Labels[] = {"0,0", "0,2", "0,4", "0,6", "0,8"};
  // Five tick labels come first, then the number at the range's end, then the title as a text of
  // its own: 5 + 1 + 1 = 7.
  ASSERT_EQ(T.size(), 7u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(T[i].Text, Labels[i]);
    EXPECT_EQ(T[i].At, (TPoint{80 + 100 * i - W(Labels[i]) / 2, 317})) << Labels[i];
  }
  EXPECT_EQ(T[5].Text, "1,0");
  EXPECT_EQ(T[5].At, (TPoint{580 - W("1,0") / 2, 317}));
  EXPECT_EQ(T[6].Text, " x");
  EXPECT_EQ(T[6].At, (TPoint{580 - W("1,0") / 2 + W("1,0"), 317}));  // right after the number

  const std::vector<TCanvasOp> L = Lines();
  // Minor ticks 0.1 apart (50 pixels) give 11 lines, major ones 0.2 apart give 6, and the axis
  // itself 1.
  ASSERT_EQ(L.size(), 11u + 6u + 1u);
  for (int i = 0; i <= 10; ++i) {  // minor ticks first, 5 pixels long
    EXPECT_EQ(L[i].From, (TPoint{80 + 50 * i, 310}));
    EXPECT_EQ(L[i].To, (TPoint{80 + 50 * i, 315}));
  }
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(L[11 + i].From, (TPoint{80 + 100 * i, 310}));
    EXPECT_EQ(L[11 + i].To, (TPoint{80 + 100 * i, 317}));
  }
  EXPECT_EQ(L.back().From, (TPoint{80, 310}));  // the axis line last
  EXPECT_EQ(L.back().To, (TPoint{580, 310}));
  for (const TCanvasOp& Op : Canvas->Recorded()) {
    if (Op.Kind == TCanvasOp::okFill) continue;
    EXPECT_EQ(Op.Color, clNavy);
  }
  // The canvas keeps the axis font, and the picture shows the axis line.
  EXPECT_EQ(Canvas->Font()->Color(), clNavy);
  // The mask drops the alpha byte. Qt keeps blue in the low byte, so navy reads as 0x000080.
  EXPECT_EQ(Image->Picture().pixel(300, 310) & 0xFFFFFF, 0x000080u);
}

TEST_F(GraphAxisDrawing, VerticalLabelsRightAligned) {
  auto A = YAxis();
  A->Draw();
  const std::vector<TText> T = Texts();
  // Here the title is joined to the number at the range's end, so there are five texts. Their
  // right edges meet at 80 - 7 = 73, where the major ticks end.
  const char* Labels[] = {"2", "4", "6", "8", "Ln test 10"};
  ASSERT_EQ(T.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(T[i].Text, Labels[i]);
    EXPECT_EQ(T[i].At.X + W(Labels[i]), 73) << Labels[i];
    const int32_t Row = A->ValueToY(i < 4 ? 2 * (i + 1) : 10);
    EXPECT_EQ(T[i].At.Y, Row - H(Labels[i]) / 2) << Labels[i];
  }
  EXPECT_EQ(A->ValueToY(10), 10);
  EXPECT_EQ(Lines().size(), 10u + 5u + 1u);
  EXPECT_EQ(Lines()[0].To, (TPoint{75, 310}));  // minor tick at 1, 5 pixels to the left
}

TEST_F(GraphAxisDrawing, LogarithmicVerticalAxis) {
  auto A = YAxis();
  // LogScale is set before SetRange, which takes it up. With one decade on 300 pixels, 3 lies
  // about 143 pixels (300 times its decimal logarithm) above row 310.
  A->LogScale = true;
  A->SetRange(1, 10);
  A->Draw();
  const std::vector<TText> T = Texts();
  const std::vector<std::string> Expected = {"1", "1,5", "2", "3", "5", "7", "Ln test 10"};
  EXPECT_EQ(TextStrings(), Expected);
  const Extended Values[] = {1, 1.5L, 2, 3, 5, 7, 10};
  for (size_t i = 0; i < T.size(); ++i) {
    EXPECT_EQ(T[i].At.Y, A->ValueToY(Values[i]) - H(Expected[i]) / 2);
    EXPECT_EQ(T[i].At.X, 73 - W(Expected[i]));
  }
  EXPECT_EQ(T.front().At.Y, 310 - H("1") / 2);
  EXPECT_EQ(T.back().At.Y, 10 - H("Ln test 10") / 2);
  EXPECT_EQ(Lines().size(), 16u + 7u + 1u);  // 1.1 .. 1.9, 4 .. 9 and 10; labels; the line
}

TEST_F(GraphAxisDrawing, DivisionsTwoAndOneAndAHalf) {
  auto A = XAxis();
  // Two divisions label just the two ends. Two ticks and the axis line make up the three lines
  // expected below, with no minor ticks.
  A->Divisions = 2;
  A->SetRange(0, 1);
  A->Draw();
  std::vector<TText> T = Texts();
  ASSERT_EQ(T.size(), 3u);
  EXPECT_EQ(T[0].Text, "0");
  EXPECT_EQ(T[0].At, (TPoint{80 - W("0") / 2, 317}));
  EXPECT_EQ(T[1].Text, "1");
  EXPECT_EQ(T[1].At, (TPoint{580 - W("1") / 2, 317}));
  EXPECT_EQ(T[2].Text, " x");
  EXPECT_EQ(Lines().size(), 3u);

  Canvas->ClearRecording();
  A->Divisions = 1.5;
  A->SetRange(0, 1);
  A->Draw();
  EXPECT_EQ(TextStrings(), (std::vector<std::string>{"1", " x"}));
}

TEST_F(GraphAxisDrawing, EmptyRangeLabelsTheEndsAndRestoresTheOrigin) {
  auto A = XAxis();
  // An empty range has no scale to place a label by. Two divisions still put the value at both
  // ends, while six put it once in the middle, at (80 + 580) / 2 = 330. Origin is at that middle
  // after either drawing.
  A->Divisions = 2;
  A->SetRange(5, 5);
  A->Draw();
  std::vector<TText> T = Texts();
  ASSERT_EQ(T.size(), 3u);
  EXPECT_EQ(T[0].Text, "5");
  EXPECT_EQ(T[0].At, (TPoint{80 - W("5") / 2, 317}));
  EXPECT_EQ(T[1].Text, "5");
  EXPECT_EQ(T[1].At, (TPoint{580 - W("5") / 2, 317}));
  EXPECT_EQ(A->Origin, (TPoint{330, 310}));

  Canvas->ClearRecording();
  A->Divisions = 6;
  A->SetRange(5, 5);
  A->Draw();
  T = Texts();
  ASSERT_EQ(T.size(), 2u);
  EXPECT_EQ(T[0].Text, "5");
  EXPECT_EQ(T[0].At, (TPoint{330 - W("5") / 2, 317}));
  EXPECT_EQ(A->Origin, (TPoint{330, 310}));
}

TEST_F(GraphAxisDrawing, LabelOuterXBesideTheVerticalAxis) {
  auto A = YAxis();
  A->Draw();
  const std::string Label = "5";  // the value at row 160 is 5.49, under "%.0f"
  // The outward distance is twice the tick length, 2 * 7 = 14. On the left it is counted from
  // beyond the axis's own number, on the right from the axis line: 80 + 14 = 94.
  EXPECT_EQ(A->LabelOuterX(true, 160), 80 - W(Label) - 14);
  EXPECT_EQ(A->LabelOuterX(false, 160), 94);
  auto X = XAxis();
  EXPECT_EQ(X->LabelOuterX(true, 160), 66);
  EXPECT_EQ(X->LabelOuterX(false, 160), 594);
}

TEST_F(GraphAxisDrawing, TheStepIsComputedOncePerRange) {
  auto A = XAxis();
  A->Draw();
  const std::vector<std::string> First = TextStrings();
  EXPECT_FALSE(A->StepDirty);
  A->Divisions = 11;  // takes effect at the next SetRange only
  Canvas->ClearRecording();
  A->Draw();
  EXPECT_EQ(TextStrings(), First);
  A->SetRange(0, 1);
  Canvas->ClearRecording();
  A->Draw();
  EXPECT_EQ(TextStrings().size(), 12u);  // 0,0 .. 0,9, then 1,0 and the title
}

TEST_F(GraphAxisDrawing, FarPositionsAreClampedOrLeftOut) {
  auto A = XAxis();
  // At 500 pixels per unit, the value 0 would lie about 5e14 pixels left of the start point.
  A->SetRange(1e12L, 1e12L + 1);  // the origin is far beyond 32 bits
  A->Draw();
  for (const TCanvasOp& Op : Canvas->Recorded()) {
    EXPECT_LE(std::abs(Op.From.X), PixelLimit);
    EXPECT_LE(std::abs(Op.To.X), PixelLimit + 100);  // the end of a text
  }
  EXPECT_EQ(Lines().back().From, (TPoint{80, 310}));
  // A logarithmic range without finite decades draws its axis line only.
  auto Y = YAxis();
  Y->LogScale = true;
  Y->SetRange(1, std::numeric_limits<Extended>::infinity());
  Canvas->ClearRecording();
  Y->Draw();
  ASSERT_EQ(Canvas->Recorded().size(), 1u);
  EXPECT_EQ(Canvas->Recorded()[0].From, (TPoint{80, 310}));
}

TEST(GraphAxis, WithoutAPictureNothingIsPainted) {
  // Draw still works out the step and the label format without a canvas to paint on, as StepDirty
  // and LabelFormat show.
  TGraphAxis A(nullptr, {80, 310}, {580, 310}, 0, 1, 5, 7, " x");
  A.Draw();
  EXPECT_FALSE(A.StepDirty);
  EXPECT_EQ(A.LabelFormat, "%.1f");
  EXPECT_EQ(A.LabelOuterX(true, 0), 66);
}

// The axis's fields are its core's: what a host writes through the one
// reads through the other, and drawing takes up the step into both.
TEST(GraphAxis, TheFieldsAreTheCoresFields) {
  TGraphAxis A(nullptr, {80, 310}, {80, 10}, 1, 10, 5, -7, "Ln test ");
  A.LogScale = true;
  A.Divisions = 3;
  EXPECT_TRUE(A.Core.LogScale);
  EXPECT_EQ(A.Core.Divisions, 3);
  A.SetRange(1, 1000);
  EXPECT_TRUE(A.LogActive);
  EXPECT_EQ(A.Core.Mapping(), TAxisMapping::Log);
  // The same address proves one shared variable. A copy with an equal value would pass a
  // comparison by value but drift apart at the next write.
  EXPECT_EQ(&A.ScaleY, &A.Core.ScaleY);
  A.Core.Title = "y";
  EXPECT_EQ(A.Title, "y");
  A.Draw();
  EXPECT_FALSE(A.Core.StepDirty);
  EXPECT_EQ(A.Core.Step(), (TAxisStep{100, -2, 1, "%.1e"}));
  EXPECT_EQ(A.StepNumer, -2);
  EXPECT_EQ(A.ValueToY(1000), A.Core.ValueToY(1000));
}

}  // namespace
}  // namespace korvane
