#include "demo/TestUnit.h"

#include <string>

#include "rtl/ClassRegistry.h"
#include "rtl/Properties.h"
#include "rtl/RunOnce.h"
#include "vcl/ControlProperties.h"
#include "vcl/ExtCtrls.h"

namespace korvane {

TForm1* Form1 = nullptr;

namespace {

// The part Name of Form, of class T; a description without it cannot make
// this form.
template <class T>
T* Part(TComponent& Form, const char* Name) {
  TComponent* c = Form.FindComponent(Name);
  T* part = dynamic_cast<T*>(c);
  if (part == nullptr) {
    throw EReadError(0, std::string(c == nullptr ? "Missing " : "Wrong class of ") + Name +
                            " in the description of " + Form.ClassName());
  }
  return part;
}

}  // namespace

void RegisterTestUnit() {
  RunOnce([] {
    RegisterControlProperties();
    RegisterRealEditProperties();
    RegisterImageFrameProperties();
    Published<TForm1, TForm>()
        .Method("FormCreate", &TForm1::FormCreate)
        .Method("BitBtn2Click", &TForm1::BitBtn2Click);
    RegisterClass<TForm1>();
  });
}

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  RegisterTestUnit();
  InitFromDescription(Form1Text);
}

void TForm1::Loaded() {
  TForm::Loaded();
  ImageFrame = Part<TImageFrame>(*this, "ImageFrame");
  yEnd = Part<TRealEdit>(*this, "yEnd");
  yStart = Part<TRealEdit>(*this, "yStart");
  yDiv = Part<TSpinEdit>(*this, "yDiv");
  xStart = Part<TRealEdit>(*this, "xStart");
  xEnd = Part<TRealEdit>(*this, "xEnd");
  xDiv = Part<TSpinEdit>(*this, "xDiv");
  BitBtn1 = Part<TBitBtn>(*this, "BitBtn1");
  BitBtn2 = Part<TBitBtn>(*this, "BitBtn2");
}

void TForm1::FormCreate(TObject*) {
  ImageFrame->InitGraph(80, 10, 580, 310, 7,  //
                        0, 0, 1, true, 5, " x",  //
                        0, 1, 10, true, 5, "Ln test ");
  TGraphAxis& y = *ImageFrame->Axes[1];
  y.LogScale = true;
  y.SetRange(1, 10);  // the logarithmic mapping takes effect now
  ImageFrame->DrawGraph();
}

void TForm1::BitBtn2Click(TObject*) {
  // The spin values are stored as they are: the number of labelled
  // positions, not of intervals. The edits are read in the order start,
  // end, since reading one may report a bad text.
  TGraphAxis& x = *ImageFrame->Axes[0];
  x.Divisions = static_cast<double>(xDiv->Value());
  const Extended x0 = xStart->Value();
  const Extended x1 = xEnd->Value();
  x.SetRange(x0, x1);

  TGraphAxis& y = *ImageFrame->Axes[1];
  y.Divisions = static_cast<double>(yDiv->Value());
  const Extended y0 = yStart->Value();
  const Extended y1 = yEnd->Value();
  y.SetRange(y0, y1);

  ImageFrame->DrawGraph();
}

}  // namespace korvane
