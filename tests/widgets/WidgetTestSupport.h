// Shared pieces of the widget tests: a display-less platform, fixed
// separators, counted beeps, and a shown, active window with a layout.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <memory>

#include "rtl/Separators.h"
#include "vcl/Forms.h"

namespace korvane::testing {

inline const bool kOffscreenPlatform = [] {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return true;
}();

// "." and "," as the system separators, beeps counted; a top-level window
// that tests fill and show with Show().
class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    DecimalSeparator = '.';
    ThousandSeparator = ',';
    FSavedBeep = SetBeepHandler([this] { ++Beeps; });
    Window = std::make_unique<QWidget>();
  }
  void TearDown() override {
    Window.reset();
    SetBeepHandler(FSavedBeep);
    DecimalSeparator = FSavedDecimal;
    ThousandSeparator = FSavedThousand;
  }
  // Shows the window at the given size and makes it the active one.
  void Show(int W = 400, int H = 300) {
    Window->resize(W, H);
    Window->show();
    QApplication::setActiveWindow(Window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  }

  std::unique_ptr<QWidget> Window;
  int Beeps = 0;

 private:
  char FSavedDecimal = DecimalSeparator;
  char FSavedThousand = ThousandSeparator;
  std::function<void()> FSavedBeep;
};

}  // namespace korvane::testing
