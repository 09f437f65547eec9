/*
 * Drives printing from a graph frame end to end, from the scaling dialog through the print dialog
 * to a PDF in a temporary folder. The Printing fixture installs handlers that answer both dialogs,
 * so a test sets Press, PrintAnswer or PrintFile first, runs ImagePrint, and then reads Visits,
 * PrintDialogs and the file. One test also renders the PDF and compares the inked area with what
 * PrintSize computes. The PrintForms tests work without the fixture and check the two forms
 * against their text descriptions.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Ghostscript.h"
#include "TestFolder.h"
#include "graph/frame/ImageFrameUnit.h"
#include "graph/frame/ImagePrintUnit.h"
#include "graph/frame/PrintScalingUnit.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Exceptions.h"
#include "rtl/FormDescription.h"
#include "vcl/Buttons.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/Printers.h"
#include "vcl/StdCtrls.h"

namespace korvane {
namespace {

using testing::TTempFolder;

// The form a program puts the frame on: the demonstration program's graph,
// its picture filled grey so that its extent shows on paper.
class THostForm : public TForm {
  KORVANE_CLASS(THostForm)
 public:
  explicit THostForm(TComponent* AOwner) : TForm(AOwner) {
    SetBounds(100, 100, 620, 480);
    // The host owns the frame and nothing else, which is the count of 1 that the first test
    // expects after its prints.
    Frame = new TImageFrame(this);
    Frame->SetParent(this);
    Frame->SetBounds(0, 0, 609, 441);
    // The 600 by 400 size returns in the fill below, in the expected client size of the print form
    // and in the PrintSize call, so these change together.
    Frame->Image->SetBounds(2, 36, 600, 400);
    Frame->InitGraph(80, 10, 580, 310, 7, 0, 0, 1, true, 5, " x", 0, 1, 10, true, 5, "Ln test ");
    TCanvas* C = Frame->Image->Canvas();
    // The fill must reach all four edges, because InkBox measures the picture by its outermost
    // pixels that are not white.
    C->Brush()->SetColor(clSilver);
    C->FillRect(Rect(0, 0, 600, 400));
    C->Pen()->SetColor(clBlack);
    C->MoveTo(10, 20);
    C->LineTo(300, 20);
  }
  TImageFrame* Frame = nullptr;
};

// What a person sees in the scaling dialog and which button they press
// (a caption, or "Escape").
struct TScalingVisit {
  // Stays empty when the active control is not a TButton.
  std::string Focused;
  TComponent* Owner = nullptr;
  // The three PrintForm fields keep these defaults when ImagePrintForm is null while the dialog is
  // up.
  bool PrintFormShown = false;
  QSize PrintFormClient;
  bool PrintFormHoldsPicture = false;
};

class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->CreateForm(Host);
    // Fails if some other form is still the main form, so TearDown has to delete Host before the
    // next test creates its own.
    ASSERT_EQ(Application->MainForm(), Host);
    // Both handlers capture this, so they must be put back before the fixture is destroyed.
    FPreviousModal = SetModalHandler([this](TCustomForm& Form) { Answer(Form); });
    FPreviousPrint = SetPrintDialogHandler([this](TPrintDialog&, TPrinter& P) {
      ++PrintDialogs;
      // PrintFile is read when the dialog is answered, not when the handler is installed, so a
      // test can still redirect the output after SetUp.
      P.SetOutputFileName(PrintFile);
      // False stands for a cancelled print dialog.
      return PrintAnswer;
    });
    PrintFile = Folder.File("page.pdf");
  }
  void TearDown() override {
    SetModalHandler(FPreviousModal);
    SetPrintDialogHandler(FPreviousPrint);
    SetPrinter(nullptr);  // the next test starts with a fresh printer
    delete Host;
  }

  // Takes the place of the person at the scaling dialog. It records the state first and presses
  // afterwards, so Visits shows the dialog as it opened.
  void Answer(TCustomForm& Form) {
    auto* D = As<TPrintScalingDialog>(&Form);
    // A fatal assertion returns from Answer only; the test that called ImagePrint goes on.
    ASSERT_NE(D, nullptr);
    TScalingVisit V;
    if (auto* B = As<TButton>(D->ActiveControl())) V.Focused = B->Caption();
    V.Owner = D->Owner();
    if (ImagePrintForm != nullptr) {
      V.PrintFormShown = ImagePrintForm->Visible();
      V.PrintFormClient = QSize(ImagePrintForm->ClientWidth(), ImagePrintForm->ClientHeight());
      V.PrintFormHoldsPicture = ImagePrintForm->Image->Picture() == Host->Frame->Image->Picture();
    }
    Visits.push_back(V);
    if (Press == "Escape") {
      // The key goes to the dialog itself, not to a button. The result is read at once, because
      // the dialog is gone when ImagePrint returns.
      QTest::keyClick(D->Handle(), Qt::Key_Escape);
      EscapeResult = D->ModalResult();
      return;
    }
    // The casts give the list one element type. Captions are compared with their "&", and a Press
    // that matches none clicks nothing.
    for (TButton* B : {static_cast<TButton*>(D->PropButton), static_cast<TButton*>(D->PageButton),
                       static_cast<TButton*>(D->NoButton), static_cast<TButton*>(D->CancelButton)})
      if (B->Caption() == Press) B->Click();
  }

  // Whatever the answer was, the global print form pointer must be null afterwards, even when a
  // start-up form had been stored in it before.
  void Print() {
    Host->Frame->ImagePrint(nullptr);
    EXPECT_EQ(ImagePrintForm, nullptr);
  }

  TTempFolder Folder;
  THostForm* Host = nullptr;
  std::string Press;
  std::vector<TScalingVisit> Visits;
  TModalResult EscapeResult = mrNone;
  bool PrintAnswer = true;
  int PrintDialogs = 0;
  std::string PrintFile;

 private:
  TModalHandler FPreviousModal;
  TPrintDialogHandler FPreviousPrint;
};

// The five visits run in order and build on each other: not scaled, Cancel, Escape, page width
// with the print dialog refused, Cancel.
TEST_F(Printing, TheChoiceIsRememberedAndCancelPrintsNothing) {
  ASSERT_EQ(Host->PrintScale(), poProportional);
  // The program makes both forms at start-up; they stay hidden.
  struct TForget {
    // Declared before the two owners below, so it is destroyed after them and clears the global
    // once the start-up dialog is deleted. Without it later tests would see a dangling pointer.
    // ImagePrintForm needs no such step, as Print checks that it is null.
    ~TForget() { PrintScalingDialog = nullptr; }
  } Forget;
  Application->CreateForm(PrintScalingDialog);
  Application->CreateForm(ImagePrintForm);
  const std::unique_ptr<TPrintScalingDialog> StartDialog(PrintScalingDialog);
  const std::unique_ptr<TImagePrintForm> StartForm(ImagePrintForm);
  // First print: the dialog comes with the print form behind it.
  Press = "&Not scale";
  Print();
  EXPECT_FALSE(StartForm->Visible());
  EXPECT_FALSE(StartDialog->Visible());
  ASSERT_EQ(Visits.size(), 1u);
  EXPECT_EQ(Visits[0].Focused, "&Proportional");
  EXPECT_EQ(Visits[0].Owner, Host);
  EXPECT_TRUE(Visits[0].PrintFormShown);
  // This is the size of the frame's image, not the size in the form's description.
  EXPECT_EQ(Visits[0].PrintFormClient, QSize(600, 400));
  EXPECT_TRUE(Visits[0].PrintFormHoldsPicture);
  EXPECT_EQ(Host->PrintScale(), poNone);
  EXPECT_EQ(PrintDialogs, 1);
  EXPECT_TRUE(std::filesystem::exists(PrintFile));
  // Removed so that the later existence checks can only find a file from a new print.
  std::filesystem::remove(PrintFile);

  // Then the dialog opens on the last choice; Cancel and Escape print
  // nothing and keep it.
  for (const char* Key : {"&Cancel", "Escape"}) {
    SCOPED_TRACE(Key);
    Press = Key;
    Print();
    EXPECT_EQ(Visits.back().Focused, "&Not scale");
    EXPECT_EQ(Host->PrintScale(), poNone);
    // Still 1, because a cancelled scaling dialog ends the print before the print dialog comes up.
    EXPECT_EQ(PrintDialogs, 1);
    EXPECT_FALSE(std::filesystem::exists(PrintFile));
  }
  EXPECT_EQ(EscapeResult, mrCancel);

  // A choice followed by a cancelled print dialog: remembered, not printed.
  Press = "To page &Width";
  PrintAnswer = false;
  Print();
  // The choice is stored even though the print dialog that follows is refused.
  EXPECT_EQ(Host->PrintScale(), poPrintToFit);
  EXPECT_EQ(PrintDialogs, 2);
  EXPECT_FALSE(std::filesystem::exists(PrintFile));
  Press = "&Cancel";
  Print();
  EXPECT_EQ(Visits.back().Focused, "To page &Width");
  EXPECT_EQ(Visits.size(), 5u);
  // Each print made its own dialog and released it.
  EXPECT_EQ(Host->ComponentCount(), 1);
}

// The extent of what is not white on a rendered page.
QRect InkBox(const QImage& Page) {
  // The limits start inside out, so a page without ink leaves R at -1 and gives a null rectangle.
  // The mask ignores alpha. QRect includes both corners: L = 10 and R = 12 give a width of 3.
  int L = Page.width(), T = Page.height(), R = -1, B = -1;
  for (int y = 0; y < Page.height(); ++y)
    for (int x = 0; x < Page.width(); ++x)
      if ((Page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
        L = std::min(L, x);
        R = std::max(R, x);
        T = std::min(T, y);
        B = std::max(B, y);
      }
  return R < 0 ? QRect() : QRect(QPoint(L, T), QPoint(R, B));
}

TEST_F(Printing, ThePagesHoldThePictureAtTheChosenSize) {
  if (!testing::HaveGhostscript()) GTEST_SKIP() << "Ghostscript is not installed";
  struct TCase {
    const char* Button;
    TPrintScale Scale;
  };
  constexpr double kRenderDpi = 150;
  // Negative until the first page sets it; the later pages are compared with that corner.
  QPoint Corner(-1, -1);
  for (const TCase& C : {TCase{"&Proportional", poProportional},
                         TCase{"To page &Width", poPrintToFit}, TCase{"&Not scale", poNone}}) {
    SCOPED_TRACE(C.Button);
    Press = C.Button;
    Print();
    // Fatal, since the expected size below is computed from C.Scale.
    ASSERT_EQ(Host->PrintScale(), C.Scale);
    ASSERT_TRUE(std::filesystem::exists(PrintFile));
    TPrinter* P = Printer();
    const TPoint Size = PrintSize(C.Scale, 600, 400, P->PageWidth(), P->PageHeight(), P->XDpi(),
                                  P->YDpi(), Screen->PixelsPerInch());
    const std::string Png = Folder.File("page.png");
    std::string Log;
    ASSERT_TRUE(testing::RenderWithGhostscript(PrintFile, Png, kRenderDpi, false, Log)) << Log;
    const QImage Page(QString::fromStdString(Png));
    ASSERT_FALSE(Page.isNull());
    const QRect Box = InkBox(Page);
    ASSERT_FALSE(Box.isNull());
    // Converts printer pixels to rendered pixels. With an XDpi of 600, a Size.X of 1200 is
    // expected as 1200 * 150 / 600 = 300, with 2 pixels of tolerance.
    EXPECT_NEAR(Box.width(), Size.X * kRenderDpi / P->XDpi(), 2) << "printed " << Size.X;
    EXPECT_NEAR(Box.height(), Size.Y * kRenderDpi / P->YDpi(), 2) << "printed " << Size.Y;
    // Always from the top-left corner of the printable area.
    if (Corner.x() < 0) Corner = Box.topLeft();
    EXPECT_LE((Box.topLeft() - Corner).manhattanLength(), 2);
    // Both files go, so the next pass cannot measure the page of this one.
    std::filesystem::remove(PrintFile);
    std::filesystem::remove(Png);
  }
}

// The frame has no owner and no parent form. The cast fails before either dialog is asked, and the
// print form must still be cleaned up.
TEST_F(Printing, AFrameNotOnAFormFailsAfterShowingThePrintForm) {
  TImageFrame Loose(nullptr);
  Loose.Image->SetBounds(2, 36, 100, 80);
  try {
    Loose.ImagePrint(nullptr);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidCast& E) {
    EXPECT_STREQ(E.what(), "Invalid class typecast");
  }
  EXPECT_EQ(ImagePrintForm, nullptr);
  EXPECT_TRUE(Visits.empty());
  EXPECT_EQ(PrintDialogs, 0);
}

TEST_F(Printing, PrinterErrorsReachTheCallerAndThePrintFormGoes) {
  // The "missing" folder is never created, so the output file cannot be opened.
  PrintFile = Folder.File("missing/page.pdf");
  Press = "&Proportional";
  // Calls ImagePrint directly, because the check in Print would be skipped by the exception.
  EXPECT_THROW(Host->Frame->ImagePrint(nullptr), EPrinter);
  EXPECT_EQ(ImagePrintForm, nullptr);
  // The failed job must not leave the printer in its printing state.
  EXPECT_FALSE(Printer()->Printing());
  EXPECT_EQ(Host->PrintScale(), poProportional);
}

// ---------------------------------------------------------------------------
// The two forms as their descriptions lay them out

TEST(PrintForms, ScalingDialogIsBuiltFromItsDescription) {
  // There is no fixture here, so the Qt application has to be ensured before a form is built.
  EnsureQtApplication();
  TPrintScalingDialog D(nullptr);
  EXPECT_EQ(D.Name(), "PrintScalingDialog");
  EXPECT_EQ(D.Caption(), "Print Scaling");
  EXPECT_EQ(D.ClientWidth(), 352);
  EXPECT_EQ(D.ClientHeight(), 38);
  EXPECT_TRUE(D.BorderIcons().Empty());
  EXPECT_EQ(D.BorderStyle(), bsDialog);
  EXPECT_EQ(D.FormStyle(), fsStayOnTop);
  EXPECT_EQ(D.Position(), poOwnerFormCenter);
  EXPECT_EQ(D.Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(D.Font()->Height(), -11);
  EXPECT_TRUE(D.OnShow);
  struct TCase {
    TButton* Button;
    const char* Name;
    // Rect takes edges, not sizes: 8, 8, 89, 33 is a button 81 wide and 25 high.
    TRect Bounds;
    const char* Caption;
    TModalResult Result;
    int32_t TabOrder;
  };
  for (const TCase& C :
       {TCase{D.PropButton, "PropButton", Rect(8, 8, 89, 33), "&Proportional", mrOk, 0},
        TCase{D.PageButton, "PageButton", Rect(96, 8, 177, 33), "To page &Width", mrOk, 1},
        TCase{D.NoButton, "NoButton", Rect(184, 8, 265, 33), "&Not scale", mrOk, 2},
        TCase{D.CancelButton, "CancelButton", Rect(272, 8, 347, 33), "&Cancel", mrCancel, 3}}) {
    SCOPED_TRACE(C.Name);
    ASSERT_NE(C.Button, nullptr);
    // The field and the component found by name must be the same object.
    EXPECT_EQ(D.FindComponent(C.Name), C.Button);
    EXPECT_EQ(C.Button->Parent(), &D);
    EXPECT_EQ(C.Button->BoundsRect(), C.Bounds);
    EXPECT_EQ(C.Button->Caption(), C.Caption);
    EXPECT_EQ(C.Button->ModalResult(), C.Result);
    EXPECT_EQ(C.Button->TabOrder(), C.TabOrder);
  }
  EXPECT_EQ(D.CancelButton->Kind(), bkCancel);
  EXPECT_TRUE(D.CancelButton->Cancel());
  // The choice buttons store their value.
  for (auto [B, Scale] : {std::pair{D.NoButton, poNone}, std::pair{D.PageButton, poPrintToFit},
                          std::pair{D.PropButton, poProportional}}) {
    // Starts from a different value, so the check cannot pass on one left by the previous button.
    D.SetPrintScale(Scale == poNone ? poProportional : poNone);
    B->OnClick(B);
    EXPECT_EQ(D.PrintScale(), Scale);
  }
  // The description is the one the dialog writes.
  D.SetPrintScale(poProportional);
  EXPECT_EQ(WriteDescription(D), PrintScalingDialogText);
}

TEST(PrintForms, PrintFormIsBuiltFromItsDescription) {
  EnsureQtApplication();
  TImagePrintForm F(nullptr);
  EXPECT_EQ(F.Name(), "ImagePrintForm");
  EXPECT_EQ(F.Caption(), "ImagePrintForm");
  EXPECT_EQ(F.BoundsRect(), Rect(192, 107, 192 + 113, 107 + 132));
  EXPECT_EQ(F.Color(), clBtnFace);
  EXPECT_EQ(F.Font()->Name(), "MS Sans Serif");
  EXPECT_EQ(F.Font()->Height(), -11);
  EXPECT_EQ(F.Position(), poMainFormCenter);
  ASSERT_NE(F.Image, nullptr);
  EXPECT_EQ(F.Image->Align(), alClient);
  // The window is 113 by 132, so its border and caption take 8 and 27 pixels.
  EXPECT_EQ(F.Image->BoundsRect(), Rect(0, 0, 105, 105));
  // The image follows the client area.
  F.SetClientWidth(300);
  F.SetClientHeight(200);
  EXPECT_EQ(F.Image->Picture().size(), QSize(300, 200));
  // Restores the described bounds; otherwise the written text would carry the changed size.
  F.SetBounds(192, 107, 113, 132);
  EXPECT_EQ(WriteDescription(F), ImagePrintFormText);
}

TEST(PrintForms, ClassesAreRegisteredForDescriptions) {
  EnsureQtApplication();
  for (const char* Name : {"TPrintScalingDialog", "TImagePrintForm"}) {
    SCOPED_TRACE(Name);
    ASSERT_NE(FindClassFactory(Name), nullptr);
  }
  // Created without an owner, so the unique_ptr alone frees it.
  std::unique_ptr<TComponent> C(CreateFromDescription(ImagePrintFormText, nullptr));
  EXPECT_NE(As<TImagePrintForm>(C.get()), nullptr);
}

}  // namespace
}  // namespace korvane
