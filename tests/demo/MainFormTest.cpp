// The main form of the demonstration program: its parts as the description
// places them, the graph after start-up, and the OK button driven through
// the widgets with the ranges a user types.
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "DemoTestSupport.h"

namespace korvane {
namespace {

using testing::DemoTest;
using testing::W;
using Strings = std::vector<std::string>;

using MainForm = DemoTest;

TEST_F(MainForm, StandsWhereItsDescriptionPutsIt) {
  TForm1& f = *Form;
  EXPECT_EQ(f.Name(), "Form1");
  EXPECT_EQ(f.Caption(), "Form1");
  EXPECT_EQ(W(&f)->windowTitle().toStdString(), "Form1");
  EXPECT_EQ(f.Left(), 192);
  EXPECT_EQ(f.Top(), 127);
  EXPECT_EQ(f.Width(), 763);
  EXPECT_EQ(f.Height(), 563);
  EXPECT_EQ(f.Color(), clBtnFace);
  EXPECT_EQ(f.Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(f.Font()->Height(), -11);

  struct Place {
    TWinControl* Control;
    TRect Bounds;
    int TabOrder;
  };
  const Place places[] = {
      // clang-format off
      {f.ImageFrame, {136, 8, 745, 449}, 0}, {f.yEnd, {8, 40, 129, 61}, 1},
      {f.yStart, {8, 424, 129, 445}, 2},     {f.yDiv, {8, 200, 129, 222}, 3},
      {f.xStart, {136, 456, 257, 477}, 4},   {f.xEnd, {616, 456, 737, 477}, 5},
      {f.xDiv, {376, 456, 497, 478}, 6},     {f.BitBtn1, {8, 488, 83, 513}, 7},
      // clang-format on
      {f.BitBtn2, {8, 456, 83, 481}, 8},
  };
  for (const Place& p : places) {
    const std::string name = p.Control->Name();
    EXPECT_EQ(p.Control->Parent(), &f) << name;
    const TRect b = p.Control->BoundsRect();
    EXPECT_EQ((std::vector<int>{b.Left, b.Top, b.Right, b.Bottom}),
              (std::vector<int>{p.Bounds.Left, p.Bounds.Top, p.Bounds.Right, p.Bounds.Bottom}))
        << name;
    EXPECT_EQ(p.Control->TabOrder(), p.TabOrder) << name;
  }

  // The frame and its parts, resized for this form.
  TImageFrame& frame = Frame();
  EXPECT_EQ(frame.Image->Width(), 600);
  EXPECT_EQ(frame.Image->Height(), 400);
  EXPECT_EQ(frame.Image->Picture().size(), QSize(600, 400));
  EXPECT_EQ(frame.SpeedBar->Width(), 609);
  EXPECT_EQ(frame.Font()->Name(), "Times New Roman");
  EXPECT_EQ(frame.Font()->Height(), -13);
  EXPECT_EQ(frame.Font()->Color(), clBlack);
  EXPECT_TRUE(frame.Visible());  // shown by the create handler

  // The number edits: values and texts, upper case, the format settings.
  struct EditState {
    TRealEdit* Edit;
    Extended Value;
    const char* Text;
  };
  for (const EditState& e : {EditState{f.yEnd, 10, "10"}, EditState{f.yStart, 1, "1"},
                             EditState{f.xStart, 0, "0"}, EditState{f.xEnd, 1, "1"}}) {
    const std::string name = e.Edit->Name();
    EXPECT_EQ(e.Edit->Text(), e.Text) << name;
    EXPECT_EQ(e.Edit->Value(), e.Value) << name;
    EXPECT_EQ(e.Edit->CharCase(), ecUpperCase) << name;
    EXPECT_TRUE(e.Edit->StringFormat()->DefaultDec()) << name;
    EXPECT_FALSE(e.Edit->ValueFormat()) << name;
  }
  for (TSpinEdit* s : {f.yDiv, f.xDiv}) {
    EXPECT_EQ(s->Value(), 5) << s->Name();
    EXPECT_EQ(s->MinValue(), 0) << s->Name();
    EXPECT_EQ(s->MaxValue(), 0) << s->Name();
  }
  EXPECT_EQ(f.BitBtn1->Kind(), bkClose);
  EXPECT_EQ(f.BitBtn2->Kind(), bkOK);
  EXPECT_EQ(f.BitBtn2->Caption(), "OK");
  EXPECT_FALSE(f.ShowHint());
  EXPECT_FALSE(frame.ShowHint());
}

TEST_F(MainForm, StartsWithALinearXAxisAndALogarithmicYAxis) {
  const TGraphAxis& x = XAxis();
  EXPECT_EQ(x.StartPoint, (TPoint{80, 310}));
  EXPECT_EQ(x.EndPoint, (TPoint{580, 310}));
  EXPECT_FALSE(x.LogActive);
  EXPECT_EQ(x.RangeMin, 0);
  EXPECT_EQ(x.RangeMax, 1);
  EXPECT_EQ(x.Title, " x");
  EXPECT_EQ(x.Divisions, 6);

  const TGraphAxis& y = YAxis();
  EXPECT_EQ(y.StartPoint, (TPoint{80, 310}));
  EXPECT_EQ(y.EndPoint, (TPoint{80, 10}));
  EXPECT_TRUE(y.LogScale);
  EXPECT_TRUE(y.LogActive);
  EXPECT_EQ(y.RangeMin, 1);
  EXPECT_EQ(y.RangeMax, 10);
  EXPECT_EQ(y.Origin, (TPoint{80, 310}));
  EXPECT_NEAR(static_cast<double>(y.ScaleY), -300 / std::log(10.0), 1e-9);
  EXPECT_EQ(y.ValueToY(10), 10);
  EXPECT_EQ(y.Title, "Ln test ");
  EXPECT_EQ(y.Divisions, 6);

  EXPECT_TRUE(Frame().ShowCoords);
  EXPECT_EQ(Frame().LastPoint, -1);
  EXPECT_TRUE(Frame().Lines.empty());
  EXPECT_EQ(Frame().LeftLabelAxis, 1);
  EXPECT_EQ(Frame().RightLabelAxis, 0);

  // The start-up picture: redrawing the unchanged graph writes the same
  // labels, and nothing but the axes is drawn.
  EXPECT_TRUE(PlotAreaIsBlank());
  const auto labels = LabelsDrawnBy([this] { Frame().DrawGraph(); });
  EXPECT_EQ(labels.X, (Strings{"0,0", "0,2", "0,4", "0,6", "0,8", "1,0", " x"}));
  EXPECT_EQ(labels.Y, (Strings{"1", "1,5", "2", "3", "5", "7", "Ln test 10"}));

  // The mouse read-out over the axes' crossing.
  Frame().ImageMouseMove(Frame().Image, TShiftState{}, 80, 310);
  EXPECT_EQ(Frame().Hint(), "(80, 310) : (0, 1)");
}

TEST_F(MainForm, OkWithoutChangesKeepsTheRangesAndSetsTheDivisions) {
  const auto labels = LabelsDrawnBy([this] { ClickOK(); });
  EXPECT_TRUE(Messages.empty());
  for (const TGraphAxis* a : {&XAxis(), &YAxis()}) EXPECT_EQ(a->Divisions, 5);
  EXPECT_FALSE(XAxis().LogActive);
  EXPECT_EQ(XAxis().RangeMin, 0);
  EXPECT_EQ(XAxis().RangeMax, 1);
  EXPECT_TRUE(YAxis().LogActive);
  EXPECT_EQ(YAxis().RangeMin, 1);
  EXPECT_EQ(YAxis().RangeMax, 10);
  // Five positions: four divisions a decade on the y axis, labelled 1, 2,
  // 3 and 5, the title label at 10.
  EXPECT_EQ(labels.X, (Strings{"0,0", "0,2", "0,4", "0,6", "0,8", "1,0", " x"}));
  EXPECT_EQ(labels.Y, (Strings{"1", "2", "3", "5", "Ln test 10"}));
  EXPECT_TRUE(PlotAreaIsBlank());
}

TEST_F(MainForm, TheSpinValuesBecomeTheDivisionsAsTheyAre) {
  TypeInto(Form->xDiv, "3");
  TypeInto(Form->yDiv, "2");
  const auto labels = LabelsDrawnBy([this] { ClickOK(); });
  EXPECT_EQ(XAxis().Divisions, 3);
  EXPECT_EQ(YAxis().Divisions, 2);
  // Two positions: the end labels only.
  EXPECT_EQ(labels.Y, (Strings{"1", "Ln test 10"}));
}

TEST_F(MainForm, AYStartOfZeroDrawsTheYAxisLinearly) {
  TypeInto(Form->yStart, "0");
  const auto labels = LabelsDrawnBy([this] { ClickOK(); });
  const TGraphAxis& y = YAxis();
  EXPECT_TRUE(y.LogScale);  // still wanted, but impossible with a bound 0
  EXPECT_FALSE(y.LogActive);
  EXPECT_EQ(y.RangeMin, 0);
  EXPECT_EQ(y.RangeMax, 10);
  EXPECT_EQ(y.ValueToY(0), 310);
  EXPECT_EQ(y.ValueToY(5), 160);
  EXPECT_EQ(y.ValueToY(10), 10);
  EXPECT_EQ(labels.Y, (Strings{"0", "2", "4", "6", "8", "Ln test 10"}));
}

TEST_F(MainForm, EqualXBoundsGiveAnEmptyRangeAndKeepTheMouseReadOut) {
  TypeInto(Form->xStart, "1");
  const auto labels = LabelsDrawnBy([this] { ClickOK(); });
  const TGraphAxis& x = XAxis();
  EXPECT_EQ(x.RangeMin, 1);
  EXPECT_EQ(x.RangeMax, 1);
  EXPECT_EQ(x.ScaleX, 0);
  EXPECT_EQ(x.ValueToX(0), 330);  // everything maps to the middle of the axis
  EXPECT_EQ(x.ValueToX(1), 330);
  EXPECT_EQ(labels.X, (Strings{"1", " x"}));  // the title label alone
  EXPECT_TRUE(Frame().ShowCoords);
  Frame().ImageMouseMove(Frame().Image, TShiftState{}, 200, 310);
  EXPECT_EQ(Frame().Hint(), "(200, 310) : (1, 1)");
}

TEST_F(MainForm, AStartAboveTheEndReversesTheXAxis) {
  TypeInto(Form->xStart, "1");
  TypeInto(Form->xEnd, "0");
  const auto labels = LabelsDrawnBy([this] { ClickOK(); });
  const TGraphAxis& x = XAxis();
  EXPECT_FALSE(x.Ascending);
  EXPECT_EQ(x.RangeMin, 0);
  EXPECT_EQ(x.RangeMax, 1);
  EXPECT_EQ(x.ValueToX(1), 80);
  EXPECT_EQ(x.ValueToX(0), 580);
  // The labels from 0,2 to 1,0 (1,0 at the left end), the title label at 0
  // at the right end.
  EXPECT_EQ(labels.X, (Strings{"0,2", "0,4", "0,6", "0,8", "1,0", "0,0", " x"}));
}

// The road of one request: '1e3' typed into yEnd, then OK.
TEST_F(MainForm, TypingAThousandIntoYEndGivesThreeLogarithmicDecades) {
  TRealEdit& e = *Form->yEnd;
  TypeInto(&e, "1");
  EXPECT_EQ(e.Text(), "1");
  QTest::keyClicks(W(&e), "e");
  EXPECT_EQ(e.Text(), "1E");  // the exponent letter, checked and turned into E
  QTest::keyClicks(W(&e), "3");
  EXPECT_EQ(e.Text(), "1E3");
  EXPECT_EQ(Beeps, 0);
  // The graph does not follow the typing.
  EXPECT_EQ(YAxis().RangeMax, 10);

  const auto labels = LabelsDrawnBy([this] { ClickOK(); });
  EXPECT_EQ(e.Text(), "1E3");  // converted, but shown as typed
  EXPECT_EQ(e.Value(), 1000);
  const TGraphAxis& y = YAxis();
  EXPECT_TRUE(y.LogActive);  // 3 decades x 7 > 5 positions
  EXPECT_EQ(y.RangeMin, 1);
  EXPECT_EQ(y.RangeMax, 1000);
  EXPECT_EQ(y.ValueToY(1), 310);
  EXPECT_EQ(y.ValueToY(10), 210);
  EXPECT_EQ(y.ValueToY(100), 110);
  EXPECT_EQ(y.ValueToY(1000), 10);
  EXPECT_FALSE(y.StepDirty);  // the step was chosen for the drawing
  // One label a decade, the title label at 1000.
  EXPECT_EQ(labels.Y, (Strings{"1", "10", "1E2", "Ln test 1E3"}));
  EXPECT_TRUE(PlotAreaIsBlank());
  EXPECT_TRUE(Messages.empty());
}

// Texts that the key filter lets through but that are no number (a sign
// alone, an exponent beyond the extended range): reading the edit falls
// back to its formatted old value, silently, and the program goes on.
TEST_F(MainForm, ABadTextFallsBackToTheOldValue) {
  struct Case {
    TRealEdit* TForm1::*Edit;
    const char* Keys;
    const char* Restored;
  };
  const Case cases[] = {
      {&TForm1::yEnd, "1E5000", "10"},
      {&TForm1::xEnd, "-", "1"},
      {&TForm1::yStart, "+", "1"},
  };
  for (const Case& c : cases) {
    TRealEdit& e = *(Form.get()->*c.Edit);
    TypeInto(&e, c.Keys);
    ASSERT_EQ(e.Text(), c.Keys);
    ClickOK();
    EXPECT_EQ(e.Text(), c.Restored) << e.Name();
    EXPECT_TRUE(Messages.empty()) << e.Name();
  }
  EXPECT_EQ(XAxis().RangeMax, 1);
  EXPECT_TRUE(YAxis().LogActive);
  EXPECT_EQ(YAxis().RangeMin, 1);
  EXPECT_EQ(YAxis().RangeMax, 10);

  // The form still works.
  TypeInto(Form->xEnd, "2");
  ClickOK();
  EXPECT_EQ(XAxis().RangeMax, 2);
}

// An edit set to raise: the conversion error reaches the application's
// error report as a message box; the axes keep what was applied before the
// error and the next OK with a good text goes through.
TEST_F(MainForm, AConversionErrorReachesTheErrorReport) {
  Form->yEnd->SetRaiseConvertError(true);
  TypeInto(Form->xEnd, "2");
  TypeInto(Form->yEnd, "1E5000");
  ClickOK();
  EXPECT_EQ(Messages, (Strings{"'1E5000' is not a valid floating point value"}));
  EXPECT_EQ(Form->yEnd->Text(), "1E5000");
  EXPECT_EQ(XAxis().RangeMax, 2);  // the x axis came first
  EXPECT_EQ(YAxis().RangeMax, 10);  // the y axis was not changed

  TypeInto(Form->yEnd, "100");
  ClickOK();
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_EQ(YAxis().RangeMax, 100);
  EXPECT_TRUE(YAxis().LogActive);
}

// Ranges far from the demonstration's: whatever the user types that the
// edit accepts, OK draws something and the program goes on.
TEST_F(MainForm, ExtremeRangesAreDrawnWithoutFault) {
  struct Case {
    const char* XStart;
    const char* XEnd;
    const char* YStart;
    const char* YEnd;
  };
  const Case cases[] = {
      {"-1E4000", "1E4000", "1E-4000", "1E4000"},
      {"0", "1E-4000", "-1E-30", "-1E30"},
      {"1E18", "1,0000000000000001E18", "5", "5"},
      {"-1", "-1", "-10", "10"},
  };
  for (const Case& c : cases) {
    TypeInto(Form->xStart, c.XStart);
    TypeInto(Form->xEnd, c.XEnd);
    TypeInto(Form->yStart, c.YStart);
    TypeInto(Form->yEnd, c.YEnd);
    ClickOK();
    EXPECT_TRUE(Messages.empty()) << c.XStart << " " << c.YStart << ": " << Messages.front();
    Messages.clear();
  }
}

}  // namespace
}  // namespace korvane
