// Shared pieces of the number edit tests: a display-less platform, fixed
// separators, counted beeps, and a shown, active window holding two edits.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "realedit/RealEdit.h"
#include "rtl/Separators.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

namespace korvane::testing {

inline const bool kOffscreenPlatform = [] {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return true;
}();

// "." and "," as the system separators for the test, beeps counted instead
// of sounded; everything is put back afterwards.
class RealEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    DecimalSeparator = '.';
    ThousandSeparator = ',';
    FSavedBeep = SetBeepHandler([this] { ++Beeps; });
  }
  void TearDown() override {
    SetBeepHandler(FSavedBeep);
    DecimalSeparator = FSavedDecimal;
    ThousandSeparator = FSavedThousand;
  }

  static QWidget* W(TControl* C) { return C->Handle(); }
  static void Type(TControl* C, const char* Keys) { QTest::keyClicks(W(C), Keys); }
  // A typed character without a key of its own (code 127 and the like).
  static void TypeCode(TControl* C, char Code) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                    QString(QChar(static_cast<char16_t>(static_cast<unsigned char>(Code)))));
    QApplication::sendEvent(W(C), &press);
  }

  int Beeps = 0;

 private:
  char FSavedDecimal = DecimalSeparator;
  char FSavedThousand = ThousandSeparator;
  std::function<void()> FSavedBeep;
};

// A visible, active top-level window with a panel filling it and two edits
// on the panel, A above B; B has the focus.
class RealEditFocusTest : public RealEditTest {
 protected:
  void SetUp() override {
    RealEditTest::SetUp();
    Window = std::make_unique<QWidget>();
    Window->resize(300, 200);
    Host = std::make_unique<TPanel>(nullptr);
    Host->SetBounds(0, 0, 300, 200);
    Host->SetParentWidget(Window.get());
    A = new TRealEdit(Host.get());
    A->SetParent(Host.get());
    B = new TRealEdit(Host.get());
    B->SetParent(Host.get());
    B->SetTop(40);
    Window->show();
    QApplication::setActiveWindow(Window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    // The window gave its first edit the focus; tests start from B, so that
    // focusing A enters it (and selects its text) as a user would.
    B->SetFocus();
    ASSERT_TRUE(B->Focused());
  }
  void TearDown() override {
    Host.reset();  // the controls go before the window that shows them
    Window.reset();
    RealEditTest::TearDown();
  }

  std::unique_ptr<QWidget> Window;
  std::unique_ptr<TPanel> Host;
  TRealEdit* A = nullptr;
  TRealEdit* B = nullptr;
};

}  // namespace korvane::testing
