// Shared pieces of the number edit tests: fixed separators, counted beeps,
// and a shown, active window holding two edits.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "HostWindow.h"
#include "SeparatorGuard.h"
#include "realedit/RealEdit.h"
#include "rtl/Separators.h"
#include "vcl/Forms.h"

namespace korvane::testing {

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
  void TearDown() override { SetBeepHandler(FSavedBeep); }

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
  TSeparatorGuard FSeparators;
  std::function<void()> FSavedBeep;
};

// A visible, active top-level window with a panel filling it and two edits
// on the panel, A above B; B has the focus.
class RealEditFocusTest : public RealEditTest {
 protected:
  void SetUp() override {
    RealEditTest::SetUp();
    Window.emplace(300, 200, false);
    A = new TRealEdit(Window->Host.get());
    A->SetParent(Window->Host.get());
    B = new TRealEdit(Window->Host.get());
    B->SetParent(Window->Host.get());
    B->SetTop(40);
    Window->Show();
    ASSERT_TRUE(Window->Active);
    // The window gave its first edit the focus; tests start from B, so that
    // focusing A enters it (and selects its text) as a user would.
    B->SetFocus();
    ASSERT_TRUE(B->Focused());
  }
  void TearDown() override {
    Window.reset();
    RealEditTest::TearDown();
  }

  std::optional<THostWindow> Window;
  TRealEdit* A = nullptr;
  TRealEdit* B = nullptr;
};

}  // namespace korvane::testing
