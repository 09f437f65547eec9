// Shared pieces of the controls tests: a display-less platform when the
// program is started by hand, a recorder for message boxes, and a shown,
// active top-level window to hold controls that need the focus.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <vector>

#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

namespace korvane::testing {

inline const bool kOffscreenPlatform = [] {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return true;
}();

// Answers every message box with OK and keeps what it was asked.
class TMessageLog {
 public:
  TMessageLog() {
    FPrevious = SetMessageBoxHandler([this](const TMessageBoxRequest& R) {
      Requests.push_back(R);
      return mrOk;
    });
  }
  ~TMessageLog() { SetMessageBoxHandler(FPrevious); }
  std::vector<TMessageBoxRequest> Requests;

 private:
  TMessageBoxHandler FPrevious;
};

// A visible, active window with a panel filling it; controls go on Host.
class THostWindow {
 public:
  THostWindow() {
    EnsureQtApplication();
    Window = std::make_unique<QWidget>();
    Window->resize(400, 300);
    Host = std::make_unique<TPanel>(nullptr);
    Host->SetBounds(0, 0, 400, 300);
    Host->SetParentWidget(Window.get());
    Window->show();
    QApplication::setActiveWindow(Window.get());
    Active = QTest::qWaitForWindowActive(Window.get());
  }
  ~THostWindow() {
    Host.reset();  // the controls go before the window that shows them
    Window.reset();
  }
  std::unique_ptr<QWidget> Window;
  std::unique_ptr<TPanel> Host;
  bool Active = false;
};

}  // namespace korvane::testing
