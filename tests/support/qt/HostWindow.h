// A shown, active top-level window to hold controls that need the focus.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

namespace korvane::testing {

// A window with a panel filling it; controls go on Host. Made with Shown
// false, it waits for Show, so that controls can be put on it first.
class THostWindow {
 public:
  explicit THostWindow(int32_t Width = 400, int32_t Height = 300, bool Shown = true) {
    EnsureQtApplication();
    Window = std::make_unique<QWidget>();
    Window->resize(Width, Height);
    Host = std::make_unique<TPanel>(nullptr);
    Host->SetBounds(0, 0, Width, Height);
    Host->SetParentWidget(Window.get());
    if (Shown) Show();
  }
  ~THostWindow() {
    Host.reset();  // the controls go before the window that shows them
    Window.reset();
  }
  THostWindow(const THostWindow&) = delete;
  THostWindow& operator=(const THostWindow&) = delete;

  // Shows the window and makes it the active one; Active tells whether it
  // became so.
  void Show() {
    Window->show();
    QApplication::setActiveWindow(Window.get());
    Active = QTest::qWaitForWindowActive(Window.get());
  }

  std::unique_ptr<QWidget> Window;
  std::unique_ptr<TPanel> Host;
  bool Active = false;
};

}  // namespace korvane::testing
