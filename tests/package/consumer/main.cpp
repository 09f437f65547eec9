// Shows a number in a TRealEdit of the installed package, reads typed text
// back, and lays out a plot frame of the installed plotting library. Exit
// status 0 when everything comes out as expected. Run with
// QT_QPA_PLATFORM=offscreen where there is no display.
#include <cstdio>

#include "graph/frame/ImageFrame.h"
#include "realedit/RealEdit.h"
#include "rtl/Component.h"
#include "rtl/Separators.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

int main() {
  using namespace korvane;
  DecimalSeparator = '.';
  ThousandSeparator = ',';
  Application->Initialize();
  TComponent owner(nullptr);
  auto* edit = new TRealEdit(&owner);
  edit->SetValue(1.5L);
  const std::string shown = edit->Text();
  edit->SetText("2,5e1");
  const Extended read = edit->Value();
  std::printf("TRealEdit shows '%s' and reads '2,5e1' as %g\n", shown.c_str(),
              static_cast<double>(read));

  auto* frame = new TImageFrame(&owner);
  frame->Image->SetBounds(0, 0, 300, 200);
  frame->InitGraph(40, 10, 280, 170, 7, 0, 0, 1, true, 5, " x", 0, 1, 100, true, 5, "y ");
  frame->Axes[1]->LogScale = true;
  frame->Axes[1]->SetRange(1, 100);
  frame->DrawGraph();
  const TColor corner = frame->Image->Canvas()->Pixel(40, 170);  // where the axes meet
  std::printf("TImageFrame: y axis %s, pixel at the origin %06X\n",
              frame->Axes[1]->LogActive ? "logarithmic" : "linear", static_cast<unsigned>(corner));
  return shown == "1.5" && read == 25 && frame->Axes[1]->LogActive && corner == clBlack ? 0 : 1;
}
