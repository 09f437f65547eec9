// Shared pieces of the widget tests: fixed separators and a top-level
// window that a test fills with a Qt layout and shows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

#include "SeparatorGuard.h"
#include "vcl/Forms.h"

namespace korvane::testing {

// "." and "," as the system separators; Window is shown by Show().
class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    Window = std::make_unique<QWidget>();
  }
  void TearDown() override { Window.reset(); }
  // Shows the window at the given size and makes it the active one.
  void Show(int W = 400, int H = 300) {
    Window->resize(W, H);
    Window->show();
    QApplication::setActiveWindow(Window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  }

  std::unique_ptr<QWidget> Window;

 private:
  TSeparatorGuard FSeparators{'.', ','};
};

}  // namespace korvane::testing
