// Design-time registration of unit NumStrCt.
#include "numstrct/NumStrCt.h"
#include "package/Korvane.h"
#include "vcl/Palette.h"

extern "C" void Korvane_NumStrCt_Register() {
  using namespace korvane;
  RegisterComponents(KorvanePalettePage, {ComponentClass<TNumStrCt>()});
}
