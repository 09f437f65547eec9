/*
 * Builds the print window from its stored description: the constructor registers the class, then
 * reads the description, and Loaded binds the image.
 */
#include "graph/frame/ImagePrintUnit.h"

#include "rtl/ClassRegistry.h"
#include "rtl/Properties.h"
#include "rtl/RunOnce.h"
#include "vcl/ControlProperties.h"

namespace korvane {

TImagePrintForm* ImagePrintForm = nullptr;

void TImagePrintForm::Register() {
  RunOnce([] {
    RegisterControlProperties();
    Published<TImagePrintForm, TForm>();
    RegisterClass<TImagePrintForm>();
  });
}

namespace {
const TRunAtLoad kRegistered(TImagePrintForm::Register);
}  // namespace

TImagePrintForm::TImagePrintForm(TComponent* AOwner) : TForm(AOwner) {
  Register();
  InitFromDescription(ImagePrintFormText);
}

void TImagePrintForm::Loaded() {
  TForm::Loaded();
  // PrintGraphImage draws through Image directly, so the description must hold a TImage of this
  // name.
  Image = As<TImage>(FindComponent("Image"));
}

}  // namespace korvane
