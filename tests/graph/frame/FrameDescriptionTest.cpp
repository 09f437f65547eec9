// The frame's own description: what it writes reads back into another
// frame unchanged, the events it binds are the frame's methods, and hosts
// can place several frames and override their parts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graph/frame/ImageFrameUnit.h"
#include "rtl/FormDescription.h"
#include "rtl/Properties.h"
#include "vcl/Buttons.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/WidgetHandle.h"

namespace korvane {
namespace {

class FrameDescription : public ::testing::Test {
 protected:
  void SetUp() override { EnsureQtApplication(); }
};

TEST_F(FrameDescription, WrittenTextReadsBackUnchanged) {
  TImageFrame Fresh(nullptr);
  const std::string Written = WriteDescription(Fresh);
  // The events are stored by the names of the frame's methods, and the
  // buttons stand in the speed bar's block.
  for (const char* Part :
       {"  TPanel SpeedBar {\n", "    TSpeedButton SpeedButton2 {\n", "      OnClick = SaveAs\n",
        "      OnClick = SavePS\n", "      OnClick = ImagePrint\n",
        "    OnMouseMove = ImageMouseMove\n", "    OnTypeChange = SaveDialogTypeChange\n"}) {
    EXPECT_NE(Written.find(Part), std::string::npos) << Part << "\nnot in\n" << Written;
  }

  TImageFrame Other(nullptr);
  ReadDescription(Written, Other);
  EXPECT_EQ(WriteDescription(Other), Written);
  // The handlers read are bound to the frame they were read into.
  EXPECT_EQ(HandlerMethodName(Other.SaveDialog->OnTypeChange), "SaveDialogTypeChange");
  Other.SaveDialog->SetFilterIndex(2);
  Other.SaveDialog->OnTypeChange(Other.SaveDialog);
  EXPECT_EQ(Other.SaveDialog->DefaultExt(), "JPG");
  EXPECT_EQ(Fresh.SaveDialog->DefaultExt(), "BMP");
}

TEST_F(FrameDescription, HostsPlaceSeveralFramesAndSizeTheirPictures) {
  TForm Host(nullptr);
  auto* A = new TImageFrame(&Host);
  auto* B = new TImageFrame(&Host);
  A->SetName("FrameA");
  B->SetName("FrameB");
  EXPECT_NE(A->Image, B->Image);
  EXPECT_EQ(A->Image->Owner(), A);
  EXPECT_EQ(B->SpeedButton3->Owner(), B->SpeedBar);

  // A host's block for the frame fills the parts the frame made; a size
  // read for the picture control resizes the picture.
  ReadDescription(
      "korvane form 1\n"
      "TImageFrame FrameB {\n"
      "  TImage Image {\n    Width = 120\n    Height = 80\n  }\n"
      "}\n",
      *B);
  EXPECT_EQ(B->Image->Picture().size(), QSize(120, 80));
  EXPECT_EQ(A->Image->Picture().size(), QSize(350, 250));
  EXPECT_EQ(B->ComponentCount(), A->ComponentCount());
}

TEST_F(FrameDescription, APartOfAnotherClassIsAReadError) {
  TImageFrame F(nullptr);
  EXPECT_THROW(ReadDescription("korvane form 1\nTImageFrame {\n  TPanel Image {\n  }\n}\n", F),
               EReadError);
  EXPECT_EQ(F.FindComponent("Image"), F.Image);
}

}  // namespace
}  // namespace korvane
