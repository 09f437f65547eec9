/*
 * Sends Qt key events to an edit's widget and reads back its text, caret and what its hooks
 * recorded. A typed letter passes OnKeyDown, then KeyPress as a character that the hook may
 * replace or set to 0, then OnKeyUp; Change runs when the text differs. An exception from a hook
 * goes to Application->OnException if that is set, otherwise to a message box, which TMessageLog
 * records. The clipboard and OnException are shared by the whole program, so a test sets them
 * itself before relying on them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "HostWindow.h"
#include "vcl/StdCtrls.h"

namespace korvane {
namespace {

using testing::THostWindow;
using testing::TMessageLog;

// An edit whose key hook is a table: a key maps to its replacement (0
// swallows); every key the hook saw is kept.
class TMappingEdit : public TEdit {
 public:
  using TEdit::TEdit;
  std::vector<std::pair<char, char>> Map;
  std::string Seen;
  int Changes = 0;
  int Enters = 0;
  int Exits = 0;

 protected:
  // Seen takes the key before the table is applied, and the base gets the replacement. The first
  // match ends the search, so replacements do not chain: with a to b and b to c, a typed a gives
  // b.
  void KeyPress(char& Key) override {
    Seen.push_back(Key);
    for (auto [from, to] : Map) {
      if (Key == from) {
        Key = to;
        break;
      }
    }
    TEdit::KeyPress(Key);
  }
  // The counter goes up before the base call, so an exception thrown from there does not lose the
  // count.
  void Change() override {
    ++Changes;
    TEdit::Change();
  }
  void DoEnter() override {
    ++Enters;
    TEdit::DoEnter();
  }
  void DoExit() override {
    ++Exits;
    TEdit::DoExit();
  }
};

// QTest sends its events to a widget, not to a control.
QWidget* W(TControl* C) { return C->Handle(); }

TEST(EditKeys, HookReplacesAndSwallowsTypedCharacters) {
  TMappingEdit e(nullptr);
  e.Map = {{'a', 'b'}, {'x', 0}, {',', '.'}};
  QTest::keyClicks(W(&e), "axc,1");
  EXPECT_EQ(e.Text(), "bc.1");
  EXPECT_EQ(e.Seen, "axc,1");  // the hook sees what was typed
  // Five keys were typed and one was swallowed, so the caret stands after four characters.
  EXPECT_EQ(e.SelStart(), 4);
}

TEST(EditKeys, ReplacementGoesToTheCaretAndReplacesTheSelection) {
  TMappingEdit e(nullptr);
  e.Map = {{'a', 'Z'}};
  e.SetText("1234");
  // The selection starts after the 1 and is two characters long. The replacement takes its place
  // and leaves the caret behind it, at 2.
  e.SetSelStart(1);
  e.SetSelLength(2);
  EXPECT_EQ(e.SelText(), "23");
  QTest::keyClick(W(&e), 'a');
  EXPECT_EQ(e.Text(), "1Z4");
  EXPECT_EQ(e.SelStart(), 2);
}

TEST(EditKeys, OnKeyPressEventIsTheBaseHook) {
  TEdit e(nullptr);
  // A plain TEdit filters keys through the event alone, and 0 swallows here just as it does in an
  // override.
  e.OnKeyPress = [](TObject*, char& Key) {
    if (Key >= '0' && Key <= '9') Key = 0;
  };
  QTest::keyClicks(W(&e), "a1b2");
  EXPECT_EQ(e.Text(), "ab");
}

TEST(EditKeys, ControlCharactersReachTheHookAndKeepTheirEffect) {
  TMappingEdit e(nullptr);
  QTest::keyClicks(W(&e), "abc");
  // Forgets the three letters, so that only the control keys are counted.
  e.Seen.clear();
  QTest::keyClick(W(&e), Qt::Key_Return);
  QTest::keyClick(W(&e), Qt::Key_Escape);
  QTest::keyClick(W(&e), Qt::Key_Backspace);
  ASSERT_EQ(e.Seen.size(), 3u);
  EXPECT_EQ(e.Seen[0], '\r');
  EXPECT_EQ(e.Seen[1], '\x1b');
  EXPECT_EQ(e.Seen[2], '\b');
  EXPECT_EQ(e.Text(), "ab");  // Enter and Escape change nothing, Backspace deletes

  // Swallowing Backspace keeps the text; Delete and arrows never pass the hook.
  e.Map = {{'\b', 0}};
  e.Seen.clear();
  QTest::keyClick(W(&e), Qt::Key_Backspace);
  EXPECT_EQ(e.Text(), "ab");
  // Left steps back over the b and Delete removes it. Both take effect, yet Seen still holds only
  // the Backspace.
  QTest::keyClick(W(&e), Qt::Key_Left);
  QTest::keyClick(W(&e), Qt::Key_Delete);
  EXPECT_EQ(e.Text(), "a");
  EXPECT_EQ(e.Seen, "\b");
}

TEST(EditKeys, CtrlLetterIsItsControlCharacterAndPastes) {
  TMappingEdit e(nullptr);
  QApplication::clipboard()->setText("xy");
  QTest::keyClick(W(&e), Qt::Key_V, Qt::ControlModifier);
  // V is the 22nd letter, so Ctrl+V arrives as character 22, hex 16.
  EXPECT_EQ(e.Seen, std::string(1, '\x16'));
  EXPECT_EQ(e.Text(), "xy");
  // Two characters were pasted, but the paste is one change.
  EXPECT_EQ(e.Changes, 1);
  // Swallowed by the hook, the paste does not happen.
  e.Map = {{'\x16', 0}};
  QTest::keyClick(W(&e), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(e.Text(), "xy");
}

TEST(EditKeys, KeyDownAndKeyUpSeeKeyCodesAndKeyDownCanStopAKey) {
  TEdit e(nullptr);
  std::vector<std::string> log;
  // Key is passed by reference, and 0 stops it. That holds back the caret move of an arrow key,
  // but not a letter, whose character still goes through OnKeyPress.
  e.OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState Shift) {
    log.push_back("down " + std::to_string(Key) + (Shift.Contains(ssShift) ? "+shift" : ""));
    if (Key == VK_LEFT || Key == 'A') Key = 0;
  };
  e.OnKeyUp = [&](TObject*, uint16_t& Key, TShiftState) {
    log.push_back("up " + std::to_string(Key));
  };
  e.OnKeyPress = [&](TObject*, char& Key) { log.push_back(std::string("press ") + Key); };
  QTest::keyClicks(W(&e), "ab");
  QTest::keyClick(W(&e), Qt::Key_Left);  // stopped: the caret stays
  EXPECT_EQ(e.Text(), "ab");  // a stopped letter still types
  EXPECT_EQ(e.SelStart(), 2);
  QTest::keyClick(W(&e), Qt::Key_Home, Qt::ShiftModifier);
  // The caret was still at 2, so Shift+Home selects both letters. Had Left moved it, only one
  // would be selected.
  EXPECT_EQ(e.SelLength(), 2);
  // Key codes name keys, not characters, so a typed a is 65, the code of A. Left is 37, Home 36
  // and Shift 16. A stopped key still reports its release, and the Shift key reports its own press
  // and release around Home.
  EXPECT_EQ(log, (std::vector<std::string>{"down 65", "press a", "up 65", "down 66", "press b",
                                           "up 66", "down 37", "up 37", "down 16+shift",
                                           "down 36+shift", "up 36", "up 16"}));
}

TEST(EditCase, UpperCaseConvertsTypedPastedAndAssignedLetters) {
  TMappingEdit e(nullptr);
  e.SetCharCase(ecUpperCase);
  QTest::keyClicks(W(&e), "ab1e");
  EXPECT_EQ(e.Seen, "ab1e");  // the hook sees the key as typed
  EXPECT_EQ(e.Text(), "AB1E");
  // The byte e9 becomes c9, so the conversion reaches past ASCII. The hex escape ends at the y
  // because that is not a hex digit.
  e.SetText("x\xe9y");  // e with acute accent, Latin-1
  EXPECT_EQ(e.Text(), "X\xc9Y");
  QApplication::clipboard()->setText("pq");
  QTest::keyClick(W(&e), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(e.Text(), "PQX\xc9Y");  // pasted at the caret, which SetText put at the start

  // A replacement is converted too; switching to lower case converts the text.
  e.Map = {{'k', 'z'}};
  e.SetText("");
  // The hook turns k into a small z and the case is applied after it, which gives Z.
  QTest::keyClick(W(&e), 'k');
  EXPECT_EQ(e.Text(), "Z");
  e.SetCharCase(ecLowerCase);
  EXPECT_EQ(e.Text(), "z");
}

TEST(EditLimits, MaxLengthAndReadOnlyHoldForMappedKeys) {
  TMappingEdit e(nullptr);
  e.Map = {{'a', 'b'}};
  e.SetMaxLength(3);
  // The limit counts what goes into the text: 1, 2 and the replacement b fill it, and the 4 is
  // refused.
  QTest::keyClicks(W(&e), "12a4");
  EXPECT_EQ(e.Text(), "12b");
  QTest::keyClick(W(&e), 'a');
  EXPECT_EQ(e.Text(), "12b");
  // Zero means no limit, so the b and the 5 are added again.
  e.SetMaxLength(0);
  QTest::keyClicks(W(&e), "a5");
  EXPECT_EQ(e.Text(), "12bb5");

  e.SetReadOnly(true);
  e.Seen.clear();
  QTest::keyClicks(W(&e), "a9");
  EXPECT_EQ(e.Seen, "a9");  // the hook still runs
  EXPECT_EQ(e.Text(), "12bb5");
}

TEST(EditChange, ReportedOnlyWhenTheTextDiffers) {
  TEdit e(nullptr);
  std::vector<std::string> seen;
  e.OnChange = [&](TObject* Sender) { seen.push_back(static_cast<TEdit*>(Sender)->Text()); };
  QTest::keyClicks(W(&e), "12");
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "12"}));
  EXPECT_TRUE(e.Modified());
  seen.clear();
  e.SetText("12");  // the same text: no change
  EXPECT_TRUE(seen.empty());
  e.SetText("7");
  EXPECT_EQ(seen, (std::vector<std::string>{"7"}));
  // Typing marks the text as modified; assigning it clears the mark.
  EXPECT_FALSE(e.Modified());
  EXPECT_EQ(e.SelStart(), 0);  // assigned text puts the caret at the start
  // With the caret at the start Backspace would have nothing to delete, so End comes first.
  QTest::keyClick(W(&e), Qt::Key_End);
  QTest::keyClick(W(&e), Qt::Key_Backspace);
  EXPECT_EQ(seen, (std::vector<std::string>{"7", ""}));
}

TEST(EditCaret, SelStartCountsTheCharactersBeforeTheCaret) {
  TEdit e(nullptr);
  QTest::keyClicks(W(&e), "abc");
  EXPECT_EQ(e.SelStart(), 3);
  QTest::keyClick(W(&e), Qt::Key_Left);
  EXPECT_EQ(e.SelStart(), 2);
  e.SetSelStart(1);
  QTest::keyClick(W(&e), 'x');
  EXPECT_EQ(e.Text(), "axbc");
  EXPECT_EQ(e.SelStart(), 2);
  // A position past the end is held to the text length, here 4.
  e.SetSelStart(99);
  EXPECT_EQ(e.SelStart(), 4);
  EXPECT_EQ(e.SelLength(), 0);
}

TEST(EditErrors, HookExceptionIsReportedAndTheProgramGoesOn) {
  TMessageLog log;
  TEdit e(nullptr);
  e.OnKeyPress = [](TObject*, char& Key) {
    if (Key == '!') throw EConvertError("bad key");
  };
  // This throws after the b has gone in, so the text stays ab. A throwing key hook, in contrast,
  // keeps its character out.
  e.OnChange = [&](TObject*) {
    if (e.Text() == "ab") throw std::runtime_error("no ab");
  };
  QTest::keyClicks(W(&e), "a!b");
  ASSERT_EQ(log.Requests.size(), 2u);
  EXPECT_EQ(log.Requests[0].Text, "bad key");
  EXPECT_EQ(log.Requests[0].Type, mtError);
  EXPECT_EQ(log.Requests[1].Text, "no ab");
  EXPECT_EQ(e.Text(), "ab");  // the failing key was swallowed, the edit works on
  QTest::keyClick(W(&e), 'c');
  EXPECT_EQ(e.Text(), "abc");
  // The text is now abc, which neither handler objects to, so no third message follows.
  EXPECT_EQ(log.Requests.size(), 2u);
}

TEST(EditErrors, OnExceptionReplacesTheMessageBox) {
  TMessageLog log;
  std::string caught;
  Application->OnException = [&](TObject*, const std::exception& E) { caught = E.what(); };
  TEdit e(nullptr);
  e.OnChange = [](TObject*) { throw EInOutError("disk full", 28); };
  QTest::keyClick(W(&e), 'a');
  // The handler refers to the local caught while Application lives on, so it is taken off before
  // the test ends.
  Application->OnException = nullptr;
  EXPECT_EQ(caught, "disk full");
  EXPECT_TRUE(log.Requests.empty());
}

// Two edits in one host window write each focus event into a common log, so a test can check the
// order across both. An event whose sender is not the expected edit shows up as a question mark.
class EditFocus : public ::testing::Test {
 protected:
  void SetUp() override {
    // Widgets get the keyboard focus only in an active window. If this fails, the test body is not
    // run.
    ASSERT_TRUE(Host.Active);
    First = new TMappingEdit(Host.Host.get());
    First->SetParent(Host.Host.get());
    Second = new TMappingEdit(Host.Host.get());
    Second->SetParent(Host.Host.get());
    Second->SetTop(40);
    First->OnEnter = [this](TObject* S) { Log.push_back(S == First ? "enter 1" : "?"); };
    First->OnExit = [this](TObject* S) { Log.push_back(S == First ? "exit 1" : "?"); };
    Second->OnEnter = [this](TObject* S) { Log.push_back(S == Second ? "enter 2" : "?"); };
    Second->OnExit = [this](TObject* S) { Log.push_back(S == Second ? "exit 2" : "?"); };
  }
  THostWindow Host;
  TMappingEdit* First = nullptr;
  TMappingEdit* Second = nullptr;
  std::vector<std::string> Log;
};

TEST_F(EditFocus, EnterAndExitFollowTheFocus) {
  First->SetFocus();
  EXPECT_TRUE(First->Focused());
  Second->SetFocus();
  EXPECT_TRUE(Second->Focused());
  EXPECT_FALSE(First->Focused());
  // Sent to whichever widget has the focus, as a real key would be. The second edit is the last in
  // the order, so Tab wraps round to the first.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // tab order: back to the first
  EXPECT_TRUE(First->Focused());
  // The edit that loses the focus reports its exit before the other reports its entry.
  EXPECT_EQ(Log, (std::vector<std::string>{"enter 1", "exit 1", "enter 2", "exit 2", "enter 1"}));
  EXPECT_EQ(First->Enters, 2);
  EXPECT_EQ(First->Exits, 1);
}

TEST_F(EditFocus, TabOrderAndAutoSelect) {
  // Moving the second edit to place 0 pushes the first one to 1.
  Second->SetTabOrder(0);
  EXPECT_EQ(Second->TabOrder(), 0);
  EXPECT_EQ(First->TabOrder(), 1);
  First->SetText("12");
  Second->SetText("34");
  Second->SetFocus();
  EXPECT_EQ(Second->SelLength(), 2);  // entered from code: the text is selected
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(First->Focused());
  EXPECT_EQ(First->SelText(), "12");
  First->SetAutoSelect(false);
  Second->SetFocus();
  First->SetFocus();
  // With AutoSelect off, entering selects nothing, and the selection from the earlier Tab is gone
  // too.
  EXPECT_EQ(First->SelLength(), 0);
}

TEST_F(EditFocus, HookExceptionOnExitIsReportedAndFocusMovesOn) {
  TMessageLog log;
  // Takes the place of the logging handler from SetUp. The focus must reach the second edit
  // although this throws.
  First->OnExit = [](TObject*) { throw EConvertError("cannot leave"); };
  First->SetFocus();
  Second->SetFocus();
  EXPECT_TRUE(Second->Focused());
  ASSERT_EQ(log.Requests.size(), 1u);
  EXPECT_EQ(log.Requests[0].Text, "cannot leave");
}

TEST_F(EditFocus, DestroyingTheFocusedEditRunsNoHookOnIt) {
  First->SetFocus();
  // Drops the entry made by SetFocus, so that only what the deletion causes is looked at.
  Log.clear();
  delete First;
  First = nullptr;
  // Only an exit of the deleted edit is ruled out; the focus may well pass to the second one and
  // log that.
  for (const std::string& entry : Log) EXPECT_NE(entry, "exit 1");
  Second->SetFocus();
  EXPECT_TRUE(Second->Focused());
}

}  // namespace
}  // namespace korvane
