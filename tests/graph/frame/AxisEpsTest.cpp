#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SeparatorGuard.h"
#include "TestFolder.h"
#include "graph/eps/EpsWriter.h"
#include "graph/frame/GraphAxis.h"
#include "graph/layout/AxisTicks.h"
#include "rtl/Separators.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace korvane {
namespace {

using testing::Lines;
using testing::ReadFile;
using testing::TTempFolder;

std::string Int(int64_t V) { return std::to_string(V); }

// A picture prepared as the frame prepares it (white, Times New Roman of 13
// pixels, black) and the writer's transform of the axis examples: 10 units
// a pixel, column 0 at x 0, row 0 at y 5000, text 13 pixels high; ","
// as the decimal separator.
class AxisEps : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    DecimalSeparator = ',';
    Image = std::make_unique<TImage>(nullptr);
    Image->SetPictureSize(600, 350);
    Canvas = Image->Canvas();
    Canvas->Font()->SetName("Times New Roman");
    Canvas->Font()->SetHeight(-13);
    Canvas->Font()->SetColor(clBlack);
  }
  void TearDown() override { PSAbandon(); }

  std::unique_ptr<TGraphAxis> XAxis(Extended From = 0, Extended To = 1) {
    return std::make_unique<TGraphAxis>(Image.get(), TPoint{80, 310}, TPoint{580, 310}, From, To, 5,
                                        7, " x");
  }
  std::unique_ptr<TGraphAxis> YAxis(Extended From, Extended To) {
    return std::make_unique<TGraphAxis>(Image.get(), TPoint{80, 310}, TPoint{80, 10}, From, To, 5,
                                        -7, "Ln test ");
  }

  // The group the axis writes, as lines.
  std::vector<std::string> Group(TGraphAxis& Axis) {
    const std::string name = Folder.File("axis.eps");
    PSFile.Create(name);
    PSScale = 10;
    PSOriginX = 0;
    PSOriginY = 5000;
    PSFontHeight = 13;
    Axis.DrawPS();
    PSFile.Commit();
    return Lines(ReadFile(name));
  }

  // EPS coordinates of a picture point under the transform above.
  static std::string X(Extended Px) { return Int(std::llrint(Px * 10)); }
  static std::string Y(Extended Py) { return Int(5000 - std::llrint(Py * 10)); }

  // The line of a labelled tick at (Px, Py) with the text S placed as the
  // axis places it, measured on the picture's canvas.
  std::string TickLine(const TGraphAxis& A, Extended Px, Extended Py, const std::string& S) {
    Extended Tx = Px + A.Tick.X, Ty = Py + A.Tick.Y;
    std::string line = " " + X(Px) + " " + Y(Py) + " m " + X(Tx) + " " + Y(Ty) + " l s";
    if (A.LabelAlignX != 0) Tx -= Canvas->TextWidth(S) / A.LabelAlignX;
    if (A.LabelAlignY != 0) Ty -= Canvas->TextHeight(S) / A.LabelAlignY;
    return line + " " + X(Tx) + " " + Y(Ty + 13) + " m (" + S + ") sh";
  }

  TTempFolder Folder;
  std::unique_ptr<TImage> Image;
  TCanvas* Canvas = nullptr;

 private:
  testing::TSeparatorGuard FSeparators;
};

