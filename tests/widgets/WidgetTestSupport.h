// Shared pieces of the widget tests: fixed separators, a top-level window
// that a test fills with a Qt layout and shows, and the component inside a
// widget.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

#include "SeparatorGuard.h"
#include "vcl/Forms.h"
#include "vcl/WidgetHandle.h"

namespace korvane::testing {

// The component of class C that a widget holds (the control whose handle
// lies within W), for looking behind the widget; nullptr when there is none.
template <class C>
C* ComponentOf(const QWidget& W) {
  for (QWidget* child : W.findChildren<QWidget*>()) {
    if (auto* link = dynamic_cast<THandleLink*>(child)) {
      if (auto* c = dynamic_cast<C*>(link->LinkedControl())) return c;
    }
  }
  return nullptr;
}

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
