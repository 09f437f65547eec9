// Typing into a number edit: the key filter, Enter, Escape, and the keys
// that go on to the edit control's own handling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <string>
#include <vector>

#include "RealEditTestSupport.h"

namespace korvane {
namespace {

using testing::RealEditFocusTest;
using testing::RealEditTest;

using RealEditKeys = RealEditTest;

TEST_F(RealEditKeys, SeparatorsAndExponentLettersAreReplaced) {
  TRealEdit e(nullptr);
  Type(&e, "1,5");
  EXPECT_EQ(e.Text(), "1.5");
  Type(&e, "e");
  EXPECT_EQ(e.Text(), "1.5E");
  Type(&e, "-3");
  EXPECT_EQ(e.Text(), "1.5E-3");
  EXPECT_EQ(Beeps, 0);
  EXPECT_EQ(e.Value(), 1.5e-3L);

  // "_" typed after a digit is the separator in force too.
  TRealEdit f(nullptr);
  Type(&f, "2_5");
  EXPECT_EQ(f.Text(), "2.5");

  // With "," as the system separator both are typed as ",".
  DecimalSeparator = ',';
  ThousandSeparator = '.';
  TRealEdit g(nullptr);
  Type(&g, "3.25");
  EXPECT_EQ(g.Text(), "3,25");
  EXPECT_EQ(g.Value(), 3.25L);
}

TEST_F(RealEditKeys, RejectedCharactersBeepAndInsertNothing) {
  TRealEdit e(nullptr);
  Type(&e, "12");
  for (const char* keys : {"x", "*", "^", "a", "1"}) {
    const int before = Beeps;
    Type(&e, keys);
    if (std::string(keys) == "1") {
      EXPECT_EQ(Beeps, before) << keys;
    } else {
      EXPECT_EQ(Beeps, before + 1) << keys;
    }
  }
  const int before = Beeps;
  TypeCode(&e, '\x7f');
  EXPECT_EQ(Beeps, before + 1);
  EXPECT_EQ(e.Text(), "121");
}

TEST_F(RealEditKeys, MinusOnlyAtTheStartOrAfterAnExponentLetter) {
  struct Case {
    const char* Before;
    int Caret;  // -1: at the end
    const char* Expected;
    bool Beeps;
  };
  const Case cases[] = {
      // clang-format off
      {"", -1, "-", false},        {"15", 0, "-15", false},   {"15", -1, "15", true},
      {"1E", -1, "1E-", false},    {"1E5", 1, "1E5", true},   {"1E5", 2, "1E-5", false},
      // clang-format on
      {"-", -1, "-", true},
  };
  for (const Case& c : cases) {
    TRealEdit e(nullptr);
    e.SetText(c.Before);
    e.SetSelStart(c.Caret < 0 ? static_cast<int32_t>(e.Text().size()) : c.Caret);
    const int before = Beeps;
    Type(&e, "-");
    EXPECT_EQ(e.Text(), c.Expected) << c.Before << " at " << c.Caret;
    EXPECT_EQ(Beeps - before, c.Beeps ? 1 : 0) << c.Before << " at " << c.Caret;
  }
}

TEST_F(RealEditKeys, OnKeyPressSeesTheKeysTheEditDidNotSwallow) {
  TRealEdit e(nullptr);
  std::string seen;
  e.OnKeyPress = [&](TObject* Sender, char& Key) {
    EXPECT_EQ(Sender, &e);
    seen.push_back(Key);
    if (Key == '9') Key = 0;  // the handler may still swallow a key
  };
  Type(&e, "1x,95e");
  EXPECT_EQ(seen, "1.95E");  // replaced characters as inserted; the rejected 'x' not
  EXPECT_EQ(e.Text(), "1.5E");
  QTest::keyClick(W(&e), Qt::Key_Backspace);  // control characters go on as well
  EXPECT_EQ(seen, "1.95E\b");
  EXPECT_EQ(e.Text(), "1.5");
}

using RealEditEnter = RealEditFocusTest;

TEST_F(RealEditEnter, BadTextRevertsWithoutOnEnterPressOrFocusMove) {
  A->SetValue(2);
  A->SetNextOnEnter(B);
  int presses = 0;
  A->SetOnEnterPress([&](TObject*) { ++presses; });
  std::string seen;
  A->OnKeyPress = [&](TObject*, char& Key) { seen.push_back(Key); };
  A->SetFocus();
  ASSERT_TRUE(A->Focused());

  // Pasting passes no key filter.
  QApplication::clipboard()->setText("abc");
  A->SelectAll();
  QTest::keyClick(W(A), Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(A->Text(), "ABC");

  QTest::keyClick(W(A), Qt::Key_Return);
  EXPECT_EQ(A->Text(), "2");
  EXPECT_EQ(presses, 0);
  EXPECT_TRUE(A->Focused());
  EXPECT_EQ(seen, "\x16\r");  // Enter went on to the edit control
  EXPECT_EQ(A->Value(), 2);
}

TEST_F(RealEditEnter, StoresThenReportsThenMovesTheFocus) {
  std::vector<std::string> log;
  std::string seen;
  A->SetNextOnEnter(B);
  A->SetOnEnterPress([&](TObject* Sender) {
    EXPECT_EQ(Sender, A);
    log.push_back("press " + A->Text() + (A->Focused() ? " in A" : " elsewhere"));
  });
  B->OnEnter = [&](TObject*) { log.push_back("B entered"); };
  A->OnKeyPress = [&](TObject*, char& Key) { seen.push_back(Key); };
  for (bool valueFormat : {false, true}) {
    SCOPED_TRACE(valueFormat ? "ValueFormat on" : "ValueFormat off");
    A->SetValue(0);
    A->SetValueFormat(valueFormat);
    log.clear();
    seen.clear();
    A->SetFocus();
    ASSERT_TRUE(A->Focused());
    Type(A, "1,50");
    QTest::keyClick(W(A), Qt::Key_Return);

    const std::string shown = valueFormat ? "1.5" : "1.50";
    EXPECT_EQ(log, (std::vector<std::string>{"press " + shown + " in A", "B entered"}));
    EXPECT_TRUE(B->Focused());
    EXPECT_EQ(A->Text(), shown);
    EXPECT_EQ(A->Value(), 1.5L);
    EXPECT_EQ(seen, "1.50");  // the confirming Enter was swallowed

    // The confirmed value is what Escape returns to.
    A->SetFocus();
    Type(A, "7");
    QTest::keyClick(W(A), Qt::Key_Escape);
    EXPECT_EQ(A->Text(), "1.5");
    B->SetFocus();
  }
}

TEST_F(RealEditEnter, EnterWithoutHandlersKeepsTheKeyAndTheFocus) {
  std::string seen;
  A->OnKeyPress = [&](TObject*, char& Key) { seen.push_back(Key); };
  A->SetFocus();
  Type(A, "4");
  QTest::keyClick(W(A), Qt::Key_Return);
  EXPECT_TRUE(A->Focused());
  EXPECT_EQ(seen, "4\r");
  Type(A, "2");
  QTest::keyClick(W(A), Qt::Key_Escape);
  EXPECT_EQ(A->Text(), "4");
}

TEST_F(RealEditEnter, EscapeReturnsToTheLastConfirmedValue) {
  A->SetValue(5);
  A->SetFocus();  // entering selects the text
  Type(A, "7");
  ASSERT_EQ(A->Text(), "7");
  EXPECT_EQ(A->Value(), 7);  // reading takes the text over, but confirms nothing
  QTest::keyClick(W(A), Qt::Key_Escape);
  EXPECT_EQ(A->Text(), "0");
  EXPECT_EQ(A->Value(), 0);

  A->SelectAll();  // writing the text put the caret at the start
  Type(A, "3");
  QTest::keyClick(W(A), Qt::Key_Return);
  Type(A, "9");
  ASSERT_EQ(A->Text(), "39");
  QTest::keyClick(W(A), Qt::Key_Escape);
  EXPECT_EQ(A->Text(), "3");

  // A good text set while the edit had no focus is taken over on entering.
  B->SetFocus();
  A->SetText("8");
  A->SetFocus();
  Type(A, "1");
  QTest::keyClick(W(A), Qt::Key_Escape);
  EXPECT_EQ(A->Text(), "8");
  // A bad one is left as it is and moves nothing.
  B->SetFocus();
  A->SetText("8-");
  A->SetFocus();
  EXPECT_EQ(A->Text(), "8-");
  QTest::keyClick(W(A), Qt::Key_Escape);
  EXPECT_EQ(A->Text(), "8");
}

TEST_F(RealEditEnter, NextOnEnterGoingAwayIsForgotten) {
  auto other = std::make_unique<TRealEdit>(nullptr);  // not owned by the panel
  other->SetParent(Window->Host.get());
  A->SetNextOnEnter(other.get());
  ASSERT_EQ(A->NextOnEnter(), other.get());
  other.reset();
  EXPECT_EQ(A->NextOnEnter(), nullptr);
  A->SetFocus();
  Type(A, "6");
  QTest::keyClick(W(A), Qt::Key_Return);
  EXPECT_TRUE(A->Focused());
  EXPECT_EQ(A->Value(), 6);
}

}  // namespace
}  // namespace korvane
