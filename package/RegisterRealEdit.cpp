// Design-time registration of unit RealEdit.
#include "package/Korvane.h"
#include "realedit/RealEdit.h"
#include "vcl/Palette.h"

extern "C" void Korvane_RealEdit_Register() {
  using namespace korvane;
  RegisterComponents(KorvanePalettePage, {ComponentClass<TRealEdit>()});
}
