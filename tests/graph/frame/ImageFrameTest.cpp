/*
 * Tests TImageFrame, which joins two axes, a list of data lines and a picture control, from its
 * parts and button commands through layout, mouse read-out, series and borrowed data to
 * destruction and final pixels. A typical test calls InitGraph, gives the x values, adds series,
 * sets LastPoint and draws. The order matters: a series needs x values, and LastPoint has to fit
 * the arrays present. Drawing is judged by the recorded canvas operations, where colour tells a
 * series from the black axes, or by the picture itself. The command hooks and the decimal
 * separator are global state that tests change.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "SeparatorGuard.h"
#include "graph/frame/ImageFrameUnit.h"
#include "rtl/Separators.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace korvane {
namespace {

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

// Direction counts in the comparison: a segment drawn from its end to its start is a different
// one, so expected lists follow the order of the points.
struct TSegment {
  TPoint From, To;
  friend bool operator==(const TSegment&, const TSegment&) = default;
};

// googletest finds this operator by argument-dependent lookup and prints segments with it in
// failure messages, so it has to stay in the namespace of TSegment.
std::ostream& operator<<(std::ostream& S, const TSegment& G) {
  return S << "(" << G.From.X << "," << G.From.Y << ")->(" << G.To.X << "," << G.To.Y << ")";
}

// A frame sized as the demonstration program sizes it, with "." as the
// decimal separator.
class Frame : public ::testing::Test {
 protected:
  // The Qt application has to exist before the frame, because a widget can't be created without
  // one. The bounds of the picture control give a picture of 600 by 400 pixels, on which the pixel
  // checks rely.
  void SetUp() override {
    EnsureQtApplication();
    DecimalSeparator = '.';
    F = std::make_unique<TImageFrame>(nullptr);
    F->SetBounds(136, 8, 609, 441);
    F->Image->SetBounds(2, 36, 600, 400);
  }
  // Destroys the frame while FSeparators still exists. Left to member order, FSeparators, declared
  // after F, would go first.
  void TearDown() override { F.reset(); }

  // The demonstration program's graph: x 0..1 along row 310, y 1..10 along
  // column 80 (linear until LogOn).
  void Demo(TImageFrame& G) {
    G.InitGraph(80, 10, 580, 310, 7, 0, 0, 1, true, 5, " x", 0, 1, 10, true, 5, "Ln test ");
  }
  void Demo() { Demo(*F); }
  void LogOn() {
    // The range is set again after the flag, so that the axis takes it up as a logarithmic one.
    F->Axes[1]->LogScale = true;
    F->Axes[1]->SetRange(1, 10);
  }

  TCanvas* Canvas() { return F->Image->Canvas(); }
  // Draws with recording on and returns what was drawn.
  const std::vector<TCanvasOp>& Draw() {
    // Clearing first keeps an earlier drawing out of the result. The returned reference is to the
    // canvas's own record, so a later Draw changes what it shows; a test that has to keep the list
    // copies it.
    Canvas()->ClearRecording();
    Canvas()->SetRecording(true);
    F->DrawGraph();
    Canvas()->SetRecording(false);
    return Canvas()->Recorded();
  }
  // Selecting by colour separates a series from the black axes. The stroke that leads to a series
  // name has the series colour too, so for a named series it appears here as the last segment.
  std::vector<TSegment> Segments(TColor Color) {
    std::vector<TSegment> Out;
    for (const TCanvasOp& Op : Canvas()->Recorded())
      if (Op.Kind == TCanvasOp::okLine && Op.Color == Color) Out.push_back({Op.From, Op.To});
    return Out;
  }
  std::vector<TCanvasOp> Texts(TColor Color) {
    std::vector<TCanvasOp> Out;
    for (const TCanvasOp& Op : Canvas()->Recorded())
      if (Op.Kind == TCanvasOp::okText && Op.Color == Color) Out.push_back(Op);
    return Out;
  }
  void MouseMove(int X, int Y) {
    // A real Qt event goes to the widget, so the connection from the picture control to the
    // frame's handler is tested as well. sendEvent returns after the event has been handled, so a
    // test can read the hint at once.
    QMouseEvent E(QEvent::MouseMove, QPointF(X, Y), QPointF(X, Y), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(F->Image->Handle(), &E);
  }

  std::unique_ptr<TImageFrame> F;

 private:
  testing::TSeparatorGuard FSeparators;
};

// ---------------------------------------------------------------------------
// Parts and commands

TEST_F(Frame, PartsAreBuiltWithTheirNamesPlacesAndSettings) {
  // A new frame is examined, because the fixture has already resized F and its picture.
  TImageFrame G(nullptr);
  EXPECT_EQ(G.Width(), 353);
  EXPECT_EQ(G.Height(), 288);
  EXPECT_FALSE(G.Visible());
  EXPECT_FALSE(G.ParentFont());
  EXPECT_EQ(G.Font()->Name(), "Times New Roman");
  EXPECT_EQ(G.Font()->Height(), -13);
  EXPECT_EQ(G.Font()->Color(), clBlack);

  EXPECT_EQ(G.FindComponent("SpeedBar"), G.SpeedBar);
  EXPECT_EQ(G.SpeedBar->Parent(), &G);
  EXPECT_EQ(G.SpeedBar->Align(), alTop);
  EXPECT_EQ(G.SpeedBar->BoundsRect(), Rect(0, 0, 353, 33));

  struct TCase {
    TSpeedButton* Button;
    const char* Name;
    int32_t Left;
    const char* Hint;
  };
  // The buttons are 25 pixels wide and start 28 apart, at 36, 64 and 92.
  for (const TCase& C : {TCase{G.SpeedButton2, "SpeedButton2", 36, "Save Image As"},
                         TCase{G.SpeedButton3, "SpeedButton3", 64,
                               "Save PS|Save Graph Image to PostScript file"},
                         TCase{G.SpeedButton4, "SpeedButton4", 92, "Print|"}}) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(G.SpeedBar->FindComponent(C.Name), C.Button);
    EXPECT_EQ(C.Button->Parent(), G.SpeedBar);
    EXPECT_EQ(C.Button->BoundsRect(), Rect(C.Left, 4, C.Left + 25, 29));
    EXPECT_EQ(C.Button->Hint(), C.Hint);
    EXPECT_EQ(C.Button->NumGlyphs(), 2);
    const QImage& Glyph = C.Button->Glyph();
    ASSERT_EQ(Glyph.size(), QSize(32, 16));
    // Both states have a picture on the transparent colour (the bottom-left
    // pixel), and they differ.
    for (int State = 0; State < 2; ++State) {
      // The glyph holds two 16 by 16 pictures side by side, the second starting at column 16. Row
      // 15 is the bottom row, so this is the lower left corner of the picture for State.
      const QRgb Key = Glyph.pixel(16 * State, 15);
      int Drawn = 0;
      for (int Y = 0; Y < 16; ++Y)
        for (int X = 0; X < 16; ++X) Drawn += Glyph.pixel(16 * State + X, Y) != Key;
      // More than 20 of the 256 pixels have to differ from the key colour, which rules out an
      // empty picture.
      EXPECT_GT(Drawn, 20) << "state " << State;
    }
    EXPECT_EQ(Glyph.pixel(0, 15), Glyph.pixel(16, 15));
    EXPECT_NE(Glyph.copy(0, 0, 16, 16), Glyph.copy(16, 0, 16, 16));
  }

  EXPECT_EQ(G.FindComponent("Image"), G.Image);
  EXPECT_EQ(G.Image->Parent(), &G);
  EXPECT_EQ(G.Image->BoundsRect(), Rect(2, 36, 352, 286));
  EXPECT_EQ(G.Image->Picture().size(), QSize(350, 250));
  EXPECT_TRUE(G.Image->IncrementalDisplay());

  EXPECT_TRUE(G.Axes.empty());
  EXPECT_TRUE(G.Lines.empty());
  EXPECT_EQ(G.LastPoint, -1);
  EXPECT_FALSE(G.ShowCoords);
  EXPECT_EQ(G.LinkedFrame, nullptr);
  EXPECT_TRUE(G.SharedItems.none());
}

TEST_F(Frame, SpeedButtonsRunTheInstalledCommands) {
  // The commands are shared by all frames, so the ones found here are kept and put back at the end
  // for the tests that follow.
  const TFrameCommands Saved = TImageFrame::Commands();
  std::vector<std::string> Ran;
  auto Hook = [&](const char* What) {
    // What is captured by value because it is a parameter of Hook and is gone by the time the
    // returned function runs. Ran and the fixture outlive the hooks and are captured by reference.
    return [&, What](TImageFrame& Frame, TObject* Sender) {
      Ran.push_back(std::string(What) + (&Frame == F.get() ? " frame " : " other ") +
                    (Sender != nullptr ? static_cast<TComponent*>(Sender)->Name() : "-"));
    };
  };
  TImageFrame::Commands() = TFrameCommands{Hook("SaveAs"), Hook("SavePS"), Hook("ImagePrint")};
  // Two routes lead to a command: a click on the Qt button, which passes that button as Sender,
  // and a direct call of the frame's method, here with a null Sender that the hook logs as a dash.
  for (TSpeedButton* B : {F->SpeedButton2, F->SpeedButton3, F->SpeedButton4})
    static_cast<QToolButton*>(B->Handle())->click();
  F->SavePS(nullptr);
  EXPECT_EQ(Ran, (std::vector<std::string>{"SaveAs frame SpeedButton2", "SavePS frame SpeedButton3",
                                           "ImagePrint frame SpeedButton4", "SavePS frame -"}));

  // Without installed commands a click does nothing.
  TImageFrame::Commands() = TFrameCommands{};
  Ran.clear();
  F->SpeedButton2->Click();
  F->ImagePrint(nullptr);
  EXPECT_TRUE(Ran.empty());
  TImageFrame::Commands() = Saved;
}

// ---------------------------------------------------------------------------
// Layout

TEST_F(Frame, InitGraphWithTheDemonstrationArguments) {
  Demo();
  ASSERT_EQ(F->Axes.size(), 2u);
  const TGraphAxis& X = *F->Axes[0];
  const TGraphAxis& Y = *F->Axes[1];
  EXPECT_EQ(X.StartPoint, (TPoint{80, 310}));
  EXPECT_EQ(X.EndPoint, (TPoint{580, 310}));
  EXPECT_EQ(X.Tick, (TPoint{0, 7}));
  EXPECT_EQ(X.Title, " x");
  // InitGraph was given 5 for this axis, and Divisions holds one more.
  EXPECT_EQ(X.Divisions, 6);
  EXPECT_EQ(Y.StartPoint, (TPoint{80, 310}));
  EXPECT_EQ(Y.EndPoint, (TPoint{80, 10}));
  EXPECT_EQ(Y.Tick, (TPoint{-7, 0}));
  EXPECT_EQ(Y.Title, "Ln test ");
  EXPECT_EQ(Y.RangeMin, 1);
  EXPECT_EQ(Y.RangeMax, 10);
  EXPECT_EQ(X.Image, F->Image);
  EXPECT_EQ(Y.Font->Name(), "Times New Roman");
  EXPECT_EQ(Y.Font->Height(), -13);
  // The y axis stands on the left edge with its numbers beside it, so series names on the left are
  // placed by axis 1. On the right there is just the end of the x axis, so that side uses axis 0.
  EXPECT_EQ(F->LeftLabelAxis, 1);
  EXPECT_EQ(F->RightLabelAxis, 0);
  EXPECT_TRUE(F->ShowCoords);
  EXPECT_EQ(F->LastPoint, -1);
  EXPECT_TRUE(F->Visible());
  // It has drawn: the x axis line is on the picture.
  EXPECT_EQ(F->Image->Picture().pixel(300, 310) & 0xFFFFFF, 0u);
}

// One layout passed to InitGraph and the result expected from it. XPlace and YPlace say where an
// axis crosses the other one: 0 at its start, 1 at its end, 2 where it maps 0. LeftAxis and
// RightAxis are indexes into Axes, 0 for the x axis and 1 for the y axis.
struct TPlacement {
  const char* Name;
  uint8_t XPlace;
  Extended XStart, XEnd;
  bool XForward;
  uint8_t YPlace;
  Extended YStart, YEnd;
  bool YUp;
  TPoint XFrom, XTo;
  int32_t XTick;
  TPoint YFrom, YTo;
  int32_t YTick;
  int32_t LeftAxis, RightAxis;
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const TPlacement& P, std::ostream* S) { *S << P.Name; }

// Joins the frame fixture with a table of layouts, so that each entry runs as a test of its own on
// a new frame.
class Placement : public Frame, public ::testing::WithParamInterface<TPlacement> {};

TEST_P(Placement, AxesLieWhereSaid) {
  const TPlacement& P = GetParam();
  // The rectangle is the same for all layouts: columns 80 to 580, rows 10 to 310. A backward or
  // downward axis swaps its start and end points, while its range keeps the order given.
  F->InitGraph(80, 10, 580, 310, 7, P.XPlace, P.XStart, P.XEnd, P.XForward, 5, "x", P.YPlace,
               P.YStart, P.YEnd, P.YUp, 5, "y");
  const TGraphAxis& X = *F->Axes[0];
  const TGraphAxis& Y = *F->Axes[1];
  EXPECT_EQ(X.StartPoint, P.XFrom);
  EXPECT_EQ(X.EndPoint, P.XTo);
  EXPECT_EQ(X.Tick, (TPoint{0, P.XTick}));
  EXPECT_EQ(Y.StartPoint, P.YFrom);
  EXPECT_EQ(Y.EndPoint, P.YTo);
  EXPECT_EQ(Y.Tick, (TPoint{P.YTick, 0}));
  EXPECT_EQ(F->LeftLabelAxis, P.LeftAxis);
  EXPECT_EQ(F->RightLabelAxis, P.RightAxis);
  // The ranges are those given, in axis order.
  EXPECT_EQ(X.RangeStart(), P.XStart);
  EXPECT_EQ(Y.RangeEnd(), P.YEnd);
}

// Place 2 follows the other axis's scale. In XThroughZero y runs from -1 to 5 over 300 pixels, 50
// per unit, so 0 lies at row 310 - 50 = 260; with y downwards it is 10 + 50 = 60. An empty range
// has no scale, so the middle is taken, (10 + 310) / 2 = 160. Ticks are -7 for an x axis on the
// top row or a y axis on the left edge, and +7 elsewhere. The y axis serves the labels of a side
// only when it stands on that side's edge.
INSTANTIATE_TEST_SUITE_P(
    Frame, Placement,
    ::testing::Values(
        TPlacement{"Demonstration", 0, 0, 1, true, 0, 1, 10, true, {80, 310}, {580, 310}, 7,
                   {80, 310}, {80, 10}, -7, 1, 0},
        // The y axis first, then the x axis on the row where it maps 0.
        TPlacement{"XThroughZero", 2, 0, 1, true, 0, -1, 5, true, {80, 260}, {580, 260}, 7,
                   {80, 310}, {80, 10}, -7, 1, 0},
        TPlacement{"XThroughZeroYDown", 2, 0, 1, true, 0, -1, 5, false, {80, 60}, {580, 60}, 7,
                   {80, 10}, {80, 310}, -7, 1, 0},
        TPlacement{"XThroughZeroAtYStart", 2, 0, 1, true, 0, 0, 10, true, {80, 310}, {580, 310}, 7,
                   {80, 310}, {80, 10}, -7, 1, 0},
        TPlacement{"XThroughZeroAtYEnd", 2, 0, 1, true, 0, 10, 0, true, {80, 10}, {580, 10}, -7,
                   {80, 310}, {80, 10}, -7, 1, 0},
        TPlacement{"XThroughZeroEmptyY", 2, 0, 1, true, 0, 3, 3, true, {80, 160}, {580, 160}, 7,
                   {80, 310}, {80, 10}, -7, 1, 0},
        // Both through 0: they cross at the pixel of (0, 0).
        TPlacement{"BothThroughZero", 2, -1, 4, true, 2, -1, 5, true, {80, 260}, {580, 260}, 7,
                   {180, 310}, {180, 10}, 7, 0, 0},
        TPlacement{"BothThroughZeroEmptyY", 2, -1, 4, true, 2, 3, 3, true, {80, 160}, {580, 160},
                   7, {180, 310}, {180, 10}, 7, 0, 0},
        TPlacement{"XBackward", 0, 0, 1, false, 0, 1, 10, true, {580, 310}, {80, 310}, 7,
                   {580, 310}, {580, 10}, 7, 0, 1},
        TPlacement{"YDown", 0, 0, 1, true, 0, 1, 10, false, {80, 10}, {580, 10}, -7, {80, 10},
                   {80, 310}, -7, 1, 0},
        TPlacement{"XAtYEnd", 1, 0, 1, true, 0, 1, 10, true, {80, 10}, {580, 10}, -7, {80, 310},
                   {80, 10}, -7, 1, 0},
        TPlacement{"XAtYEndYDown", 1, 0, 1, true, 0, 1, 10, false, {80, 310}, {580, 310}, 7,
                   {80, 10}, {80, 310}, -7, 1, 0},
        TPlacement{"YAtXEnd", 0, 0, 1, true, 1, 1, 10, true, {80, 310}, {580, 310}, 7, {580, 310},
                   {580, 10}, 7, 0, 1},
        TPlacement{"YAtXEndXBackward", 0, 0, 1, false, 1, 1, 10, true, {580, 310}, {80, 310}, 7,
                   {80, 310}, {80, 10}, -7, 1, 0},
        TPlacement{"YThroughZeroAtXStart", 0, 0, 1, true, 2, 1, 10, true, {80, 310}, {580, 310},
                   7, {80, 310}, {80, 10}, -7, 1, 0},
        TPlacement{"YThroughZeroAtXEnd", 0, -1, 0, true, 2, 1, 10, true, {80, 310}, {580, 310},
                   7, {580, 310}, {580, 10}, 7, 0, 1},
        TPlacement{"YThroughZeroEmptyX", 0, 2, 2, true, 2, 1, 10, true, {80, 310}, {580, 310}, 7,
                   {330, 310}, {330, 10}, 7, 0, 0},
        // Places other than 0, 1 and 2 count as 0.
        TPlacement{"OtherPlaces", 5, 0, 1, true, 9, 1, 10, true, {80, 310}, {580, 310}, 7,
                   {80, 310}, {80, 10}, -7, 1, 0}),
    [](const ::testing::TestParamInfo<TPlacement>& I) { return std::string(I.param.Name); });

TEST_F(Frame, ExtremeTickLengthsAndRowsStayDefined) {
  // The height, twice 2147483647, does not fit in an int32_t, and neither does the negated
  // minimum, so the y tick is expected at the largest value instead of wrapping round. The empty y
  // range 3 to 3 sends the x axis to the middle row.
  const int32_t Min = std::numeric_limits<int32_t>::min();
  F->InitGraph(80, -2147483647, 580, 2147483647, Min, 2, 0, 1, true, 5, "x", 0, 3, 3, true, 5, "y");
  EXPECT_EQ(F->Axes[0]->StartPoint.Y, 0);  // (Top + Bottom) div 2
  EXPECT_EQ(F->Axes[0]->Tick.Y, Min);
  EXPECT_EQ(F->Axes[1]->Tick.X, std::numeric_limits<int32_t>::max());  // -T
}

TEST_F(Frame, ASecondInitGraphReplacesTheAxesAndHidesTheData) {
  Demo();
  F->SetXValues({0, 1});
  F->AddSeries(clRed, "", false, {1, 10});
  F->SetLastPoint(1);
  // The new layout keeps the two lines, x values and one series, but LastPoint goes back to -1, so
  // no point is in use until a host sets it again.
  F->InitGraph(10, 10, 110, 110, 5, 0, 0, 2, true, 5, "a", 0, 0, 2, true, 5, "b");
  EXPECT_EQ(F->Axes[0]->EndPoint, (TPoint{110, 110}));
  EXPECT_EQ(F->LastPoint, -1);
  EXPECT_EQ(F->Lines.size(), 2u);
  Draw();
  EXPECT_TRUE(Segments(clRed).empty());
}

// ---------------------------------------------------------------------------
// Mouse read-out

TEST_F(Frame, MouseReadOutInTheDemonstrationLayout) {
  Demo();
  LogOn();
  F->DrawGraph();
  MouseMove(80, 310);
  EXPECT_EQ(F->Hint(), "(80, 310) : (0, 1)");
  DecimalSeparator = ',';
  // Column 330 is (330 - 80) / 500 = 0.5 of the x range. Row 160 is 150 of 300 pixels up, and 10
  // to the power 0.5 is 3.162. The new separator shows at the next move, without another drawing.
  MouseMove(330, 160);  // half way along x, half a decade up the y axis
  EXPECT_EQ(F->Hint(), "(330, 160) : (0,5, 3,162)");
}

TEST_F(Frame, BothRangesEmptySwitchTheReadOutOff) {
  F->InitGraph(80, 10, 580, 310, 7, 0, 2, 2, true, 5, "x", 0, 3, 3, true, 5, "y");
  EXPECT_FALSE(F->ShowCoords);
  F->SetHint("kept");
  MouseMove(100, 100);
  // The direct call shows that the handler itself leaves the hint alone, whatever the widget
  // passes on.
  F->ImageMouseMove(nullptr, TShiftState{}, 200, 200);
  EXPECT_EQ(F->Hint(), "kept");
  // One range is enough for the read-out.
  F->InitGraph(80, 10, 580, 310, 7, 0, 2, 2, true, 5, "x", 0, 0, 10, true, 5, "y");
  EXPECT_TRUE(F->ShowCoords);
  MouseMove(80, 160);
  EXPECT_EQ(F->Hint(), "(80, 160) : (2, 5)");
}

// ---------------------------------------------------------------------------
// Series

// The demonstration layout with a linear y axis: x 0, 0.2, 0.5, 1 are
// columns 80, 180, 330, 580; y 1, 4, 7, 10 are rows 310, 210, 110, 10.
class Series : public Frame {
 protected:
  // Frame::SetUp creates F, so it has to run first. The x values are given here because AddSeries
  // refuses a series while there are none.
  void SetUp() override {
    Frame::SetUp();
    Demo();
    F->SetXValues({0, 0.2L, 0.5L, 1});
  }
};

TEST_F(Series, APolylineThroughThePointsInItsColour) {
  F->AddSeries(clRed, "", false, {1, 4, 7, 10});
  // LastPoint is an index, not a count: 3 uses four points and draws three segments, 2 uses three
  // points and draws two.
  F->SetLastPoint(3);
  Draw();
  EXPECT_EQ(Segments(clRed), (std::vector<TSegment>{{{80, 310}, {180, 210}},
                                                    {{180, 210}, {330, 110}},
                                                    {{330, 110}, {580, 10}}}));
  EXPECT_TRUE(Texts(clRed).empty());
  const QImage& P = F->Image->Picture();
  EXPECT_EQ(P.pixel(255, 160) & 0xFFFFFF, 0xFF0000u);  // on the second segment
  // Fewer points in use draw fewer segments.
  F->SetLastPoint(2);
  Draw();
  EXPECT_EQ(Segments(clRed).size(), 2u);
}

TEST_F(Series, NothingIsDrawnWithoutTwoPointsOrWithoutASeries) {
  F->SetLastPoint(3);
  Draw();
  EXPECT_TRUE(Segments(clRed).empty());  // x values only
  F->AddSeries(clRed, "r", false, {1, 4, 7, 10});
  // 0 leaves a single point, which makes no segment, and -1 leaves none. In both cases the name is
  // left out as well.
  for (int32_t Last : {0, -1}) {
    F->SetLastPoint(Last);
    Draw();
    EXPECT_TRUE(Segments(clRed).empty()) << Last;
    EXPECT_TRUE(Texts(clRed).empty()) << Last;
  }
}

TEST_F(Series, ValuesOutsideTheRangesAreDrawnOnTheBorder) {
  F->SetXValues({-3, 0.2L, 0.5L, 7});
  F->AddSeries(clRed, "", false, {1, 20, -5, 4});
  F->SetLastPoint(3);
  Draw();
  // 20 lies on the row of the upper bound 10, -5 on that of the lower bound
  // 1; x -3 and 7 on the columns of 0 and 1.
  EXPECT_EQ(Segments(clRed), (std::vector<TSegment>{{{80, 310}, {180, 10}},
                                                    {{180, 10}, {330, 310}},
                                                    {{330, 310}, {580, 210}}}));
  EXPECT_EQ(F->YPixel(20), 10);
  // The scale is -300 / 9 pixels per unit, and 0 lies on row 343, the whole row nearest to 343.33.
  // So 20 gives 343 - 666.67 = -323.67 here, while YPixel holds it on the row of 10.
  EXPECT_EQ(F->YPixelF(20), 20 * (-300.0L / 9) + 343);  // unclamped
}

// A view far from 0, one second of Unix time: the data, the labels and the
// read-out where they belong, as on the range 0 to 1.
TEST_F(Series, AViewFarFromZeroDrawsWhereTheRangeFromZeroDoes) {
  // At 500 pixels per second, time 0 lies 8.5e11 pixels to the left, beyond 32 bits, so the
  // mapping can't rest on a 32-bit column for 0.
  constexpr Extended kT = 1.7e9L;
  F->Axes[0]->SetRange(kT, kT + 1);
  F->SetXValues({kT, kT + 0.2L, kT + 0.5L, kT + 1});
  F->AddSeries(clRed, "", false, {1, 4, 7, 10});
  F->SetLastPoint(3);
  Draw();
  EXPECT_EQ(Segments(clRed), (std::vector<TSegment>{{{80, 310}, {180, 210}},
                                                    {{180, 210}, {330, 110}},
                                                    {{330, 110}, {580, 10}}}));
  std::vector<std::pair<std::string, int32_t>> Labels;
  // The prefix picks the x labels out of the other black texts. Half the width is added because a
  // label is centred on its tick.
  for (const TCanvasOp& Op : Texts(clBlack))
    if (Op.Text.rfind("1700000", 0) == 0)
      Labels.push_back({Op.Text, Op.From.X + Canvas()->TextWidth(Op.Text) / 2});
  ASSERT_EQ(Labels.size(), 6u);
  EXPECT_EQ(Labels.front(), (std::pair<std::string, int32_t>{"1700000000.0", 80}));
  EXPECT_EQ(Labels[2].first, "1700000000.4");
  EXPECT_NEAR(Labels[2].second, 280, 1);
  EXPECT_EQ(Labels.back().first, "1700000001.0");
  EXPECT_NEAR(Labels.back().second, 580, 1);
  EXPECT_EQ(F->XPixel(kT + 0.75L), 455);
  // The difference is taken in Extended before the conversion. A double near 1.7e9 has steps of
  // about 2.4e-7, far coarser than the tolerance of 1e-9.
  EXPECT_NEAR(static_cast<double>(F->XValue(455) - kT), 0.75, 1e-9);
}

TEST_F(Series, SeriesAreDrawnInOrderAfterTheAxes) {
  F->AddSeries(clRed, "", false, {1, 4, 7, 10});
  F->AddSeries(clBlue, "", false, {10, 7, 4, 1});
  F->SetLastPoint(3);
  const std::vector<TCanvasOp>& Ops = Draw();
  ASSERT_FALSE(Ops.empty());
  EXPECT_EQ(Ops.front().Kind, TCanvasOp::okFill);
  EXPECT_EQ(Ops.front().To, (TPoint{600, 400}));
  EXPECT_EQ(Ops.front().Color, clWhite);
  // Ops.size() stands for a colour not met yet. The last black line has to come before the first
  // red one, and that before the first blue one, so that a later series paints over an earlier
  // one.
  size_t FirstRed = Ops.size(), FirstBlue = Ops.size(), LastBlack = 0;
  for (size_t i = 0; i < Ops.size(); ++i) {
    if (Ops[i].Color == clRed && FirstRed == Ops.size()) FirstRed = i;
    if (Ops[i].Color == clBlue && FirstBlue == Ops.size()) FirstBlue = i;
    if (Ops[i].Kind == TCanvasOp::okLine && Ops[i].Color == clBlack) LastBlack = i;
  }
  EXPECT_LT(LastBlack, FirstRed);
  EXPECT_LT(FirstRed, FirstBlue);
}

// An empty Name stands for a series without a label. AtStart picks the first point instead of the
// last.
struct TLabelCase {
  bool AtStart;
  const char* Name;
};

// Long random series (smooth, noisy, many points to a column, values beyond
// the ranges, values that are not numbers) on a linear and a logarithmic y
// axis, with a one-pixel and a wider pen: the picture is the one that
// LineTo from point to point through XPixel and YPixel paints.
TEST_F(Series, LongRandomSeriesPaintWhatLineToPaintsThroughTheirPixels) {
  // The fixed seed gives the same data on each run, so a failure can be repeated.
  std::mt19937 Random(3);
  std::uniform_real_distribution<double> U(0, 1);
  for (const bool Log : {false, true})
    for (const int32_t Width : {1, 2}) {
      SCOPED_TRACE(std::string(Log ? "log" : "linear") + " width " + std::to_string(Width));
      // The linear pass has to come first in the loop, because nothing here switches the
      // logarithmic axis off again.
      if (Log) LogOn();
      const size_t N = 30000;
      TRealArray X(N), Smooth(N), Noisy(N);
      for (size_t i = 0; i < N; ++i) {
        // x runs from -0.05 to 1.05, a little beyond both ends of the axis. Inside the range about
        // 54 points share one column.
        X[i] = static_cast<Extended>(i) / (N - 1) * 1.1L - 0.05L;
        // Swings between 0.7 and 10.3, just beyond the range 1 to 10. The noise added below is up
        // to 2 either way, so values can fall to about -1.3, which has no logarithm.
        Smooth[i] = 5.5L + 4.8L * std::sin(static_cast<Extended>(i) / 700);
        Noisy[i] = Smooth[i] + static_cast<Extended>(U(Random) - 0.5) * 4;
        // About one value in 500 becomes NaN or minus infinity, and below one x in 500 becomes
        // NaN, which breaks the polylines at scattered places.
        if (U(Random) < 0.002) Noisy[i] = U(Random) < 0.5 ? NAN : -INFINITY;
        if (U(Random) < 0.002) X[i] = NAN;
      }
      F->ClearLines();
      F->SetXValues(X);
      F->AddSeries(clRed, "", false, Smooth);
      F->AddSeries(clBlue, "", false, Noisy);
      F->SetLastPoint(static_cast<int32_t>(N - 1));
      Canvas()->Pen()->SetWidth(Width);
      F->DrawGraph();
      Canvas()->Flush();
      // A deep copy, because the same picture is painted again below for the comparison.
      const QImage Drawn = F->Image->Picture().copy();

      // With no point in use, this drawing paints just the fill and the axes. They are the ground
      // on which the expected polylines are then painted by hand, in the order of the series and
      // with the pen width under test.
      F->SetLastPoint(-1);
      F->DrawGraph();
      for (const auto& [Color, Values] : {std::pair{clRed, &Smooth}, std::pair{clBlue, &Noisy}}) {
        Canvas()->Pen()->SetColor(Color);
        // True while the previous point was finite. The first point after a gap just moves the
        // pen, so a lone finite point between two gaps leaves no mark.
        bool InRun = false;
        for (size_t i = 0; i < N; ++i) {
          if (!std::isfinite(X[i]) || !std::isfinite((*Values)[i])) {
            InRun = false;
            continue;
          }
          const int32_t PX = F->XPixel(X[i]), PY = F->YPixel((*Values)[i]);
          if (InRun)
            Canvas()->LineTo(PX, PY);
          else
            Canvas()->MoveTo(PX, PY);
          InRun = true;
        }
      }
      Canvas()->Flush();
      // Back to one pixel once the expected picture is finished, so that the width does not carry
      // over into later drawing.
      Canvas()->Pen()->SetWidth(1);
      const QImage& Want = F->Image->Picture();
      int Wrong = 0;
      for (int Y = 0; Y < Want.height(); ++Y)
        for (int PX = 0; PX < Want.width(); ++PX) Wrong += Drawn.pixel(PX, Y) != Want.pixel(PX, Y);
      EXPECT_EQ(Wrong, 0);
    }
}

TEST_F(Series, LabelsStandBesideTheFirstOrLastPoint) {
  for (const TLabelCase& C : {TLabelCase{true, "start"}, TLabelCase{false, "end"},
                              TLabelCase{true, ""}, TLabelCase{false, ""}}) {
    SCOPED_TRACE(std::string(C.AtStart ? "at start " : "at end ") + C.Name);
    F->ClearLines();
    F->SetXValues({0, 0.2L, 0.5L, 1});
    F->AddSeries(clRed, C.Name, C.AtStart, {4, 7, 7, 10});
    F->SetLastPoint(3);
    Draw();
    std::vector<TSegment> Lines = Segments(clRed);
    const std::vector<TCanvasOp> Names = Texts(clRed);
    // Four points make three segments. A named series has one more, the stroke from the plot to
    // its name.
    ASSERT_EQ(Lines.size(), std::string(C.Name).empty() ? 3u : 4u);
    if (std::string(C.Name).empty()) {
      EXPECT_TRUE(Names.empty());
      continue;
    }
    ASSERT_EQ(Names.size(), 1u);
    EXPECT_EQ(Names[0].Text, C.Name);
    const int32_t H = Canvas()->TextHeight(C.Name);
    if (C.AtStart) {
      // Left of the y axis and of its label "4" at row 210; the stroke runs
      // outward by twice the x axis's tick length, the name ends there.
      const int32_t X0 = 80 - Canvas()->TextWidth("4") - 14;
      EXPECT_EQ(Lines.back(), (TSegment{{X0, 210}, {X0 - 14, 210}}));
      EXPECT_EQ(Names[0].From, (TPoint{X0 - 14 - Canvas()->TextWidth(C.Name), 210 - H / 2}));
    } else {
      // Right of the x axis's end (580 + 2 * 7) at the row of the last value.
      EXPECT_EQ(Lines.back(), (TSegment{{594, 10}, {608, 10}}));
      EXPECT_EQ(Names[0].From, (TPoint{608, 10 - H / 2}));
    }
  }
}

TEST_F(Frame, WithBothAxesThroughZeroLabelsUseTheXAxisEnds) {
  // x runs from -1 to 4, so the y axis stands at column 80 + 100 = 180, inside the plot and on
  // neither edge. Names on the left therefore start from 80 - 14 = 66 and those on the right from
  // 580 + 14 = 594, after which comes the stroke of 14 pixels.
  F->InitGraph(80, 10, 580, 310, 7, 2, -1, 4, true, 5, "x", 2, -1, 5, true, 5, "y");
  F->SetXValues({-1, 4});
  F->AddSeries(clRed, "a", true, {2, 3});
  F->AddSeries(clBlue, "b", false, {2, 3});
  F->SetLastPoint(1);
  Draw();
  const int32_t H = Canvas()->TextHeight("a");
  // y 2 is row 160, y 3 row 110.
  EXPECT_EQ(Segments(clRed).back(), (TSegment{{66, 160}, {52, 160}}));
  EXPECT_EQ(Texts(clRed).at(0).From, (TPoint{52 - Canvas()->TextWidth("a"), 160 - H / 2}));
  EXPECT_EQ(Segments(clBlue).back(), (TSegment{{594, 110}, {608, 110}}));
  EXPECT_EQ(Texts(clBlue).at(0).From, (TPoint{608, 110 - H / 2}));
}

// Drawn lists the segments of the polyline alone, without the stroke that leads to the label.
struct TBreakCase {
  const char* Name;
  TRealArray X, Y;
  std::vector<TSegment> Drawn;
  bool Labelled;  // the label at the last point
};

TEST_F(Frame, ValuesThatAreNotFiniteBreakTheLine) {
  Demo();
  // Columns 80, 130, ..., 380 for x 0, 0.1, ..., 0.6; rows 310, 210, 110, 10
  // for y 1, 4, 7, 10.
  const TRealArray X{0, 0.1L, 0.2L, 0.3L, 0.4L, 0.5L, 0.6L};
  // In the case "y" the values at x 0.1 and 0.4 are not finite. The first point is left alone and
  // draws nothing, and the pairs 0.2 to 0.3 and 0.5 to 0.6 give one segment each. In "ends" the
  // last value is not finite, so the label has no row to stand on and is left out.
  const std::vector<TBreakCase> Cases{
      {"y", X, {1, kNaN, 4, 7, kInf, 10, 1},
       {{{180, 210}, {230, 110}}, {{330, 10}, {380, 310}}}, true},
      {"x", {0, 0.1L, 0.2L, kNaN, 0.4L, 0.5L, 0.6L}, {1, 4, 7, 10, 7, 4, 1},
       {{{80, 310}, {130, 210}}, {{130, 210}, {180, 110}}, {{280, 110}, {330, 210}},
        {{330, 210}, {380, 310}}},
       true},
      {"ends", X, {-kInf, 4, 7, 10, 7, 4, kNaN},
       {{{130, 210}, {180, 110}}, {{180, 110}, {230, 10}}, {{230, 10}, {280, 110}},
        {{280, 110}, {330, 210}}},
       false},
      {"all", X, {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}, {}, false},
  };
  for (const TBreakCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    F->ClearLines();
    F->SetXValues(C.X);
    F->AddSeries(clRed, "e", false, C.Y);
    F->SetLastPoint(6);
    Draw();
    std::vector<TSegment> Lines = Segments(clRed);
    if (C.Labelled) {
      ASSERT_FALSE(Lines.empty());
      Lines.pop_back();  // the label stroke
    }
    EXPECT_EQ(Lines, C.Drawn);
    EXPECT_EQ(Texts(clRed).size(), C.Labelled ? 1u : 0u);
  }
  // A label at a start that is not finite is left out as well.
  F->ClearLines();
  F->SetXValues(X);
  F->AddSeries(clRed, "s", true, {kNaN, 4, 7, 10, 7, 4, 1});
  F->SetLastPoint(6);
  Draw();
  EXPECT_TRUE(Texts(clRed).empty());
}

TEST_F(Series, ALinkedFramesSeriesAreDrawnThroughThisFramesAxes) {
  // Other has data but no axes, so its points can be placed only by the mapping of F: x 0.5 goes
  // to column 330 and y 7 to row 110.
  auto Other = std::make_unique<TImageFrame>(nullptr);
  Other->SetXValues({0, 0.5L, 1});
  Other->AddSeries(clBlue, "b", false, {1, 7, 4});
  Other->SetLastPoint(2);
  F->SetLinkedFrame(Other.get());
  Draw();
  const int32_t H = Canvas()->TextHeight("b");
  EXPECT_EQ(Segments(clBlue), (std::vector<TSegment>{{{80, 310}, {330, 110}},
                                                     {{330, 110}, {580, 210}},
                                                     {{594, 210}, {608, 210}}}));
  ASSERT_EQ(Texts(clBlue).size(), 1u);
  EXPECT_EQ(Texts(clBlue)[0].From, (TPoint{608, 210 - H / 2}));

  // Its own LastPoint counts, for the line and for the label.
  Other->SetLastPoint(1);
  Draw();
  EXPECT_EQ(Segments(clBlue), (std::vector<TSegment>{{{80, 310}, {330, 110}},
                                                     {{594, 110}, {608, 110}}}));
  Other->SetLastPoint(0);
  Draw();
  EXPECT_TRUE(Segments(clBlue).empty());

  // A frame can't be linked to itself, and the refused call leaves the earlier link in place.
  EXPECT_THROW(F->SetLinkedFrame(F.get()), EGraphError);
  EXPECT_EQ(F->LinkedFrame, Other.get());
  // A linked frame that goes is let go of.
  Other.reset();
  EXPECT_EQ(F->LinkedFrame, nullptr);
  Draw();
  EXPECT_TRUE(Segments(clBlue).empty());
}

// ---------------------------------------------------------------------------
// Data operations

std::vector<size_t> Marks(const std::bitset<256>& S) {
  // Lists the set positions in rising order, so that a failed comparison shows which marks differ.
  std::vector<size_t> Out;
  for (size_t i = 0; i < S.size(); ++i)
    if (S.test(i)) Out.push_back(i);
  return Out;
}

TEST_F(Frame, DataOperationsKeepTheRules) {
  EXPECT_THROW(F->AddSeries(clRed, "", false, {1}), EGraphError);  // no x values yet
  EXPECT_THROW(F->SetLastPoint(0), EGraphError);
  F->SetXValues({0, 1, 2});
  // The result is the index in Lines. Entry 0 holds the x values, so the first series gets 1.
  EXPECT_EQ(F->AddSeries(clRed, "a", true, {1, 2, 3}), 1);
  EXPECT_EQ(F->AddSeries(clRed, "b", true, {1, 2}), 2);
  EXPECT_THROW(F->SetLastPoint(-2), EGraphError);
  // LastPoint 2 needs three values, and the series at index 2 has two. The message has to name
  // that line, and LastPoint has to stay at -1 after the refusal.
  try {
    F->SetLastPoint(2);
    ADD_FAILURE() << "LastPoint beyond an array";
  } catch (const EGraphError& E) {
    EXPECT_STREQ(E.what(), "LastPoint 2 is beyond the 2 values of line 2");
  }
  EXPECT_EQ(F->LastPoint, -1);
  F->SetLastPoint(1);
  // Arrays too short for the points in use are refused.
  EXPECT_THROW(F->AddSeries(clRed, "", false, {1}), EGraphError);
  EXPECT_THROW(F->SetXValues({0}), EGraphError);
  EXPECT_THROW(F->ReplaceSeries(1, clRed, "", false, {5}), EGraphError);
  TRealArray Short{1};
  EXPECT_THROW(F->AddSharedSeries(clRed, "", false, &Short), EGraphError);
  EXPECT_THROW(F->AddSharedSeries(clRed, "", false, nullptr), EGraphError);
  EXPECT_THROW(F->AddSharedLine(nullptr), EGraphError);
  // Only series can be replaced or removed.
  for (int32_t Index : {0, 3, -1}) {
    // 0 is the x values, 3 is just past the end and -1 lies before the start.
    EXPECT_THROW(F->ReplaceSeries(Index, clRed, "", false, {1, 2}), EGraphError) << Index;
    EXPECT_THROW(F->DeleteSeries(Index), EGraphError) << Index;
  }
  ASSERT_EQ(F->Lines.size(), 3u);
  EXPECT_EQ(F->LastPoint, 1);

  // The new array may differ in length as long as it covers the points in use. LastPoint is 1, so
  // two values would be enough.
  F->ReplaceSeries(2, clBlue, "c", false, {5, 6, 7});
  EXPECT_EQ(F->Lines[2]->Name, "c");
  EXPECT_EQ(F->Lines[2]->Color, clBlue);
  EXPECT_EQ(*F->Lines[2]->Data, (TRealArray{5, 6, 7}));
  // Entries after the deleted one move down, so the series "c" goes from index 2 to 1.
  F->DeleteSeries(1);
  ASSERT_EQ(F->Lines.size(), 2u);
  EXPECT_EQ(F->Lines[1]->Name, "c");
  F->SetXValues({7, 8});
  EXPECT_EQ(*F->Lines[0]->Data, (TRealArray{7, 8}));
  // Drops the x values along with the series, and LastPoint goes back to -1 because no array is
  // left for it to fit.
  F->ClearLines();
  EXPECT_TRUE(F->Lines.empty());
  EXPECT_EQ(F->LastPoint, -1);

  // Mapping needs the axes; drawing without them only clears the picture.
  EXPECT_THROW(F->XPixel(0), EGraphError);
  EXPECT_THROW(F->YValue(0), EGraphError);
  F->SetHint("kept");
  F->ImageMouseMove(nullptr, TShiftState{}, 1, 1);
  EXPECT_EQ(F->Hint(), "kept");
  EXPECT_EQ(Draw().size(), 1u);
}

TEST_F(Frame, BorrowedEntriesAreMarkedAndMoveWithTheirLines) {
  TRealArray X{0, 1}, Y{1, 10};
  TImageFrame Lender(nullptr);
  Lender.SetXValues({0, 1});
  Lender.AddSeries(clGreen, "l", false, {2, 3});
  F->ShareXValues(&X);
  F->AddSeries(clRed, "own", false, {1, 2});
  F->AddSharedSeries(clBlue, "values", false, &Y);
  F->AddSharedLine(Lender.Lines[1]);
  EXPECT_EQ(F->Lines[0]->Data, &X);
  EXPECT_EQ(F->Lines[2]->Data, &Y);
  EXPECT_EQ(F->Lines[3], Lender.Lines[1]);
  EXPECT_EQ(Marks(F->SharedItems), (std::vector<size_t>{3, 128, 130, 131}));
  F->DeleteSeries(1);
  EXPECT_EQ(Marks(F->SharedItems), (std::vector<size_t>{2, 128, 129, 130}));
  // The borrowed line gives way to a record and values of the frame's own, so marks 2 and 130 both
  // go. The lender's line has to stay as it was.
  F->ReplaceSeries(2, clRed, "mine", false, {4, 5});
  EXPECT_EQ(Marks(F->SharedItems), (std::vector<size_t>{128, 129}));
  EXPECT_EQ(*Lender.Lines[1]->Data, (TRealArray{2, 3}));
  // The frame lets go of X without changing it and stores an array of its own, which clears mark
  // 128.
  F->SetXValues({0, 1});
  EXPECT_EQ(Marks(F->SharedItems), (std::vector<size_t>{129}));
  EXPECT_EQ(X, (TRealArray{0, 1}));
  F->ClearLines();
  EXPECT_TRUE(F->SharedItems.none());
  EXPECT_EQ(Y, (TRealArray{1, 10}));
}

TEST_F(Frame, BorrowingStaysWithinTheFirst128Lines) {
  TRealArray V{1};
  TGraphLine L{clRed, "", false, &V};
  F->SetXValues({0});
  for (int i = 1; i < 128; ++i) F->AddSeries(clRed, "", false, {1});
  try {
    F->AddSharedSeries(clRed, "", false, &V);
    ADD_FAILURE() << "borrowed values at line 128";
  } catch (const EGraphError& E) {
    EXPECT_STREQ(E.what(), "Cannot borrow line 128: only lines 0 to 127 can be marked as borrowed");
  }
  EXPECT_THROW(F->AddSharedLine(&L), EGraphError);
  EXPECT_EQ(F->Lines.size(), 128u);
  // With a borrowed entry the frame keeps to 128 lines ...
  F->ShareXValues(&V);
  EXPECT_THROW(F->AddSeries(clRed, "", false, {1}), EGraphError);
  // ... without one it grows, and then borrows nothing.
  F->SetXValues({0});
  F->AddSeries(clRed, "", false, {1});
  EXPECT_EQ(F->Lines.size(), 129u);
  EXPECT_THROW(F->ShareXValues(&V), EGraphError);
  EXPECT_TRUE(F->SharedItems.none());
}

TEST(ImageFrameLifetime, DestructionReleasesOnlyWhatTheFrameOwns) {
  EnsureQtApplication();
  TRealArray X{0, 1}, Y{1, 10};
  auto Lender = std::make_unique<TImageFrame>(nullptr);
  Lender->SetXValues({0, 1});
  Lender->AddSeries(clGreen, "l", false, {2, 3});
  {
    // The inner block ends the borrower's life while the lender still exists. The borrower holds
    // borrowed x values, borrowed series values, a borrowed record and a series of its own, so its
    // destructor has to tell them apart.
    TImageFrame Borrower(nullptr);
    Borrower.ShareXValues(&X);
    Borrower.AddSharedSeries(clBlue, "", false, &Y);
    Borrower.AddSharedLine(Lender->Lines[1]);
    Borrower.AddSeries(clRed, "", false, {4, 5});
    Borrower.SetLastPoint(1);
    Borrower.SetLinkedFrame(Lender.get());
  }
  EXPECT_EQ(X, (TRealArray{0, 1}));
  EXPECT_EQ(Y, (TRealArray{1, 10}));
  EXPECT_EQ(*Lender->Lines[1]->Data, (TRealArray{2, 3}));
  // The lender now frees its own line. Had the borrower done so already, this would be a second
  // delete.
  Lender.reset();
}

TEST(ImageFrameLifetime, DestructorHonoursTheSharedMarks) {
  EnsureQtApplication();
  TRealArray Kept{1, 2};
  TGraphLine Untouched{clRed, "u", false, &Kept};
  // The array comes from new because the frame is expected to delete it, while the record, a local
  // variable, must not be deleted. Afterwards the pointer in the record is null.
  TGraphLine Handed{clRed, "h", false, new TRealArray{3, 4}};
  {
    // Lines put in place directly, as a host may do.
    TImageFrame G(nullptr);
    for (int i = 0; i < 201; ++i) G.Lines.push_back(new TGraphLine{clRed, "", false, new TRealArray{0}});
    // Frees an entry made by the loop before something else takes its place. The values go first,
    // because the pointer to them is in the record.
    auto Drop = [&](size_t i) {
      delete G.Lines[i]->Data;
      delete G.Lines[i];
    };
    // Line 100: record and values borrowed (marks 100 and 228, beyond the
    // last line, so that mark 228 speaks of line 100 only).
    Drop(100);
    G.Lines[100] = &Untouched;
    G.SharedItems.set(100);
    G.SharedItems.set(228);
    // Line 72: values borrowed; its mark 200 also marks the record at 200,
    // whose value array (200 + 128 is beyond the set) is the frame's.
    delete G.Lines[72]->Data;
    G.Lines[72]->Data = &Kept;
    G.SharedItems.set(200);
    Drop(200);
    G.Lines[200] = &Handed;
    // Line 7: an empty entry is skipped.
    Drop(7);
    G.Lines[7] = nullptr;
  }
  EXPECT_EQ(Untouched.Data, &Kept);
  EXPECT_EQ(Handed.Data, nullptr);
  EXPECT_EQ(Kept, (TRealArray{1, 2}));
}

// ---------------------------------------------------------------------------
// The picture

// What a frame keeps from one drawing to the next (fonts, text widths,
// rounding cells) follows every change: a frame drawn, changed and drawn
// again shows the picture of a new frame drawn once in the changed state.
TEST_F(Frame, AChangeShowsInTheNextPicture) {
  const auto Make = [this] {
    auto G = std::make_unique<TImageFrame>(nullptr);
    G->SetBounds(136, 8, 609, 441);
    G->Image->SetBounds(2, 36, 600, 400);
    Demo(*G);
    TRealArray X(400), Y(400);
    for (size_t i = 0; i < X.size(); ++i) {
      // 400 points run from x 0 to 1. The wave stays between 1.5 and 9.5, inside the y range 1 to
      // 10.
      X[i] = static_cast<Extended>(i) / 399;
      Y[i] = 5.5L + 4 * std::sin(static_cast<Extended>(i) / 20);
    }
    G->SetXValues(std::move(X));
    G->AddSeries(clRed, "wave", false, std::move(Y));
    G->SetLastPoint(399);
    return G;
  };
  const auto Picture = [](TImageFrame& G) {
    G.DrawGraph();
    G.Image->Canvas()->Flush();
    // A copy is returned because the next drawing paints over the same picture.
    return G.Image->Picture().copy();
  };
  struct TChange {
    const char* Name;
    std::function<void(TImageFrame&)> Apply;
  };
  // Changes to an axis act on it in place. A new font of the frame or a new picture size is
  // followed by another InitGraph, which lays the axes out again.
  const TChange Changes[] = {
      {"axis font height", [](TImageFrame& G) { G.Axes[1]->Font->SetHeight(-15); }},
      {"axis font style", [](TImageFrame& G) { G.Axes[1]->Font->SetStyle({fsBold}); }},
      {"axis font name", [](TImageFrame& G) { G.Axes[1]->Font->SetName("Courier New"); }},
      {"axis title", [](TImageFrame& G) { G.Axes[1]->Title = "Other title "; }},
      {"range", [](TImageFrame& G) { G.Axes[1]->SetRange(2, 50); }},
      {"logarithmic", [](TImageFrame& G) { G.Axes[1]->LogScale = true; G.Axes[1]->SetRange(1, 10); }},
      {"frame font", [this](TImageFrame& G) { G.Font()->SetHeight(-14); Demo(G); }},
      {"picture size",
       [](TImageFrame& G) {
         G.Image->SetBounds(2, 36, 500, 300);
         G.InitGraph(60, 10, 480, 250, 7, 0, 0, 1, true, 5, " x", 0, 1, 10, true, 5, "Ln test ");
       }},
  };
  for (const TChange& C : Changes) {
    SCOPED_TRACE(C.Name);
    const auto Drawn = Make();
    const QImage Before = Picture(*Drawn);
    C.Apply(*Drawn);
    const QImage After = Picture(*Drawn);
    const auto New = Make();
    C.Apply(*New);
    // Makes sure the change is visible at all; without this, the comparison with the new frame
    // would also pass for a change that has no effect.
    EXPECT_FALSE(After == Before);
    EXPECT_TRUE(After == Picture(*New));
  }
}

TEST_F(Frame, TheDemonstrationPictureIsTheRecordedDrawing) {
  Demo();
  LogOn();
  const std::vector<TCanvasOp> Ops = Draw();
  const QImage Picture = F->Image->Picture();
  ASSERT_EQ(Picture.size(), QSize(600, 400));

  // Replays the recording: lines paint from their start up to, not
  // including, their end; text cells may hold either colour.
  enum TExpect : uint8_t { White, Black, Either };
  // One entry per pixel, row by row, so pixel (X, Y) is at Y * 600 + X. The white start stands for
  // the fill, which needs no replay below. Later operations overwrite earlier ones, as in
  // painting.
  std::vector<TExpect> Want(600 * 400, White);
  auto Set = [&](int X, int Y, TExpect E) {
    if (X >= 0 && X < 600 && Y >= 0 && Y < 400) Want[static_cast<size_t>(Y * 600 + X)] = E;
  };
  int Lines = 0, TextsSeen = 0;
  for (const TCanvasOp& Op : Ops) {
    switch (Op.Kind) {
      case TCanvasOp::okFill:
        EXPECT_EQ(Op.Color, clWhite);
        break;
      case TCanvasOp::okLine: {
        ++Lines;
        ASSERT_EQ(Op.Color, clBlack);
        // Without a series the drawing holds just horizontal and vertical lines. The loop below
        // depends on it: steps of one pixel in a single direction reach the end point exactly and
        // stop there.
        ASSERT_TRUE(Op.From.X == Op.To.X || Op.From.Y == Op.To.Y);
        // The sign of the run: -1, 0 or 1. The y axis from (80, 310) to (80, 10) gives DX 0 and DY
        // -1, and marks the rows from 310 up to 11.
        const int DX = (Op.To.X > Op.From.X) - (Op.To.X < Op.From.X);
        const int DY = (Op.To.Y > Op.From.Y) - (Op.To.Y < Op.From.Y);
        for (TPoint P = Op.From; !(P == Op.To); P = TPoint{P.X + DX, P.Y + DY})
          Set(P.X, P.Y, Black);
        break;
      }
      case TCanvasOp::okText: {
        ++TextsSeen;
        // A text covers the cell from From to To.X, one text height tall. The shapes of its glyphs
        // depend on the font, so nothing is asked of the pixels inside.
        const int32_t H = Canvas()->TextHeight(Op.Text);
        for (int Y = Op.From.Y; Y < Op.From.Y + H; ++Y)
          for (int X = Op.From.X; X < Op.To.X; ++X) Set(X, Y, Either);
        break;
      }
      default:
        ADD_FAILURE() << "unexpected drawing operation";
    }
  }
  // Guards against a nearly empty recording, which would leave the pixel check little to compare.
  EXPECT_GT(Lines, 20);
  EXPECT_GT(TextsSeen, 5);
  int Wrong = 0;
  for (int Y = 0; Y < 400; ++Y)
    for (int X = 0; X < 600; ++X) {
      const QRgb P = Picture.pixel(X, Y) & 0xFFFFFF;
      const TExpect E = Want[static_cast<size_t>(Y * 600 + X)];
      if ((E == White && P != 0xFFFFFF) || (E == Black && P != 0)) {
        // Names just the first ten wrong pixels, so that a shifted line does not flood the output.
        // The count still takes in the rest.
        if (++Wrong <= 10) ADD_FAILURE() << "pixel (" << X << ", " << Y << ") is " << std::hex << P;
      }
    }
  EXPECT_EQ(Wrong, 0);
  // The axis lines lie where the mapping puts them.
  for (int X = 80; X < 580; ++X) ASSERT_EQ(Picture.pixel(X, 310) & 0xFFFFFF, 0u) << X;
  // Starts at row 11 because the line runs upwards and leaves out its end at row 10.
  for (int Y = 11; Y <= 310; ++Y) ASSERT_EQ(Picture.pixel(80, Y) & 0xFFFFFF, 0u) << Y;
  // A minor tick of the x axis at 0.1: from row 310 to 315, the end left out.
  EXPECT_EQ(Picture.pixel(130, 314) & 0xFFFFFF, 0u);
  EXPECT_EQ(Picture.pixel(130, 315) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
}  // namespace korvane
