/*
 * Checks the save dialog's text helpers, the save dialog itself, and printing, from the size
 * arithmetic up to a form written as a PDF and looked at pixel by pixel. Most dialogs never wait
 * for a person: a handler installed beforehand answers from inside Execute(), and one test drives
 * the real Qt dialog from a timer instead. Message boxes, print dialogs and the current printer
 * are reached through global setters that return the former value, which the tests hand back when
 * they are done.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QTimer>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "Ghostscript.h"
#include "TestFolder.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Printers.h"

namespace korvane {
namespace {

using testing::TFileAnswer;
using testing::TMessageLog;
using testing::TTempFolder;

// Answers print dialogs with H for as long as the object lives, then puts back the handler that
// was there before. Nested answers must therefore end in reverse order, which block scope gives.
class TPrintAnswer {
 public:
  explicit TPrintAnswer(TPrintDialogHandler H) { FPrevious = SetPrintDialogHandler(std::move(H)); }
  ~TPrintAnswer() { SetPrintDialogHandler(std::move(FPrevious)); }

 private:
  TPrintDialogHandler FPrevious;
};

TEST(FileDialogText, FiltersAndDefaultExtension) {
  // The text alternates names and masks between bars. Five pieces make two pairs, and the last
  // name, having no mask, is dropped.
  const auto f = ParseFileFilter("Picture Bitmap (BMP)|*.BMP|JPEG Image|*.JPG;*.JPEG|Odd");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].Name, "Picture Bitmap (BMP)");
  EXPECT_EQ(f[0].Mask, "*.BMP");
  EXPECT_EQ(f[1].Mask, "*.JPG;*.JPEG");
  EXPECT_TRUE(ParseFileFilter("").empty());

  struct TCase {
    const char* Name;
    const char* Ext;
    const char* Result;
  };
  // Only the last path part decides whether an extension is there: the dot in the folder a.b does
  // not count, nor does the leading dot of .hidden. The extension may be given with or without its
  // dot. A name that is empty or ends in a slash stays as it is, as does any name when the
  // extension is empty.
  const TCase cases[] = {
      // clang-format off
      {"/tmp/pic", "BMP", "/tmp/pic.BMP"},        {"/tmp/pic", ".JPG", "/tmp/pic.JPG"},
      {"/tmp/pic.bmp", "JPG", "/tmp/pic.bmp"},    {"/tmp/a.b/pic", "BMP", "/tmp/a.b/pic.BMP"},
      {"/tmp/.hidden", "BMP", "/tmp/.hidden.BMP"}, {"pic", "", "pic"},
      {"/tmp/dir/", "BMP", "/tmp/dir/"},          {"", "BMP", ""},
      // clang-format on
  };
  for (const TCase& c : cases) EXPECT_EQ(AddDefaultExt(c.Name, c.Ext), c.Result) << c.Name;
}

// The frame's save dialog: the type change sets the default extension.
struct TSaveFixture {
  TSaveFixture() {
    Dialog.SetDefaultExt("BMP");
    Dialog.SetFilter("Picture Bitmap (BMP)|*.BMP|JPEG Image|*.JPG");
    Dialog.SetOptions(TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofEnableSizing});
    // The handler holds this, so a fixture has to stay where it was built. Filter indexes count
    // from 1, in the order of the filter text.
    Dialog.OnTypeChange = [this](TObject* Sender) {
      ++TypeChanges;
      EXPECT_EQ(Sender, &Dialog);
      if (Dialog.FilterIndex() == 1) Dialog.SetDefaultExt("BMP");
      if (Dialog.FilterIndex() == 2) Dialog.SetDefaultExt("JPG");
    };
  }
  TSaveDialog Dialog{nullptr};
  int TypeChanges = 0;
};

TEST(SaveDialog, TypeChangeDefaultExtensionAndFilterIndex) {
  EnsureQtApplication();
  TTempFolder dir;
  TMessageLog log;
  struct TCase {
    int32_t Filter;
    const char* Typed;
    const char* Result;
    int TypeChanges;
  };
  // A new dialog already stands on filter 1, so selecting it reports no change. Selecting 2
  // reports one, and the handler has set JPG by the time the typed name is completed.
  const TCase cases[] = {
      {1, "pic", "pic.BMP", 0},
      {2, "pic", "pic.JPG", 1},
      {2, "pic.bmp", "pic.bmp", 1},  // the typed extension stays, whatever the type
  };
  for (const TCase& c : cases) {
    // A new fixture for each row starts the count at 0 and the default extension at BMP.
    TSaveFixture s;
    TFileAnswer answer([&](TFileDialogSession& S) {
      EXPECT_EQ(&S.Dialog(), &s.Dialog);
      S.SelectFilter(c.Filter);
      S.TypeFileName(dir.File(c.Typed));
      return true;
    });
    ASSERT_TRUE(s.Dialog.Execute()) << c.Typed;
    EXPECT_EQ(s.Dialog.FileName(), dir.File(c.Result));
    EXPECT_EQ(s.Dialog.FilterIndex(), c.Filter);
    EXPECT_EQ(s.TypeChanges, c.TypeChanges);
  }
  // No row writes its file, so the overwrite prompt, though switched on, has nothing to ask about.
  EXPECT_TRUE(log.Requests.empty());

  // Cancel keeps the name; the dialog starts with the name it has.
  TSaveFixture s;
  s.Dialog.SetFileName("/old/name.BMP");
  std::string shown;
  // The typed name is read before it is replaced, so shown holds what the dialog opened with.
  // Returning false is the cancel, and /new/x is dropped with it.
  TFileAnswer cancel([&](TFileDialogSession& S) {
    shown = S.TypedFileName();
    S.TypeFileName("/new/x");
    return false;
  });
  EXPECT_FALSE(s.Dialog.Execute());
  EXPECT_EQ(shown, "/old/name.BMP");
  EXPECT_EQ(s.Dialog.FileName(), "/old/name.BMP");
}

TEST(SaveDialog, OverwritePromptAsksBeforeTakingAnExistingFile) {
  EnsureQtApplication();
  TTempFolder dir;
  const std::string existing = dir.File("pic.BMP");
  // The unnamed stream closes at the end of the statement, so the file is on disk before the
  // dialog looks for it.
  std::ofstream(existing) << "x";
  TSaveFixture s;
  TFileAnswer answer([&](TFileDialogSession& S) {
    S.TypeFileName(dir.File("pic"));  // becomes pic.BMP
    return true;
  });
  for (TModalResult reply : {mrNo, mrYes}) {
    std::vector<TMessageBoxRequest> asked;
    auto previous = SetMessageBoxHandler([&](const TMessageBoxRequest& R) {
      asked.push_back(R);
      return reply;
    });
    const bool taken = s.Dialog.Execute();
    // Put back before the checks: a failing ASSERT leaves the test at once, and the handler refers
    // to asked and reply, which end with this round.
    SetMessageBoxHandler(previous);
    EXPECT_EQ(taken, reply == mrYes);
    ASSERT_EQ(asked.size(), 1u);
    // The question names pic.BMP although pic was typed, so the extension is added before the
    // dialog looks for an existing file.
    EXPECT_EQ(asked[0].Text, existing + " already exists.\nDo you want to replace it?");
    EXPECT_TRUE(asked[0].Buttons.Contains(mbYes) && asked[0].Buttons.Contains(mbNo));
  }
  EXPECT_EQ(s.Dialog.FileName(), existing);

  // Without the option nobody is asked.
  s.Dialog.SetOptions(TOpenOptions{ofHideReadOnly});
  TMessageLog log;
  EXPECT_TRUE(s.Dialog.Execute());
  EXPECT_TRUE(log.Requests.empty());
}

TEST(SaveDialog, TheQtDialogShowsTheFiltersAndReportsTheTypeChange) {
  EnsureQtApplication();
  TTempFolder dir;
  TSaveFixture s;
  s.Dialog.SetFileName(dir.File("old.BMP"));
  QStringList filters;
  QString selected;
  // Execute() blocks while the dialog is open, so the timer has to be set first. It fires once the
  // dialog's own event loop runs, when the dialog is the active modal widget.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    filters = dialog->nameFilters();
    selected = dialog->selectedNameFilter();
    // The person picks the second type and types a name without extension.
    auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(combo, nullptr);
    // Qt sends activated and textActivated only for a person's choice, not for an index set from
    // code, hence the two emits that follow.
    combo->setCurrentIndex(1);
    emit combo->activated(1);  // what the combo box tells when the person picks
    emit combo->textActivated(combo->itemText(1));
    dialog->selectFile(QStringLiteral("pic"));
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();  // as the Save button does
  });
  ASSERT_TRUE(s.Dialog.Execute());
  EXPECT_EQ(filters, (QStringList{"Picture Bitmap (BMP) (*.BMP)", "JPEG Image (*.JPG)"}));
  // Read before the pick, so it is the filter the dialog opened with.
  EXPECT_EQ(selected, "Picture Bitmap (BMP) (*.BMP)");
  EXPECT_EQ(s.TypeChanges, 1);
  EXPECT_EQ(s.Dialog.FilterIndex(), 2);
  EXPECT_EQ(s.Dialog.FileName(), dir.File("pic.JPG"));
}

// --- printing -------------------------------------------------------------

TEST(Printing, PrintedSizeByScale) {
  struct TCase {
    TPrintScale Scale;
    int32_t W, H, PageW, PageH, Dpi, Ppi;
    TPoint Size;
  };
  // Proportional keeps the size in inches: 600 pixels * 600 / 96 = 3750 dots. None takes one dot
  // for each pixel. Fit uses the smaller ratio of page to picture: 600 x 400 allows 8 and 16.5, so
  // 8 gives 4800 x 3200, while 400 x 600 allows 12 and 11, so 11 gives 4400 x 6600. A zero side
  // makes both sides zero.
  const TCase cases[] = {
      {poProportional, 600, 400, 4800, 6600, 600, 96, {3750, 2500}},
      {poNone, 600, 400, 4800, 6600, 600, 96, {600, 400}},
      {poPrintToFit, 600, 400, 4800, 6600, 600, 96, {4800, 3200}},
      {poPrintToFit, 400, 600, 4800, 6600, 600, 96, {4400, 6600}},
      {poProportional, 601, 97, 4800, 6600, 600, 96, {3756, 606}},  // 3756.25, 606.25
      {poProportional, 1, 3, 100, 100, 48, 96, {1, 2}},  // 0.5 and 1.5 round up
      {poPrintToFit, 0, 400, 4800, 6600, 600, 96, {0, 0}},
  };
  for (const TCase& c : cases) {
    const TPoint p = PrintSize(c.Scale, c.W, c.H, c.PageW, c.PageH, c.Dpi, c.Dpi, c.Ppi);
    EXPECT_EQ(p, c.Size) << int(c.Scale) << " " << c.W << "x" << c.H;
  }
}

TEST(Printing, ErrorsOfThePrinter) {
  EnsureQtApplication();
  TPrinter p;
  // EndDoc and Canvas both need a document that has been begun.
  EXPECT_THROW(p.EndDoc(), EPrinter);
  EXPECT_THROW(p.Canvas(), EPrinter);
  p.SetOutputFileName("/nonexistent-folder/out.pdf");
  EXPECT_THROW(p.BeginDoc(), EPrinter);
  // A BeginDoc that failed must not leave the printer in the printing state.
  EXPECT_FALSE(p.Printing());
}

// The page as a picture at 20 dots per inch, when Ghostscript is
// installed; a null image otherwise.
QImage RenderPage(const std::string& Pdf, const TTempFolder& Dir) {
  const std::string png = Dir.File("page.png");
  std::string log;
  if (!testing::HaveGhostscript() || !testing::RenderWithGhostscript(Pdf, png, 20, false, log))
    return QImage();
  return QImage(QString::fromStdString(png));
}

TEST(Printing, FormImageThroughThePrintDialogIntoAPdfFile) {
  EnsureQtApplication();
  TMessageLog log;
  TTempFolder dir;
  const QString pdf = QString::fromStdString(dir.File("form.pdf"));
  // A printer of its own keeps the resolution and output file set here away from the other tests.
  auto previous = SetPrinter(std::make_unique<TPrinter>());
  Printer()->SetResolution(600);

  // A form whose client area is a 600 x 400 picture: black, a red band.
  TForm form(nullptr);
  form.SetBorderStyle(static_cast<TFormBorderStyle>(bsNone));
  form.SetClientWidth(600);
  form.SetClientHeight(400);
  auto* image = new TImage(&form);
  image->SetParent(&form);
  image->SetBounds(0, 0, 600, 400);
  image->Canvas()->Brush()->SetColor(clBlack);
  image->Canvas()->FillRect(Rect(0, 0, 600, 400));
  image->Canvas()->Brush()->SetColor(clRed);
  // The band covers the lowest quarter, rows 300 to 399, so the pixel at y = 350 below is red and
  // the one at y = 10 black.
  image->Canvas()->FillRect(Rect(0, 300, 600, 400));
  form.Show();
  const QImage shot = form.GetFormImage();
  ASSERT_EQ(shot.size(), QSize(600, 400));
  EXPECT_EQ(QColor(shot.pixel(10, 10)), QColor(Qt::black));
  EXPECT_EQ(QColor(shot.pixel(10, 350)), QColor(Qt::red));

  // The dialog, answered: first cancelled, then printing into the file.
  TPrintDialog dialog(nullptr);
  {
    TPrintAnswer cancel([](TPrintDialog&, TPrinter&) { return false; });
    EXPECT_FALSE(dialog.Execute());
  }
  // The handler gets the same printer that form.Print() uses later, so the file name set here
  // decides where the page goes.
  TPrintAnswer answer([&](TPrintDialog& D, TPrinter& P) {
    EXPECT_EQ(&P, Printer());
    P.SetOutputFileName(pdf.toStdString());
    D.SetPrintToFile(true);
    return true;
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(Printer()->OutputFileName(), pdf.toStdString());
  EXPECT_EQ(Printer()->XDpi(), 600);
  // The picture needs 3750 dots across at this scale; a narrower page would cut it off.
  EXPECT_GT(Printer()->PageWidth(), 3750);
  form.SetPrintScale(poProportional);
  form.Print();
  // Print() begins and ends the document itself.
  EXPECT_FALSE(Printer()->Printing());
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_GT(QFile(pdf).size(), 500);

  const QImage page = RenderPage(pdf.toStdString(), dir);
  if (page.isNull()) std::cout << "No PDF renderer: the printed page was not looked at\n";
  if (!page.isNull()) {
    EXPECT_LT(page.width(), page.height());
    // 3750 x 2500 dots at 600 dpi are 125 x 83 pixels at 20 dpi, at the
    // top-left corner of the printable area.
    int dark = 0, red = 0, beyond = 0;
    for (int y = 0; y < page.height(); ++y) {
      for (int x = 0; x < page.width(); ++x) {
        const QColor c(page.pixel(x, y));
        // Paper is skipped first. Pure red has a lightness near 128 and black 0, so the limits
        // count each in one group only and leave out blended edge pixels.
        if (c.lightness() > 240) continue;
        if (c.red() > 150 && c.green() < 80) ++red;
        if (c.lightness() < 40) ++dark;
        // The limits leave 35 pixels to the right and 37 below the 125 x 83 picture for the
        // unprintable margin.
        if (x > 160 || y > 120) ++beyond;
      }
    }
    // Black fills about 62 of the 83 rows, some 7800 pixels, and red about 21 rows, some 2600. The
    // limits of 6000 and 1800 leave room for rounding and soft edges.
    EXPECT_GT(dark, 120 * 50) << "the page is blank";
    EXPECT_GT(red, 120 * 15);
    EXPECT_EQ(beyond, 0);
  }
  form.Hide();
  SetPrinter(std::move(previous));
  EXPECT_TRUE(log.Requests.empty());
}

}  // namespace
}  // namespace korvane
