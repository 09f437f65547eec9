/*
 * Exercises the application object and its forms on a real Qt event loop. Because Run and
 * ShowModal block, the tests queue zero-delay timers beforehand and do their work from inside the
 * loop. Forms made through CreateForm belong to the global Application, which the tests share, and
 * Run destroys them before it returns. The remaining tests build forms directly and check closing,
 * border sizes, placement and the order of events when a form is shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "rtl/ClassRegistry.h"
#include "rtl/FormDescription.h"
#include "rtl/RunOnce.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace korvane {
namespace {

using testing::TMessageLog;

// Filled by the form destructors, so it keeps the order of destruction after the objects are gone.
std::vector<std::string> Destroyed;

class TMainForm;
class TOtherForm;
TMainForm* MainRef = nullptr;
TOtherForm* OtherRef = nullptr;

const char* const kMainText = R"(korvane form 1
TMainForm MainForm {
  Caption = "Main"
  OnCreate = FormCreate
}
)";

// The program's main form: reads its description, and its create handler
// finds the program's reference to it already set.
class TMainForm : public TForm {
  KORVANE_CLASS(TMainForm)
 public:
  explicit TMainForm(TComponent* AOwner) : TForm(AOwner) {
    // The description names FormCreate as text, so the method has to be published under that name
    // before the description is read.
    RunOnce([] { Published<TMainForm, TForm>().Method("FormCreate", &TMainForm::FormCreate); });
    InitFromDescription(kMainText);
  }
  ~TMainForm() override { Destroyed.push_back("main"); }
  void FormCreate(TObject*) {
    ++Creates;
    ReferenceSetAtCreate = MainRef == this;
    MainFormAtCreate = Application->MainForm();
  }
  int Creates = 0;
  bool ReferenceSetAtCreate = false;
  // Starts as a non-null marker that is never dereferenced, so finding null later proves that
  // FormCreate ran and saw no main form.
  TCustomForm* MainFormAtCreate = reinterpret_cast<TCustomForm*>(1);
};

// A form without a description, whose create handler is set in code.
class TOtherForm : public TForm {
  KORVANE_CLASS(TOtherForm)
 public:
  explicit TOtherForm(TComponent* AOwner) : TForm(AOwner) {
    // The comparison runs when the event fires, not here, where OtherRef cannot point to this form
    // yet.
    OnCreate = [this](TObject*) { ReferenceSetAtCreate = OtherRef == this; };
  }
  ~TOtherForm() override { Destroyed.push_back("other " + Name()); }
  bool ReferenceSetAtCreate = false;
};

class TFailingForm : public TForm {
 public:
  explicit TFailingForm(TComponent* AOwner) : TForm(AOwner) {
    // The TForm part is already built at this point, so unwinding destroys it before the exception
    // reaches the caller.
    throw EInvalidOperation("cannot make it");
  }
};

TEST(Application, RunsUntilTheMainFormClosesThenDestroysEveryForm) {
  TMessageLog log;
  Destroyed.clear();
  Application->Initialize();
  // The first form created becomes the main form, so this call has to come before the others.
  Application->CreateForm(MainRef);
  Application->CreateForm(OtherRef);
  TOtherForm* second = nullptr;
  Application->CreateForm(second);
  // The names tell the two forms of the same class apart in Destroyed.
  second->SetName("B");
  OtherRef->SetName("A");

  ASSERT_NE(MainRef, nullptr);
  EXPECT_EQ(MainRef->Creates, 1);
  EXPECT_TRUE(MainRef->ReferenceSetAtCreate);
  EXPECT_EQ(MainRef->MainFormAtCreate, nullptr);  // it becomes the main form after creation
  EXPECT_TRUE(OtherRef->ReferenceSetAtCreate);
  EXPECT_EQ(Application->MainForm(), MainRef);
  EXPECT_EQ(MainRef->Owner(), Application.Get());
  EXPECT_FALSE(MainRef->Visible());

  // Closing another form only hides it; closing the main form ends Run.
  bool mainShown = false, otherHidden = false, stillRunning = false;
  QTimer::singleShot(0, [&] {
    mainShown = MainRef->Visible() && MainRef->Handle()->isVisible();
    OtherRef->Show();
    OtherRef->Close();
    otherHidden = !OtherRef->Visible();
    // A second timer lets the loop turn once more after the other form has closed, so a
    // termination caused by that close would be seen.
    QTimer::singleShot(0, [&] {
      stillRunning = !Application->Terminated();
      MainRef->Close();
    });
  });
  Application->Run();
  EXPECT_TRUE(mainShown);
  EXPECT_TRUE(otherHidden);
  EXPECT_TRUE(stillRunning);
  // Forms go in reverse order of creation: B was made third, A second and the main form first.
  EXPECT_EQ(Destroyed, (std::vector<std::string>{"other B", "other A", "main"}));
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_EQ(Application->ComponentCount(), 0);
  EXPECT_TRUE(log.Requests.empty());

  // A constructor that fails leaves the reference empty.
  TFailingForm* failing = reinterpret_cast<TFailingForm*>(8);
  EXPECT_THROW(Application->CreateForm(failing), EInvalidOperation);
  EXPECT_EQ(failing, nullptr);
  EXPECT_EQ(Application->MainForm(), nullptr);
  Application->Run();  // no main form: returns at once
}

TEST(Application, TerminateEndsAModalLoopWithCancel) {
  TForm* main = nullptr;
  Application->CreateForm(main);
  TModalResult result = mrNone;
  QTimer::singleShot(0, [&] {
    TForm dialog(nullptr);
    // Queued before ShowModal blocks, so it fires inside the modal loop. Terminate then ends both
    // loops: ShowModal returns mrCancel first, and Run returns after it.
    QTimer::singleShot(0, [] { Application->Terminate(); });
    result = dialog.ShowModal();
  });
  Application->Run();
  EXPECT_EQ(result, mrCancel);
  EXPECT_FALSE(Application->Terminated());  // ready for another run
}

TEST(Form, CloseActionsAndDeferredRelease) {
  TForm owner(nullptr);
  TForm* f = new TForm(&owner);
  TCloseAction action = caHide;
  bool mayClose = true;
  // Both handlers read the locals by reference, so changing action or mayClose steers the next
  // Close. With mayClose false the form stays open whatever the action is.
  f->OnClose = [&](TObject*, TCloseAction& A) { A = action; };
  f->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = mayClose; };

  f->Show();
  mayClose = false;
  f->Close();
  EXPECT_TRUE(f->Visible());
  mayClose = true;
  action = caNone;
  f->Close();
  EXPECT_TRUE(f->Visible());
  action = caHide;
  f->Close();
  EXPECT_FALSE(f->Visible());

  // caFree releases: the form lives on until the waiting events are handled.
  f->Show();
  action = caFree;
  f->Close();
  // The owner still counts the form, so f is valid for the Release below. Once ProcessMessages has
  // run, f dangles and must not be used.
  EXPECT_EQ(owner.ComponentCount(), 1);
  f->Release();  // twice is harmless
  Application->ProcessMessages();
  EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(Form, OuterSizeFollowsTheBorderAndPositionPlacesIt) {
  TForm f(nullptr);
  // W and H are what the border adds to the client area: for bsSizeable a 352 by 38 client gives
  // an outer size of 360 by 65. The Qt widget itself has the client size only.
  struct TCase {
    TFormBorderStyle Style;
    int32_t W, H;
  };
  const TCase cases[] = {{bsSizeable, 8, 27},
                         {bsDialog, 6, 25},
                         {bsToolWindow, 6, 22},
                         {bsSizeToolWin, 8, 24},
                         {static_cast<TFormBorderStyle>(bsSingle), 6, 25},
                         {static_cast<TFormBorderStyle>(bsNone), 0, 0}};
  for (const TCase& c : cases) {
    f.SetBorderStyle(c.Style);
    f.SetClientWidth(352);
    f.SetClientHeight(38);
    EXPECT_EQ(f.Width(), 352 + c.W) << int(c.Style);
    EXPECT_EQ(f.Height(), 38 + c.H) << int(c.Style);
    EXPECT_EQ(f.Handle()->size(), QSize(352, 38)) << int(c.Style);
  }
  // A new border keeps the outer size.
  f.SetBorderStyle(bsSizeable);
  f.SetBounds(192, 127, 763, 563);
  // The client area absorbs the change: 763 - 6 = 757 and 563 - 25 = 538, then 755 and 536 once
  // the sizeable border is back.
  f.SetBorderStyle(bsDialog);
  EXPECT_EQ(f.Width(), 763);
  EXPECT_EQ(f.ClientWidth(), 757);
  EXPECT_EQ(f.ClientHeight(), 538);
  f.SetBorderStyle(bsSizeable);
  EXPECT_EQ(f.ClientWidth(), 755);
  EXPECT_EQ(f.ClientHeight(), 536);
  EXPECT_THROW(f.SetBorderStyle(static_cast<TFormBorderStyle>(9)), EInvalidOperation);

  f.SetPosition(poScreenCenter);
  f.SetBounds(0, 0, 200, 100);
  // Centring happens on showing and replaces the 0, 0 set above, while poDesigned further down
  // keeps the given position.
  f.Show();
  EXPECT_EQ(f.Left(), (Screen->Width() - 200) / 2);
  EXPECT_EQ(f.Top(), (Screen->Height() - 100) / 2);
  f.Hide();
  f.SetPosition(poDesigned);
  f.SetBounds(5, 6, 200, 100);
  f.Show();
  EXPECT_EQ(f.Left(), 5);
  EXPECT_EQ(f.Handle()->pos(), QPoint(5, 6));
  f.Hide();
}

TEST(Form, FoundByItsControlsAndShownAfterOnCreate) {
  TForm f(nullptr);
  auto* panel = new TPanel(&f);
  panel->SetParent(&f);
  auto* edit = new TEdit(&f);
  edit->SetParent(panel);
  EXPECT_EQ(GetParentForm(edit), &f);
  EXPECT_EQ(GetParentForm(&f), &f);
  // Has neither parent nor owner, so there is no form to find.
  TEdit loose(nullptr);
  EXPECT_EQ(GetParentForm(&loose), nullptr);

  // Visible in the description: shown once OnCreate has run.
  int shows = 0;
  // Starts true so that the false expected below can only come from the handler.
  bool visibleAtShow = true;
  // Compared character by character with what WriteDescription returns, so the property order,
  // indentation and final newline all matter.
  const char* text = R"(korvane form 1
TForm Shown {
  Left = 0
  Top = 0
  Width = 320
  Height = 240
  Caption = "x"
  Color = clBtnFace
  Font = {
    Color = clWindowText
    Height = -11
    Name = "MS Sans Serif"
    Style = []
  }
  Visible = true
}
)";
  TForm shown(nullptr);
  // Must be set before the description is read, because Visible = true shows the form during that
  // call.
  shown.OnShow = [&](TObject*) {
    ++shows;
    visibleAtShow = shown.Handle()->isVisible();
  };
  shown.InitFromDescription(text);
  EXPECT_EQ(shows, 1);
  EXPECT_FALSE(visibleAtShow);  // OnShow comes before the window appears
  EXPECT_TRUE(shown.Handle()->isVisible());
  EXPECT_EQ(WriteDescription(shown), text);
}

}  // namespace
}  // namespace korvane
