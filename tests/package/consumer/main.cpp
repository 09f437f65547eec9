// Shows a number in a TRealEdit of the installed package and reads typed
// text back. Exit status 0 when both come out as expected. Run with
// QT_QPA_PLATFORM=offscreen where there is no display.
#include <cstdio>

#include "realedit/RealEdit.h"
#include "rtl/Component.h"
#include "rtl/Separators.h"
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
  std::printf("TRealEdit shows '%s' and reads '2,5e1' as %g\n", shown.c_str(), static_cast<double>(read));
  return shown == "1.5" && read == 25 ? 0 : 1;
}