TEST_F(AxisEps, DemonstrationXAxisWritesItsGroupLineByLine) {
  auto A = XAxis();
  const std::vector<std::string> L = Group(*A);
  ASSERT_EQ(L.size(), 12u);
  EXPECT_EQ(L[0], "");
  EXPECT_EQ(L[1], "gs");
  EXPECT_EQ(L[2], "7 slw");
  // The axis font is the canvas font: no font line, the colour once.
  EXPECT_EQ(L[3], " 0.0000 0.0000 0.0000 srgb");
  const char* Labels[] = {"0,0", "0,2", "0,4", "0,6", "0,8"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(L[4 + i], TickLine(*A, 80 + 100 * i, 310, Labels[i]));
  // The fixed parts of the example line, whatever the font's real width.
  EXPECT_EQ(L[5].substr(0, 27), " 1800 1900 m 1800 1830 l s ");
  EXPECT_EQ(L[5].substr(L[5].size() - 16), " 1700 m (0,2) sh");
  if (Canvas->TextWidth("0,2") == 15) {
    EXPECT_EQ(L[5], " 1800 1900 m 1800 1830 l s 1730 1700 m (0,2) sh");
  }
  // The title label: the number at 1, then the title right after it.
  EXPECT_EQ(L[9], TickLine(*A, 580, 310, "1,0"));
  EXPECT_EQ(L[10], "( x) sh");
  EXPECT_EQ(L[11], " 800 1900 m 5800 1900 l 10 slw s gr");
  // The step was chosen by drawing the axis on the picture.
  EXPECT_FALSE(A->StepDirty);
}

TEST_F(AxisEps, LogarithmicLabelsHaveFullExponents) {
  auto A = YAxis(1, 1);
  A->LogScale = true;
  A->SetRange(1, 1e12L);
  ASSERT_TRUE(A->LogActive);
  Canvas->SetRecording(true);
  const std::vector<std::string> L = Group(*A);
  Canvas->SetRecording(false);

  // The picture shows shortened exponents ...
  std::vector<std::string> Shown;
  for (const TCanvasOp& Op : Canvas->Recorded())
    if (Op.Kind == TCanvasOp::okText) Shown.push_back(Op.Text);
  EXPECT_NE(std::find(Shown.begin(), Shown.end(), "1E6"), Shown.end());

  // ... the file the formatted values as they are, one line for each label
  // and title label of the picture, at the logarithmic positions.
  std::vector<std::string> Expected;
  for (const TTickCommand& C : LayoutTicks(A->Core)) {
    if (C.Kind == tkMinor) continue;
    std::string S = LabelText(A->Core, C.Value);
    if (C.Kind == tkTitle) S = "Ln test " + S;
    Expected.push_back(TickLine(*A, 80, A->ValueToYF(C.Value), S));
  }
  ASSERT_GE(Expected.size(), 6u);
  ASSERT_EQ(L.size(), 4 + Expected.size() + 1);
  for (size_t i = 0; i < Expected.size(); ++i) EXPECT_EQ(L[4 + i], Expected[i]);
  const std::string Text = ReadFile(Folder.File("axis.eps"));
  EXPECT_NE(Text.find("(1,0E+006) sh"), std::string::npos);
  EXPECT_EQ(Text.find("1E6"), std::string::npos);
  EXPECT_NE(Text.find("(Ln test 1,0E+012) sh"), std::string::npos);
  EXPECT_EQ(L.back(), " 800 1900 m 800 4900 l 10 slw s gr");
}

TEST_F(AxisEps, EmptyRangeLabelsTheEndsAndKeepsTheOrigin) {
  auto A = XAxis(0.5L, 0.5L);
  ASSERT_EQ(A->Divisions, 6);
  const TPoint Mid = A->Origin;
  ASSERT_EQ(Mid.X, 330);
  const std::vector<std::string> L = Group(*A);
  ASSERT_EQ(A->StepDenom, 0);
  ASSERT_EQ(L.size(), 8u);
  const std::string T = LabelText(A->Core, 0.5L);
  EXPECT_EQ(L[4], TickLine(*A, 580, 310, T));
  EXPECT_EQ(L[5], "( x) sh");
  EXPECT_EQ(L[6], TickLine(*A, 80, 310, T));
  EXPECT_EQ(L[7], " 800 1900 m 5800 1900 l 10 slw s gr");
  EXPECT_EQ(A->Origin.X, Mid.X);
  EXPECT_EQ(A->Origin.Y, Mid.Y);
}

TEST_F(AxisEps, EndLabelsOfATwoDivisionAxisStandAtTheirValues) {
  auto A = XAxis(0, 1);
  A->Divisions = 2;
  A->SetRange(0, 1);
  const std::vector<std::string> L = Group(*A);
  ASSERT_EQ(L.size(), 8u);
  EXPECT_EQ(L[4], TickLine(*A, 580, 310, "1"));
  EXPECT_EQ(L[5], "( x) sh");
  EXPECT_EQ(L[6], TickLine(*A, 80, 310, "0"));
}

// The font and colour lines against the canvas font.
TEST_F(AxisEps, FontAndColourLinesFollowTheCanvasFont) {
  struct TCase {
    const char* What;
    std::string Name;
    int32_t Height;
    TColor Color;
    std::vector<std::string> Expected;
  };
  const std::string Black = " 0.0000 0.0000 0.0000 srgb";
  const std::string Red = " 1.0000 0.0000 0.0000 srgb";
  const TCase Cases[] = {
      {"same font", "Times New Roman", -13, clBlack, {Black}},
      {"colour only", "Times New Roman", -13, clRed, {Red, Red}},
      {"height only", "Times New Roman", -20, clBlack, {" (Times New Roman) ff 200 scf sf", Black}},
      {"name and colour", "Arial", -13, clRed, {" (Arial) ff 130 scf sf", Red, Red}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    Canvas->Font()->SetName("Times New Roman");
    Canvas->Font()->SetHeight(-13);
    Canvas->Font()->SetColor(clBlack);
    auto A = XAxis();
    A->Draw();  // the step is chosen; the canvas now has the axis font
    A->Font->SetName(C.Name);
    A->Font->SetHeight(C.Height);
    A->Font->SetColor(C.Color);
    Canvas->Font()->SetName("Times New Roman");
    Canvas->Font()->SetHeight(-13);
    Canvas->Font()->SetColor(clBlack);
    const std::vector<std::string> L = Group(*A);
    ASSERT_GT(L.size(), 3 + C.Expected.size());
    for (size_t i = 0; i < C.Expected.size(); ++i) EXPECT_EQ(L[3 + i], C.Expected[i]);
    EXPECT_EQ(L[3 + C.Expected.size()].find(" srgb"), std::string::npos);
    // A new name or height becomes the canvas font; a colour alone does not.
    const bool Changed = C.Name != "Times New Roman" || C.Height != -13;
    EXPECT_EQ(Canvas->Font()->Name(), Changed ? C.Name : "Times New Roman");
    EXPECT_EQ(Canvas->Font()->Height(), Changed ? C.Height : -13);
    EXPECT_EQ(Canvas->Font()->Color(), Changed ? C.Color : clBlack);
  }
}

TEST_F(AxisEps, TextsAreMeasuredWithTheAxisFont) {
  auto A = XAxis();
  A->Draw();
  A->Font->SetHeight(-30);
  const std::vector<std::string> L = Group(*A);
  // PSSetFont made the text height 30 pixels; the canvas measures with the
  // big font.
  EXPECT_EQ(PSFontHeight, 30);
  const int W = Canvas->TextWidth("0,2");
  EXPECT_EQ(L[6],
            " 1800 1900 m 1800 1830 l s " + X(180 - W / 2) + " " + Y(317 + 30) + " m (0,2) sh");
}

TEST_F(AxisEps, TitleBeforeOrAfterTheNumberByLabelAlignX) {
  auto A = XAxis();
  for (uint8_t Align : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(int(Align));
    A->LabelAlignX = Align;
    const std::vector<std::string> L = Group(*A);
    ASSERT_EQ(L.size(), 11u);  // no separate title line
    const std::string S = Align == 0 ? "1,0 x" : " x1,0";
    EXPECT_EQ(L[9], TickLine(*A, 580, 310, S));
  }
}

TEST_F(AxisEps, TextsWithParenthesesStayOneString) {
  auto A = XAxis();
  A->Title = "(s) \\";
  const std::vector<std::string> L = Group(*A);
  ASSERT_EQ(L.size(), 12u);
  EXPECT_EQ(L[10], "(\\(s\\) \\\\) sh");
}

}  // namespace
}  // namespace korvane
