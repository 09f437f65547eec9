/*
 * Runs the frame's SaveAs against a scripted file dialog and checks what ends up in a temporary
 * folder. A TFileAnswer picks the type and types the name, a message box handler answers the
 * question about replacing a file, and a size limit forces writes to fail. The results are judged
 * by the file's leading bytes, its decoded picture and the folder's entries.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "FileSizeLimit.h"
#include "TestFolder.h"
#include "graph/frame/ImageFrameUnit.h"
#include "rtl/Exceptions.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace korvane {
namespace {

using testing::ReadFile;
using testing::TFileAnswer;
using testing::TFileSizeLimit;
using testing::TTempFolder;
using testing::WriteFile;

const std::string kPictureFilter = "Picture Bitmap (BMP)|*.BMP|JPEG Image|*.JPG";

// Both checks look at the signature at the start of the data, so the file's extension plays no
// part. Data shorter than the signature compares unequal and gives false.
bool IsBitmap(const std::string& Bytes) { return Bytes.compare(0, 2, "BM") == 0; }
bool IsJPEG(const std::string& Bytes) { return Bytes.compare(0, 3, "\xFF\xD8\xFF") == 0; }

class SaveAs : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    F = std::make_unique<TImageFrame>(nullptr);
    // The saved picture is expected to have exactly this size.
    F->Image->SetBounds(2, 36, 200, 150);
    F->InitGraph(30, 10, 190, 130, 5, 0, 0, 1, true, 5, " x", 0, 0, 1, true, 5, "y");
  }

  TTempFolder Folder;
  std::unique_ptr<TImageFrame> F;
};

TEST_F(SaveAs, TheFrameHasItsSaveAndPrintDialogs) {
  TSaveDialog* D = F->SaveDialog;
  ASSERT_NE(D, nullptr);
  EXPECT_EQ(F->FindComponent("SaveDialog"), D);
  EXPECT_EQ(D->Filter(), kPictureFilter);
  EXPECT_EQ(D->FilterIndex(), 1);
  EXPECT_EQ(D->DefaultExt(), "BMP");
  EXPECT_EQ(D->Options(), (TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofEnableSizing}));
  EXPECT_TRUE(D->OnTypeChange);
  ASSERT_NE(F->PrintDialog, nullptr);
  EXPECT_EQ(F->FindComponent("PrintDialog"), F->PrintDialog);
}

TEST_F(SaveAs, TheDefaultExtensionFollowsTheFileType) {
  struct TCase {
    int32_t Index;
    const char* Expected;
  };
  // The order matters, because an index with no rule of its own keeps the extension of the case
  // before: 0 and -1 give JPG only because they follow 2. Index 3 lies past the two filter entries
  // and leaves BMP in place.
  for (const TCase& C : {TCase{2, "JPG"}, TCase{1, "BMP"}, TCase{3, "BMP"}, TCase{2, "JPG"},
                         TCase{0, "JPG"}, TCase{-1, "JPG"}}) {
    SCOPED_TRACE(C.Index);
    F->SaveDialog->SetFilterIndex(C.Index);
    F->SaveDialogTypeChange(F->SaveDialog);
    EXPECT_EQ(F->SaveDialog->DefaultExt(), C.Expected);
  }
}

// The type chosen in the dialog decides the format; the typed name is
// completed with the default extension of that type when it has none.
TEST_F(SaveAs, TheChosenTypeDecidesTheFormat) {
  struct TCase {
    int32_t Type;  // 0: the dialog is cancelled
    const char* Typed;
    const char* Written;
    bool JPEG;
  };
  for (const TCase& C : {TCase{1, "pic", "pic.BMP", false}, TCase{2, "pic", "pic.JPG", true},
                         TCase{2, "pic.bmp", "pic.bmp", true},
                         TCase{1, "pic.jpg", "pic.jpg", false}, TCase{0, "pic", nullptr, false}}) {
    SCOPED_TRACE(C.Typed + std::string(" type ") + std::to_string(C.Type));
    // The dialog lives as long as the frame, so the type and extension left by the previous case
    // are reset first.
    F->SaveDialog->SetFilterIndex(1);
    F->SaveDialog->SetDefaultExt("BMP");
    TFileAnswer Answer([&](TFileDialogSession& S) {
      if (C.Type > 0) S.SelectFilter(C.Type);
      S.TypeFileName(Folder.File(C.Typed));
      return C.Type > 0;
    });
    F->SaveAs(nullptr);
    if (C.Written == nullptr) {
      EXPECT_TRUE(Folder.Entries().empty());
      continue;
    }
    EXPECT_EQ(Folder.Entries(), std::vector<std::string>{C.Written});
    const std::string Bytes = ReadFile(Folder.File(C.Written));
    EXPECT_EQ(IsJPEG(Bytes), C.JPEG);
    EXPECT_EQ(IsBitmap(Bytes), !C.JPEG);
    const QImage Saved = QImage::fromData(reinterpret_cast<const uchar*>(Bytes.data()),
                                          static_cast<int>(Bytes.size()));
    ASSERT_FALSE(Saved.isNull());
    EXPECT_EQ(Saved.size(), QSize(200, 150));
    // JPEG is lossy, so only the bitmap is compared pixel by pixel.
    if (!C.JPEG) {
      EXPECT_EQ(Saved.convertToFormat(QImage::Format_RGB32), F->Image->Picture());
    }
    // Each case expects its own file to be the only entry in the folder.
    std::filesystem::remove(Folder.File(C.Written));
  }
}

TEST_F(SaveAs, AnExistingFileIsReplacedOnlyWhenThePersonAgrees) {
  const std::string Name = Folder.File("pic.BMP");
  for (TModalResult Reply : {mrNo, mrYes}) {
    SCOPED_TRACE(Reply);
    // Written anew for each reply. The text does not begin with "BM", so a file that was kept is
    // told from one that was replaced.
    WriteFile(Name, "earlier");
    int Asked = 0;
    const TMessageBoxHandler Previous = SetMessageBoxHandler([&](const TMessageBoxRequest&) {
      ++Asked;
      return Reply;
    });
    TFileAnswer Answer([&](TFileDialogSession& S) {
      S.TypeFileName(Name);
      return true;
    });
    F->SaveAs(nullptr);
    // The handler refers to locals of this pass, so it must not outlive it.
    SetMessageBoxHandler(Previous);
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(IsBitmap(ReadFile(Name)), Reply == mrYes);
  }
}

TEST_F(SaveAs, AFailedSaveRaisesInOutErrorAndKeepsTheEarlierFile) {
  for (int32_t Type : {1, 2}) {
    SCOPED_TRACE(Type);
    const std::string Name = Folder.File(Type == 1 ? "pic.BMP" : "pic.JPG");
    // Written before the limit applies, and only 7 bytes long.
    WriteFile(Name, "earlier");
    const TMessageBoxHandler Previous =
        SetMessageBoxHandler([](const TMessageBoxRequest&) { return mrYes; });
    TFileAnswer Answer([&](TFileDialogSession& S) {
      S.SelectFilter(Type);
      S.TypeFileName(Name);
      return true;
    });
    {
      // Even at one bit per pixel the 200 by 150 bitmap needs 200 * 150 / 8 = 3750 bytes, far over
      // 100. The block ends the limit before the folder is checked and the next file is written.
      TFileSizeLimit Limit(100);
      EXPECT_THROW(F->SaveAs(nullptr), EInOutError);
    }
    SetMessageBoxHandler(Previous);
    // The person agreed to replace the file, yet its content must survive because the new one
    // could not be completed.
    EXPECT_EQ(ReadFile(Name), "earlier");
    EXPECT_EQ(Folder.Entries().size(), 1u);  // no temporary file is left
    std::filesystem::remove(Name);
  }
}

}  // namespace
}  // namespace korvane
