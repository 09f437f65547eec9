// The program's start and end, and the main form's description.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "DemoTestSupport.h"
#include "rtl/FormDescription.h"

#include "graph/frame/ImagePrintUnit.h"
#include "graph/frame/PrintScalingUnit.h"

namespace korvane {
namespace {

using testing::DemoTest;
using testing::W;

// The start steps of the program, then the Close button.
TEST(DemoProgram, RunsUntilTheCloseButtonClosesTheMainForm) {
  EnsureQtApplication();
  Application->Initialize();
  const int before = Application->ComponentCount();
  Application->CreateForm(Form1);
  ASSERT_NE(Form1, nullptr);
  EXPECT_EQ(Application->MainForm(), Form1);
  EXPECT_EQ(Form1->Owner(), Application.operator TApplication*());
  EXPECT_EQ(Form1->ImageFrame->Axes.size(), 2u);  // the create handler ran
  EXPECT_TRUE(Form1->ImageFrame->Axes[1]->LogActive);
  Application->CreateForm(PrintScalingDialog);
  Application->CreateForm(ImagePrintForm);
  ASSERT_NE(PrintScalingDialog, nullptr);
  ASSERT_NE(ImagePrintForm, nullptr);
  EXPECT_EQ(Application->MainForm(), Form1);

  // Once the program runs: the main form is on the screen, the print forms
  // are not; then the person clicks Close.
  bool shown = false;
  bool closedByButton = false;
  QTimer user;
  user.setSingleShot(true);
  QObject::connect(&user, &QTimer::timeout, [&] {
    shown = Form1->Showing() && !PrintScalingDialog->Visible() && !ImagePrintForm->Visible();
    closedByButton = true;
    QTest::mouseClick(W(Form1->BitBtn1), Qt::LeftButton);
  });
  user.start(0);
  // A program that did not end would hang the tests.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    closedByButton = false;
    Application->Terminate();
  });
  guard.start(10000);
  Application->Run();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(closedByButton);
  // Run destroyed the forms.
  EXPECT_EQ(Application->ComponentCount(), before);
  Form1 = nullptr;
  PrintScalingDialog = nullptr;
  ImagePrintForm = nullptr;
}

// The program asked for a picture of its main form: it shows the form,
// writes the picture of the client area and ends by itself.
TEST(DemoProgram, ScreenshotWritesTheMainFormsPictureAndEnds) {
  const std::string file = ::testing::TempDir() + "korvane-demo-screenshot.png";
  std::remove(file.c_str());
  const std::string command = std::string("QT_QPA_PLATFORM=offscreen timeout 60 '") +
                              KORVANE_TEST_PROGRAM + "' --screenshot '" + file + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const QImage shot(QString::fromStdString(file));
  ASSERT_FALSE(shot.isNull());
  // The client area of the 763 x 563 sizeable form, with the plot's axes
  // where the form's create handler put them: the x axis along row 310 of
  // the picture, which stands at (2, 36) in the frame at (136, 8).
  EXPECT_EQ(shot.size(), QSize(755, 536));
  EXPECT_EQ(shot.pixel(136 + 2 + 80, 8 + 36 + 310), qRgb(0, 0, 0));
  EXPECT_EQ(shot.pixel(136 + 2 + 300, 8 + 36 + 309), qRgb(255, 255, 255));
  EXPECT_NE(
      std::system((std::string("'") + KORVANE_TEST_PROGRAM + "' --bogus 2>/dev/null").c_str()), 0);
  std::remove(file.c_str());
}

using Description = DemoTest;

TEST_F(Description, ReadWrittenBackAndReadAgainGivesTheSameText) {
  const std::string written = WriteDescription(*Form);
  // What the form was read from stands in what it writes.
  for (const char* line : {
           "TForm1 Form1 {\n  Left = 192\n  Top = 127\n  Width = 763\n  Height = 563\n",
           "  Caption = \"Form1\"\n  Color = clBtnFace\n",
           "    Height = -11\n    Name = \"MS Sans Serif\"\n",
           "  OnCreate = FormCreate\n  TImageFrame ImageFrame {\n",
           "      Height = -13\n      Name = \"Times New Roman\"\n",
           "    TPanel SpeedBar {\n      Left = 0\n      Top = 0\n      Width = 609\n",
           "    TImage Image {\n      Left = 2\n      Top = 36\n      Width = 600\n"
           "      Height = 400\n",
           "  TRealEdit yEnd {\n    Left = 8\n    Top = 40\n    Width = 121\n    Height = 21\n"
           "    Value = 10\n    StringFormat = {\n      DecSeparator = ','\n"
           "      DefaultDec = true\n    }\n    CharCase = ecUpperCase\n    TabOrder = 1\n"
           "    Text = \"10\"\n  }\n",
           "  TSpinEdit xDiv {\n    Left = 376\n    Top = 456\n    Width = 121\n"
           "    Height = 22\n    MaxValue = 0\n    MinValue = 0\n    TabOrder = 6\n"
           "    Value = 5\n  }\n",
           "    TabOrder = 7\n    Kind = bkClose\n",
           "    TabOrder = 8\n    OnClick = BitBtn2Click\n    Kind = bkOK\n",
       }) {
    EXPECT_NE(written.find(line), std::string::npos) << line << "\nnot in\n" << written;
  }

  std::unique_ptr<TComponent> again(CreateFromDescription(written, nullptr));
  auto* form = dynamic_cast<TForm1*>(again.get());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(WriteDescription(*form), written);
  // The events are the new form's own.
  EXPECT_EQ(form->yEnd->Owner(), form);
  form->yEnd->SetValue(100);
  form->BitBtn2->Click();
  EXPECT_EQ(form->ImageFrame->Axes[1]->RangeMax, 100);
  EXPECT_EQ(YAxis().RangeMax, 10);
}

}  // namespace
}  // namespace korvane
