// The output commands of the plot frame's speed bar: the picture saved as
// a BMP or JPEG file, the graph written as EPS (ImageFrameEps.cpp) and the
// picture printed on one page with the scaling the person chooses.
#include <QImage>
#include <cstdint>
#include <memory>

#include "graph/frame/ImageFrame.h"
#include "graph/frame/ImagePrintUnit.h"
#include "graph/frame/PrintScalingUnit.h"
#include "rtl/Exceptions.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/ImageFiles.h"

namespace korvane {

void SaveGraphPS(TImageFrame& Frame, TObject* Sender);

namespace {

// The index of the JPEG entry of the picture filter.
constexpr int32_t kJPEGFilterIndex = 2;

void SaveGraphImage(TImageFrame& Frame, TObject* /*Sender*/) {
  TSaveDialog* D = Frame.SaveDialog;
  if (D == nullptr || !D->Execute()) return;
  // The chosen file type decides, not the extension of the typed name.
  if (D->FilterIndex() == kJPEGFilterIndex)
    SaveJPEGFile(*Frame.Image, D->FileName());
  else
    SaveBitmapFile(*Frame.Image, D->FileName());
}

void PrintGraphImage(TImageFrame& Frame, TObject* /*Sender*/) {
  // The print form goes in every case, also after an error.
  struct TRelease {
    ~TRelease() {
      delete ImagePrintForm;
      ImagePrintForm = nullptr;
    }
  } Release;
  const QImage& Picture = Frame.Image->Picture();
  const int32_t W = Picture.width();
  const int32_t H = Picture.height();
  Application->CreateForm(ImagePrintForm);
  TImagePrintForm* P = ImagePrintForm;
  // The form's image takes the picture's size and a copy of it.
  P->SetClientHeight(H);
  P->SetClientWidth(W);
  P->Image->Canvas()->CopyRect(Rect(0, 0, W, H), Frame.Image->Canvas(), Rect(0, 0, W, H));
  P->Show();
  // The choice of scaling is kept by the form the frame stands on.
  auto* Owner = As<TForm>(Frame.Owner());
  if (Owner == nullptr) throw EInvalidCast();
  if (!TPrintScalingDialog::Execute(Owner)) return;
  if (Frame.PrintDialog == nullptr || !Frame.PrintDialog->Execute()) return;
  P->SetPrintScale(Owner->PrintScale());
  P->Print();
  P->Close();
}

}  // namespace

TFrameCommands StandardFrameCommands() {
  TFrameCommands C;
  C.SaveAs = SaveGraphImage;
  C.SavePS = SaveGraphPS;
  C.ImagePrint = PrintGraphImage;
  return C;
}

void TImageFrame::SaveDialogTypeChange(TObject* /*Sender*/) {
  if (SaveDialog == nullptr) return;
  switch (SaveDialog->FilterIndex()) {
    case 1: SaveDialog->SetDefaultExt("BMP"); break;
    case kJPEGFilterIndex: SaveDialog->SetDefaultExt("JPG"); break;
    default: break;
  }
}

}  // namespace korvane
