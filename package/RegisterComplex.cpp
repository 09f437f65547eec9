// Design-time registration of unit Complex: the three panel kinds. Their
// common base TCustomComplex is abstract and is not offered.
#include "complex/panels/ComplexPanels.h"
#include "package/Korvane.h"
#include "vcl/Palette.h"

extern "C" void Korvane_Complex_Register() {
  using namespace korvane;
  RegisterComponents(
      KorvanePalettePage,
      {ComponentClass<TDComplex>(), ComponentClass<TPolarCompl>(), ComponentClass<TComplex>()});
}
