// Shared pieces of the demonstration program's tests: "," as the system
// decimal separator, message boxes and beeps recorded, and the main form
// shown and active, driven through its widgets.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SeparatorGuard.h"
#include "demo/TestUnit.h"
#include "rtl/Separators.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace korvane::testing {

inline QWidget* W(const TControl* C) { return C->Handle(); }

// The texts one drawing of the graph wrote, split by axis: the x axis
// labels stand below row 310 (the axis row), the y axis labels left of
// column 80 and above that row.
struct TDrawnLabels {
  std::vector<std::string> X;
  std::vector<std::string> Y;
};

class DemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    DecimalSeparator = ',';
    ThousandSeparator = '.';
    FSavedBeep = SetBeepHandler([this] { ++Beeps; });
    FSavedBox = SetMessageBoxHandler([this](const TMessageBoxRequest& R) {
      Messages.push_back(R.Text);
      return mrOk;
    });
    Form = std::make_unique<TForm1>(nullptr);
    Form->Show();
    QApplication::setActiveWindow(W(Form.get()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(W(Form.get())));
  }
  void TearDown() override {
    Form.reset();
    SetMessageBoxHandler(FSavedBox);
    SetBeepHandler(FSavedBeep);
  }

  TImageFrame& Frame() const { return *Form->ImageFrame; }
  TGraphAxis& XAxis() const { return *Form->ImageFrame->Axes.at(0); }
  TGraphAxis& YAxis() const { return *Form->ImageFrame->Axes.at(1); }
  TCanvas& Canvas() const { return *Form->ImageFrame->Image->Canvas(); }

  // Replaces the text of Edit by typing Keys, as a user who enters the edit
  // and types over its selected text.
  void TypeInto(TCustomEdit* Edit, const char* Keys) {
    Edit->SetFocus();
    Edit->SelectAll();
    QTest::keyClicks(W(Edit), Keys);
  }
  void TypeInto(TSpinEdit* Edit, const char* Keys) {
    Edit->SetFocus();
    QTest::keyClick(W(Edit), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(W(Edit), Keys);
  }
  void ClickOK() { QTest::mouseClick(W(Form->BitBtn2), Qt::LeftButton); }

  // The labels that Action drew on the picture.
  TDrawnLabels LabelsDrawnBy(const std::function<void()>& Action) {
    Canvas().ClearRecording();
    Canvas().SetRecording(true);
    Action();
    Canvas().SetRecording(false);
    TDrawnLabels labels;
    for (const TCanvasOp& op : Canvas().Recorded()) {
      if (op.Kind != TCanvasOp::okText) continue;
      (op.From.Y > 310 ? labels.X : labels.Y).push_back(op.Text);
    }
    Canvas().ClearRecording();
    return labels;
  }

  // Whether every pixel of the picture inside the plot, right of the y axis
  // and above the x axis, is white: nothing but the axes was drawn.
  bool PlotAreaIsBlank() const {
    const QImage& picture = Form->ImageFrame->Image->Picture();
    for (int y = 0; y < 310; ++y) {
      for (int x = 81; x < picture.width(); ++x) {
        if ((picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
      }
    }
    return true;
  }

  std::unique_ptr<TForm1> Form;
  std::vector<std::string> Messages;
  int Beeps = 0;

 private:
  TSeparatorGuard FSeparators;
  std::function<void()> FSavedBeep;
  TMessageBoxHandler FSavedBox;
};

}  // namespace korvane::testing
