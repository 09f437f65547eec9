/*
 * Checks forms, buttons and spin edits against the Qt widgets behind them. The dialog cases build
 * a TDialogForm from kDialogText, whose published handlers count clicks and closes in fields that
 * the cases read afterwards. Modal cases put a TModalAnswer in place first, so that ShowModal
 * calls a lambda that acts as the person would; one case leaves it out and runs the real event
 * loop. Keys and focus work only in an active window, so a case that sends keys calls Activate
 * first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "rtl/ClassRegistry.h"
#include "rtl/FormDescription.h"
#include "rtl/RunOnce.h"
#include "vcl/Buttons.h"
#include "vcl/ControlProperties.h"
#include "vcl/Forms.h"
#include "vcl/Spin.h"
#include "vcl/StdCtrls.h"

namespace korvane {
namespace {

using testing::TMessageLog;

QWidget* W(const TControl* C) { return C->Handle(); }

// Answers modal forms for the duration of a test.
class TModalAnswer {
 public:
  // SetModalHandler hands back the handler it replaces. Keeping that one lets the destructor put
  // it back, so the answer holds exactly as long as this object is in scope and must be in place
  // before ShowModal is called.
  explicit TModalAnswer(TModalHandler Handler) { FPrevious = SetModalHandler(std::move(Handler)); }
  ~TModalAnswer() { SetModalHandler(std::move(FPrevious)); }

 private:
  TModalHandler FPrevious;
};

// Makes the form's window the active one, so that keys and focus work.
void Activate(TCustomForm& Form) {
  QApplication::setActiveWindow(W(&Form));
  // A failed ASSERT returns from this helper only; the calling case goes on with the failure
  // recorded.
  ASSERT_TRUE(QTest::qWaitForWindowActive(W(&Form)));
}

// A dialog read from its description, as the program's forms are.
const char* const kDialogText = R"(korvane form 1
TDialogForm DialogForm {
  Left = 100
  Top = 50
  Hint = "Choose|Choose a name and a number"
  ActiveControl = Count
  AutoScroll = false
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = "Name && number"
  ClientHeight = 120
  ClientWidth = 300
  Color = clBtnFace
  Font = {
    Color = clWindowText
    Height = -11
    Name = "MS Sans Serif"
    Style = []
  }
  FormStyle = fsStayOnTop
  Position = poOwnerFormCenter
  PrintScale = poNone
  OnClose = FormClose
  OnCreate = FormCreate
  TButton OkButton {
    Left = 136
    Top = 88
    Width = 75
    Height = 25
    Caption = "&OK"
    Default = true
    ModalResult = 1
    TabOrder = 2
    OnClick = OkClick
  }
  TBitBtn CancelButton {
    Left = 216
    Top = 88
    Width = 75
    Height = 25
    Caption = "&Cancel"
    TabOrder = 3
    Kind = bkCancel
  }
  TSpinEdit Count {
    Left = 8
    Top = 40
    Width = 121
    Height = 22
    MaxValue = 0
    MinValue = 0
    TabOrder = 1
    Value = 5
  }
  TEdit NameEdit {
    Left = 8
    Top = 8
    Width = 121
    Height = 21
    Font = {
      Color = clNavy
      Height = -13
      Name = "Times New Roman"
      Style = [fsBold]
    }
    ParentFont = false
    TabOrder = 0
    Text = "abc"
  }
}
)";

// The dialog under test. Its handlers only record what happened, apart from FormClose, which can
// refuse to close.
class TDialogForm : public TForm {
  KORVANE_CLASS(TDialogForm)
 public:
  explicit TDialogForm(TComponent* AOwner) : TForm(AOwner) {
    // Must come before the description is read, since that text names OkClick, FormCreate and
    // FormClose and they are looked up among the published methods.
    Register();
    // Runs in the constructor's body, when the initialisers of the fields below are done. The
    // pointers that Loaded stores are therefore not set back to null.
    InitFromDescription(kDialogText);
  }

  static void Register() {
    // Each constructor comes through here, and one case calls it directly, so the registration is
    // guarded to happen a single time.
    RunOnce([] {
      Published<TDialogForm, TForm>()
          .Method("OkClick", &TDialogForm::OkClick)
          .Method("FormCreate", &TDialogForm::FormCreate)
          .Method("FormClose", &TDialogForm::FormClose);
      // Lets CreateFromDescription make the form from the class name in the text alone.
      RegisterClass<TDialogForm>();
    });
  }

  void OkClick(TObject* Sender) {
    ++Clicks;
    ClickSender = Sender;
    // Kept at the moment of the click, because only this shows whether the button had already
    // given the form its result when OnClick ran.
    ResultAtClick = ModalResult();
  }
  // Loaded fills both pointers, so this is true only if it ran before OnCreate.
  void FormCreate(TObject*) { CreateSawComponents = Ok != nullptr && Count != nullptr; }
  void FormClose(TObject*, TCloseAction& Action) {
    // Counts attempts, refused ones included: with KeepOpen = 1 a dialog that closes at the second
    // try ends with Closes = 2.
    ++Closes;
    if (KeepOpen > 0) {
      --KeepOpen;
      Action = caNone;
    }
  }

  TButton* Ok = nullptr;
  TBitBtn* Cancel = nullptr;
  TSpinEdit* Count = nullptr;
  TEdit* NameEdit = nullptr;
  int Clicks = 0;
  int Closes = 0;
  // How many closes are still to be refused; FormClose counts it down to 0 and from then on leaves
  // Action as it came.
  int KeepOpen = 0;
  TObject* ClickSender = nullptr;
  TModalResult ResultAtClick = mrNone;
  bool CreateSawComponents = false;

 protected:
  // Finds the controls by the names they have in kDialogText, so a control renamed there has to be
  // renamed here too.
  void Loaded() override {
    TForm::Loaded();
    Ok = As<TButton>(FindComponent("OkButton"));
    Cancel = As<TBitBtn>(FindComponent("CancelButton"));
    Count = As<TSpinEdit>(FindComponent("Count"));
    NameEdit = As<TEdit>(FindComponent("NameEdit"));
  }
};

// Follows one form through the whole round: text to controls, controls to Qt widgets, a click, and
// back to text.
TEST(ControlDescription, ReadsControlsAndWritesTheSameText) {
  TDialogForm f(nullptr);
  ASSERT_NE(f.Ok, nullptr);
  ASSERT_NE(f.Cancel, nullptr);
  ASSERT_NE(f.Count, nullptr);
  ASSERT_NE(f.NameEdit, nullptr);
  EXPECT_TRUE(f.CreateSawComponents);  // OnCreate runs after the components are there
  EXPECT_EQ(f.Name(), "DialogForm");
  EXPECT_FALSE(f.Visible());

  // The form: client size given, outer size from the dialog border.
  EXPECT_EQ(f.Caption(), "Name && number");
  EXPECT_EQ(W(&f)->windowTitle().toStdString(), "Name && number");
  EXPECT_EQ(f.BorderStyle(), bsDialog);
  EXPECT_TRUE(f.BorderIcons().Empty());
  EXPECT_EQ(f.ClientWidth(), 300);
  EXPECT_EQ(f.ClientHeight(), 120);
  // The border adds 6 to the width and 25 to the height: 300 + 6 = 306 and 120 + 25 = 145. The Qt
  // widget below has the client size alone.
  EXPECT_EQ(f.Width(), 306);
  EXPECT_EQ(f.Height(), 145);
  EXPECT_EQ(W(&f)->size(), QSize(300, 120));
  EXPECT_EQ(f.Left(), 100);
  EXPECT_EQ(f.PrintScale(), poNone);
  EXPECT_TRUE(W(&f)->windowFlags() & Qt::WindowStaysOnTopHint);
  // Follows from the empty BorderIcons in the description.
  EXPECT_FALSE(W(&f)->windowFlags() & Qt::WindowCloseButtonHint);

  // Every control stands on the form, where the description put it.
  for (TControl* c : std::initializer_list<TControl*>{f.Ok, f.Cancel, f.Count, f.NameEdit}) {
    EXPECT_EQ(c->Parent(), &f) << c->Name();
    EXPECT_EQ(W(c)->parentWidget(), W(&f)) << c->Name();
  }
  // Rect takes the right and bottom edges, 136 + 75 = 211 and 88 + 25 = 113, while QRect in the
  // next check takes width and height.
  EXPECT_EQ(f.Ok->BoundsRect(), Rect(136, 88, 211, 113));
  EXPECT_EQ(W(f.Ok)->geometry(), QRect(136, 88, 75, 25));
  EXPECT_EQ(f.Ok->Caption(), "&OK");
  EXPECT_EQ(static_cast<QPushButton*>(W(f.Ok))->text().toStdString(), "&OK");
  EXPECT_TRUE(f.Ok->Default());
  EXPECT_EQ(f.Ok->ModalResult(), mrOk);
  // A caption read before the kind stays; the kind gives the rest.
  EXPECT_EQ(f.Cancel->Caption(), "&Cancel");
  EXPECT_TRUE(f.Cancel->Cancel());
  EXPECT_EQ(f.Cancel->ModalResult(), mrCancel);
  EXPECT_EQ(f.Count->Value(), 5);
  EXPECT_EQ(f.NameEdit->Text(), "abc");

  // Fonts: the form's own, taken by the controls that follow their parent;
  // the edit has its own (a negative height is the character height).
  EXPECT_EQ(f.Ok->Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(f.Ok->Font()->Height(), -11);
  EXPECT_TRUE(f.Ok->ParentFont());
  EXPECT_FALSE(f.NameEdit->ParentFont());
  EXPECT_EQ(f.NameEdit->Font()->Height(), -13);
  EXPECT_EQ(f.NameEdit->Font()->Color(), clNavy);
  EXPECT_EQ(W(f.NameEdit)->font().pixelSize(), 13);
  EXPECT_TRUE(W(f.NameEdit)->font().bold());

  // The tab order as read, whatever the order of the blocks.
  EXPECT_EQ(f.NameEdit->TabOrder(), 0);
  EXPECT_EQ(f.Count->TabOrder(), 1);
  EXPECT_EQ(f.Ok->TabOrder(), 2);
  EXPECT_EQ(f.Cancel->TabOrder(), 3);

  // The click handler is the form's method, bound by name.
  f.Ok->Click();
  EXPECT_EQ(f.Clicks, 1);
  EXPECT_EQ(f.ClickSender, f.Ok);
  EXPECT_EQ(f.ResultAtClick, mrOk);  // the button gave its result first

  // Written back: the same text; read again into a new form: the same again.
  const std::string written = WriteDescription(f);
  // The comparison is exact, so kDialogText has to keep the writer's order and layout. A property
  // that reads well but that the writer puts elsewhere or leaves out fails here.
  EXPECT_EQ(written, kDialogText);
  // Made without an owner, so the unique_ptr is what deletes it.
  std::unique_ptr<TComponent> again(CreateFromDescription(written, nullptr));
  ASSERT_NE(dynamic_cast<TDialogForm*>(again.get()), nullptr);
  EXPECT_EQ(WriteDescription(*again), written);
}

TEST(ControlDescription, TabOrderSetsTheFocusChain) {
  TDialogForm f(nullptr);
  f.Show();
  Activate(f);
  EXPECT_EQ(f.ActiveControl(), f.Count);  // as the description says
  EXPECT_TRUE(f.Count->Focused());
  f.NameEdit->SetFocus();
  ASSERT_EQ(f.ActiveControl(), f.NameEdit);
  // Starts from NameEdit, which is first in the order, and goes once round: positions 1, 2 and 3,
  // then back to 0.
  for (TWinControl* next :
       std::initializer_list<TWinControl*>{f.Count, f.Ok, f.Cancel, f.NameEdit}) {
    // The focus moves with every step, so the key goes to whichever widget holds it now.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f.ActiveControl(), next) << next->Name();
  }
  // Moving a control in the tab order moves it in the chain.
  f.Cancel->SetTabOrder(1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(f.ActiveControl(), f.Cancel);
}

TEST(ControlDescription, ErrorsNameTheLineAndLeaveNothingBehind) {
  // No TDialogForm has been constructed in this case, so the class has to be registered by hand
  // before the text can name it.
  TDialogForm::Register();
  std::string text = kDialogText;
  // 15 is the length of the text being replaced. The bad value stands in the second button, so the
  // form and its first button have been read by the time the error comes.
  text.replace(text.find("Kind = bkCancel"), 15, "Kind = bkSmile");
  TForm owner(nullptr);
  EXPECT_THROW(CreateFromDescription(text, &owner), EReadError);
  // The half-read form was meant for this owner and must not stay among its components.
  EXPECT_EQ(owner.ComponentCount(), 0);
}

// --- modal forms --------------------------------------------------------

TEST(ModalForm, EndsWithTheResultOfWhatThePersonDid) {
  // Stands for the whole case; the check at the end shows that no way of ending the dialog brought
  // up a message.
  TMessageLog log;
  // Act runs inside ShowModal, Result is what ShowModal must then return, and Clicks is how often
  // OkClick must have run.
  struct TCase {
    const char* What;
    std::function<void(TDialogForm&)> Act;
    TModalResult Result;
    int Clicks;
  };
  // Only the rows that go through the OK button expect a click. The last row sets no result at
  // all, and the form still ends, with mrCancel.
  const TCase cases[] = {
      {"click OK", [](TDialogForm& F) { QTest::mouseClick(W(F.Ok), Qt::LeftButton); }, mrOk, 1},
      {"Space on OK",
       [](TDialogForm& F) {
         // Space presses the button that has the focus, whereas Enter and Escape below are sent to
         // an edit and must find their button through the form.
         F.Ok->SetFocus();
         QTest::keyClick(W(F.Ok), Qt::Key_Space);
       },
       mrOk, 1},
      {"Enter in the edit takes the default button",
       [](TDialogForm& F) {
         F.NameEdit->SetFocus();
         QTest::keyClick(W(F.NameEdit), Qt::Key_Return);
       },
       mrOk, 1},
      {"Escape takes the cancel button",
       [](TDialogForm& F) {
         F.Count->SetFocus();
         QTest::keyClick(W(F.Count), Qt::Key_Escape);
       },
       mrCancel, 0},
      {"click Cancel", [](TDialogForm& F) { QTest::mouseClick(W(F.Cancel), Qt::LeftButton); },
       mrCancel, 0},
      {"the close box", [](TDialogForm& F) { W(&F)->close(); }, mrCancel, 0},
      {"a result set by code", [](TDialogForm& F) { F.SetModalResult(mrRetry); }, mrRetry, 0},
      {"nothing at all", [](TDialogForm&) {}, mrCancel, 0},
  };
  for (const TCase& c : cases) {
    // A new form for each row, so that the counts start from 0.
    TDialogForm f(nullptr);
    bool shown = false;
    TModalAnswer answer([&](TCustomForm& Form) {
      ASSERT_EQ(&Form, &f);
      // Has to be noted in here, since the form is hidden and no longer modal once ShowModal
      // returns.
      shown = Form.Visible() && W(&Form)->isVisible() && Form.Modal();
      Activate(f);
      c.Act(f);
    });
    EXPECT_EQ(f.ShowModal(), c.Result) << c.What;
    EXPECT_TRUE(shown) << c.What;
    EXPECT_EQ(f.Clicks, c.Clicks) << c.What;
    // OnClose runs once however the form was ended, also when code set the result or nothing was
    // done.
    EXPECT_EQ(f.Closes, 1) << c.What;
    EXPECT_FALSE(f.Visible()) << c.What;
    EXPECT_FALSE(f.Modal()) << c.What;
    // The window's modality is taken back, so the same form can be shown normally afterwards.
    EXPECT_EQ(W(&f)->windowModality(), Qt::NonModal) << c.What;
  }
  EXPECT_TRUE(log.Requests.empty());
}

// The handler is called again for as long as the form stays open. The first click finds KeepOpen =
// 1, so FormClose sets caNone and lowers it to 0; the second click is let through.
TEST(ModalForm, OnCloseCanKeepItOpenAndShowModalChecksItsState) {
  TDialogForm f(nullptr);
  f.KeepOpen = 1;
  int rounds = 0;
  TModalAnswer answer([&](TCustomForm&) {
    ++rounds;
    f.Ok->Click();
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_EQ(rounds, 2);  // the first OK was refused by OnClose
  EXPECT_EQ(f.Closes, 2);

  // Also shows that a form which has been modal can be shown in the ordinary way.
  f.Show();
  EXPECT_THROW(f.ShowModal(), EInvalidOperation);  // already visible
  f.Hide();
}

TEST(ModalForm, RealEventLoopEndsWhenTheResultIsSet) {
  TDialogForm f(nullptr);
  // Has to be queued beforehand because ShowModal does not return until the form ends. A timer of
  // 0 fires only when an event loop runs, so the click comes from inside ShowModal.
  QTimer::singleShot(0, [&] { f.Ok->Click(); });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_FALSE(f.Visible());
}

TEST(ModalForm, ShownOnItsOwnerAndFocusGivenInOnShow) {
  TForm owner(nullptr);
  owner.SetBounds(40, 30, 600, 400);
  // Belongs to owner, hence no delete here.
  TDialogForm* f = new TDialogForm(&owner);
  // The description makes Count the active control; the focus set in OnShow must win over it.
  f->OnShow = [f](TObject*) { f->Ok->SetFocus(); };
  TWinControl* active = nullptr;
  TModalAnswer answer([&](TCustomForm& Form) {
    active = Form.ActiveControl();
    Form.SetModalResult(mrOk);
  });
  EXPECT_EQ(f->ShowModal(), mrOk);
  EXPECT_EQ(active, f->Ok);
  // Centred on the owner form.
  EXPECT_EQ(f->Left(), 40 + (600 - 306) / 2);
  EXPECT_EQ(f->Top(), 30 + (400 - 145) / 2);
  EXPECT_EQ(W(f)->pos(), QPoint(f->Left(), f->Top()));
}

// --- picture buttons ------------------------------------------------------

TEST(BitBtn, KindsGiveCaptionResultAndPicture) {
  // A bare button is the first thing made here, and Qt needs its application object before any
  // widget.
  EnsureQtApplication();
  struct TCase {
    TBitBtnKind Kind;
    const char* Caption;
    TModalResult Result;
    bool Default, Cancel;
  };
  const TCase cases[] = {
      // clang-format off
      {bkOK, "OK", mrOk, true, false},       {bkCancel, "Cancel", mrCancel, false, true},
      {bkClose, "&Close", mrNone, false, false}, {bkYes, "&Yes", mrYes, true, false},
      // clang-format on
      {bkNo, "&No", mrNo, false, true},
  };
  for (const TCase& c : cases) {
    TBitBtn b(nullptr);
    b.SetKind(c.Kind);
    EXPECT_EQ(b.Caption(), c.Caption);
    EXPECT_EQ(b.ModalResult(), c.Result);
    EXPECT_EQ(b.Default(), c.Default);
    EXPECT_EQ(b.Cancel(), c.Cancel);
    EXPECT_FALSE(static_cast<QPushButton*>(W(&b))->icon().isNull()) << c.Caption;
    // A standard kind stores nothing of what its kind gives.
    TForm host(nullptr);
    b.SetName("B");
    host.InsertComponent(&b);
    const std::string text = WriteDescription(host);
    // The search covers the whole text, so it also relies on the host form writing no caption of
    // its own.
    EXPECT_EQ(text.find("Caption"), std::string::npos) << text;
    EXPECT_EQ(text.find("ModalResult"), std::string::npos) << text;
    EXPECT_EQ(text.find("Glyph"), std::string::npos) << text;
    // The host is declared after the button and so destroyed before it. The button is a local
    // object and must not be among the host's components by then.
    host.RemoveComponent(&b);
  }
  // The pictures: a green check, a red cross, a door.
  const QImage ok = TBitBtn::KindGlyph(bkOK), cancel = TBitBtn::KindGlyph(bkCancel);
  // The sampled points lie inside the strokes of the check and the cross; if the pictures are
  // redrawn, they have to be chosen anew.
  EXPECT_GT(QColor(ok.pixel(7, 13)).green(), 100);
  EXPECT_EQ(QColor(ok.pixel(7, 13)).red(), 0);
  EXPECT_GT(QColor(cancel.pixel(9, 9)).red(), 150);
  EXPECT_FALSE(TBitBtn::KindGlyph(bkClose).isNull());
  EXPECT_TRUE(TBitBtn::KindGlyph(bkCustom).isNull());
}

TEST(BitBtn, CloseKindClosesItsForm) {
  TForm f(nullptr);
  auto* close = new TBitBtn(&f);
  close->SetParent(&f);
  close->SetKind(bkClose);
  int clicks = 0, closes = 0;
  close->OnClick = [&](TObject*) { ++clicks; };
  f.OnClose = [&](TObject*, TCloseAction&) { ++closes; };
  f.Show();
  ASSERT_TRUE(W(&f)->isVisible());
  // A button of this kind closes its form in place of calling OnClick, which is why the two
  // counters are kept apart.
  QTest::mouseClick(W(close), Qt::LeftButton);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(clicks, 0);  // closing is all it does
  EXPECT_FALSE(f.Visible());
  EXPECT_FALSE(W(&f)->isVisible());

  // Modally it ends the form with mrCancel.
  TModalAnswer answer([&](TCustomForm&) { close->Click(); });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_EQ(closes, 2);

  // Without a form it is a plain button.
  TBitBtn loose(nullptr);
  loose.SetKind(bkClose);
  loose.OnClick = [&](TObject*) { ++clicks; };
  loose.Click();
  // The count goes from 0 to 1 only now, so neither the mouse click nor the modal click before it
  // reached OnClick.
  EXPECT_EQ(clicks, 1);
}

// --- spin edit ------------------------------------------------------------

TEST(SpinEdit, LimitsOnlyWhenMinAndMaxDiffer) {
  EnsureQtApplication();
  TSpinEdit s(nullptr);
  auto* box = static_cast<QSpinBox*>(W(&s));
  // The limits of a new edit are equal, which means none, so the box must take the full 32-bit
  // range.
  EXPECT_EQ(box->minimum(), INT32_MIN);
  EXPECT_EQ(box->maximum(), INT32_MAX);
  int changes = 0;
  s.OnChange = [&](TObject*) { ++changes; };
  for (int32_t v : {INT32_MAX, INT32_MIN, -7, 1000000}) {
    s.SetValue(v);
    EXPECT_EQ(s.Value(), v);
  }
  // Each of the four values differs from the one before it, so each gives one change.
  EXPECT_EQ(changes, 4);
  s.SetMinValue(1);
  s.SetMaxValue(10);
  s.SetValue(50);
  EXPECT_EQ(s.Value(), 10);
  s.SetValue(-3);
  EXPECT_EQ(s.Value(), 1);
  // The maximum is still 10 from above, so raising the minimum to 10 makes the two equal.
  s.SetMinValue(10);  // equal limits: none again
  s.SetValue(-3);
  EXPECT_EQ(s.Value(), -3);

  // Typed digits and the arrow keys.
  TForm host(nullptr);
  s.SetParent(&host);
  host.Show();
  Activate(host);
  s.SetIncrement(5);
  s.SetFocus();
  // With the old -3 selected, the typed digits replace it instead of being added to it.
  box->selectAll();
  QTest::keyClicks(box, "42");
  EXPECT_EQ(s.Value(), 42);
  QTest::keyClick(box, Qt::Key_Up);
  // One step of the increment set above: 42 + 5.
  EXPECT_EQ(s.Value(), 47);
  // Setting Key to 0 swallows the character, so of the "91" typed below only the 1 arrives.
  s.OnKeyPress = [](TObject*, char& Key) {
    if (Key == '9') Key = 0;
  };
  // End drops the selection and puts the cursor behind 47, so the 1 makes 471; with the text still
  // selected it would replace it and leave 1.
  QTest::keyClick(box, Qt::Key_End);  // a step selects the text
  QTest::keyClicks(box, "91");
  EXPECT_EQ(s.Value(), 471);
  // The host was declared later and is destroyed first. A Qt parent deletes its child widgets, so
  // the edit has to leave it before that.
  s.SetParent(nullptr);
}

}  // namespace
}  // namespace korvane
