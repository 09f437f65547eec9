// The published properties of the complex panels, and the three kinds for
// description readers.
#include "complex/panels/ComplexKinds.h"
#include "realedit/RealEdit.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Properties.h"
#include "rtl/RunOnce.h"
#include "vcl/ControlProperties.h"

namespace korvane {

namespace {

// The control's place and hint, the panel's own properties (forwarded to its
// edits), then the inherited panel properties in the order in which the
// panels publish them, then each kind's value properties (the order stored
// descriptions hold them in, kept as it is). Ctl3D is stored
// when it is off, whatever ParentCtl3d says. The edits are made by the panel
// itself and are not stored with it.
void RegisterOnce() {
  RegisterRealEditProperties();  // the controls, the edit, its format object, TNumStrCt

  auto p = Published<TCustomComplex, TCustomPanel>();
  p.Add<TComponent*>("FormatControl", &TCustomComplex::FormatControl,
                     &TCustomComplex::SetFormatControl);
  // The nested settings go to each edit's own format object.
  p.AddObject("StringFormat1", &TCustomComplex::StringFormat1);
  p.AddObject("StringFormat2", &TCustomComplex::StringFormat2);
  p.Add<bool>("ValueFormat", &TCustomComplex::ValueFormat, &TCustomComplex::SetValueFormat)
      .Default(false);
  p.Add<TWinControl*>("NextOnEnter", &TCustomComplex::NextOnEnter,
                      &TCustomComplex::SetNextOnEnter);
  p.Add<bool>("RaiseConvertError", &TCustomComplex::RaiseConvertError,
              &TCustomComplex::SetRaiseConvertError)
      .Default(false);
  p.Add<TNotifyEvent>("OnConvertError", &TCustomComplex::OnConvertError,
                      &TCustomComplex::SetOnConvertError);
  p.Add<bool>("HideSelection", &TCustomComplex::HideSelection, &TCustomComplex::SetHideSelection)
      .Default(true);
  p.Add<int32_t>("MaxLength", &TCustomComplex::MaxLength, &TCustomComplex::SetMaxLength)
      .Default(0);
  p.Add<bool>("ReadOnly", &TCustomComplex::ReadOnly, &TCustomComplex::SetReadOnly).Default(false);
  p.Add<TNotifyEvent>("OnChange", &TCustomComplex::OnChange, &TCustomComplex::SetOnChange);

  TPropertyDefaults panel = kPanelDefaults;
  panel.Ctl3DStoredByParent = false;
  AddCustomPanelProperties(p, panel);
  p.OwnedComponentsStored(false);

  // No default declared: a value is stored when it is not 0 (the rule for
  // reals). Reading applies Re then Im, and Norm then Arg.
  auto d = Published<TDComplex, TCustomComplex>();
  d.Add<Extended>("Re", &TDComplex::GetRe, &TDComplex::SetRe);
  d.Add<Extended>("Im", &TDComplex::GetIm, &TDComplex::SetIm);

  auto q = Published<TPolarCompl, TCustomComplex>();
  q.Add<Extended>("Norm", &TPolarCompl::GetNorm, &TPolarCompl::SetNorm);
  q.Add<Extended>("Arg", &TPolarCompl::GetArg, &TPolarCompl::SetArg);

  auto s = Published<TComplex, TCustomComplex>();
  s.Add<bool>("PolarView", &TComplex::PolarView, &TComplex::SetPolarView).Default(false);

  RegisterClass<TDComplex>();
  RegisterClass<TPolarCompl>();
  RegisterClass<TComplex>();
}

}  // namespace

void RegisterComplexPanelProperties() {
  RunOnce([] { RegisterOnce(); });
}

}  // namespace korvane
