// The frame's speed bar in the running program: the program's forms made as
// at start-up, the buttons clicked, the dialogs answered, the files looked at.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DemoTestSupport.h"
#include "Ghostscript.h"
#include "Pixels.h"
#include "TestFolder.h"
#include "graph/frame/ImagePrintUnit.h"
#include "graph/frame/PrintScalingUnit.h"
#include "vcl/Buttons.h"
#include "vcl/Printers.h"

namespace korvane {
namespace {

using testing::W;

class SpeedBar : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    FSavedBox = SetMessageBoxHandler([this](const TMessageBoxRequest& R) {
      Messages.push_back(R.Text);
      return mrOk;
    });
    FSavedFile = SetFileDialogHandler([this](TFileDialogSession& S) {
      if (FilterIndex > 0) S.SelectFilter(FilterIndex);
      S.TypeFileName(Path(TypedName));
      return true;
    });
    FSavedModal = SetModalHandler([this](TCustomForm& F) {
      auto* d = dynamic_cast<TPrintScalingDialog*>(&F);
      ASSERT_NE(d, nullptr) << F.ClassName();
      ++ScalingDialogs;
      QTest::mouseClick(W(d->NoButton), Qt::LeftButton);
    });
    FSavedPrint = SetPrintDialogHandler([this](TPrintDialog&, TPrinter& P) {
      P.SetOutputFileName(Path("graph.pdf"));
      return true;
    });
    FSavedPrinter = SetPrinter(nullptr);

    // The program's start-up, short of running it.
    Application->Initialize();
    for (int i = 0; i < Application->ComponentCount(); ++i)
      FBefore.push_back(Application->Components(i));
    Application->CreateForm(Form1);
    Application->CreateForm(PrintScalingDialog);
    Application->CreateForm(ImagePrintForm);
    Form1->Show();
  }
  void TearDown() override {
    // The forms the test made go, as at the end of the program.
    for (int i = Application->ComponentCount(); i-- > 0;) {
      TComponent* c = Application->Components(i);
      if (std::find(FBefore.begin(), FBefore.end(), c) == FBefore.end()) delete c;
    }
    Form1 = nullptr;
    PrintScalingDialog = nullptr;
    ImagePrintForm = nullptr;
    SetPrinter(std::move(FSavedPrinter));
    SetPrintDialogHandler(FSavedPrint);
    SetModalHandler(FSavedModal);
    SetFileDialogHandler(FSavedFile);
    SetMessageBoxHandler(FSavedBox);
  }

  std::string Path(const std::string& Name) const { return Folder.File(Name); }
  static QByteArray Contents(const std::string& FileName) {
    return QByteArray::fromStdString(testing::ReadFile(FileName));
  }
  static void Click(TControl* Button) { QTest::mouseClick(W(Button), Qt::LeftButton); }

  // Renders the first page of FileName (EPS when PostScript, else PDF)
  // with Ghostscript at 72 dots per inch and counts its dark pixels; -1
  // when it fails.
  int DarkPixelsRendered(const std::string& FileName, bool PostScript) {
    const std::string png = Path("rendered.png");
    std::filesystem::remove(png);
    std::string log;
    if (!testing::RenderWithGhostscript(FileName, png, 72, PostScript, log)) {
      ADD_FAILURE() << "gs: " << log;
      return -1;
    }
    const QImage rendered(QString::fromStdString(png));
    return rendered.isNull() ? -1 : testing::DarkPixels(rendered);
  }

  testing::TTempFolder Folder;
  std::string TypedName;
  int FilterIndex = 0;
  int ScalingDialogs = 0;
  std::vector<std::string> Messages;

 private:
  std::vector<TComponent*> FBefore;
  TMessageBoxHandler FSavedBox;
  TFileDialogHandler FSavedFile;
  TModalHandler FSavedModal;
  TPrintDialogHandler FSavedPrint;
  std::unique_ptr<TPrinter> FSavedPrinter;
};

TEST_F(SpeedBar, SavesTheGraphAsEPS) {
  TypedName = "graph.eps";
  Click(Form1->ImageFrame->SpeedButton3);
  EXPECT_TRUE(Messages.empty());
  const QByteArray eps = Contents(Path("graph.eps"));
  ASSERT_FALSE(eps.isEmpty());
  EXPECT_TRUE(eps.startsWith("%!PS-Adobe")) << eps.left(40).toStdString();
  EXPECT_TRUE(eps.contains("%%BoundingBox:"));
  EXPECT_TRUE(eps.contains("Ln test")) << "the y axis title";
  EXPECT_TRUE(eps.contains(" x")) << "the x axis title";

  // Ghostscript, when there is one, renders it without complaint: the axes,
  // their ticks and labels, at least.
  if (!testing::HaveGhostscript())
    GTEST_SKIP() << "gs is not installed; the EPS file was not rendered";
  EXPECT_GT(DarkPixelsRendered(Path("graph.eps"), true), 500);
}

TEST_F(SpeedBar, SavesThePictureAsBMPAndAsJPEG) {
  const QImage& picture = Form1->ImageFrame->Image->Picture();
  ASSERT_EQ(picture.size(), QSize(600, 400));

  // The bitmap type without an extension typed: the dialog adds "BMP".
  FilterIndex = 1;
  TypedName = "graph";
  Click(Form1->ImageFrame->SpeedButton2);
  const QByteArray bmp = Contents(Path("graph.BMP"));
  ASSERT_FALSE(bmp.isEmpty());
  EXPECT_TRUE(bmp.startsWith("BM"));
  const QImage fromBmp = QImage::fromData(bmp, "BMP").convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(fromBmp, picture.convertToFormat(QImage::Format_RGB32));

  // The JPEG type decides, whatever the typed extension.
  FilterIndex = 2;
  TypedName = "graph.bmp";
  Click(Form1->ImageFrame->SpeedButton2);
  const QByteArray jpeg = Contents(Path("graph.bmp"));
  ASSERT_GE(jpeg.size(), 2);
  EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
  EXPECT_EQ(QImage::fromData(jpeg, "JPEG").size(), QSize(600, 400));
  EXPECT_TRUE(Messages.empty());
}

TEST_F(SpeedBar, PrintsThePictureIntoAPDFFile) {
  Click(Form1->ImageFrame->SpeedButton4);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(ScalingDialogs, 1);
  EXPECT_EQ(Form1->PrintScale(), poNone);  // the choice is kept by the main form
  EXPECT_EQ(ImagePrintForm, nullptr);  // the print form went
  const QByteArray pdf = Contents(Path("graph.pdf"));
  EXPECT_TRUE(pdf.startsWith("%PDF")) << pdf.left(16).toStdString();
  if (testing::HaveGhostscript()) {
    EXPECT_GT(DarkPixelsRendered(Path("graph.pdf"), false), 0);
  }
  // The program goes on.
  EXPECT_EQ(Application->MainForm(), Form1);
  EXPECT_FALSE(Application->Terminated());
}

}  // namespace
}  // namespace korvane
