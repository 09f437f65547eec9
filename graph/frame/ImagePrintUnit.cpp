#include "graph/frame/ImagePrintUnit.h"

#include "rtl/ClassRegistry.h"
#include "rtl/Properties.h"
#include "vcl/ControlProperties.h"

namespace korvane {

TImagePrintForm* ImagePrintForm = nullptr;

void TImagePrintForm::Register() {
  static const bool done = [] {
    RegisterControlProperties();
    Published<TImagePrintForm, TForm>();
    RegisterClass<TImagePrintForm>();
    return true;
  }();
  (void)done;
}

namespace {
const bool kRegistered = (TImagePrintForm::Register(), true);
}  // namespace

TImagePrintForm::TImagePrintForm(TComponent* AOwner) : TForm(AOwner) {
  Register();
  InitFromDescription(ImagePrintFormText);
}

void TImagePrintForm::Loaded() {
  TForm::Loaded();
  Image = As<TImage>(FindComponent("Image"));
}

}  // namespace korvane
