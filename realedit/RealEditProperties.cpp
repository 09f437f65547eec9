// The published properties of TRealEdit, and the class for description
// readers.
#include "realedit/RealEdit.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Properties.h"
#include "rtl/RunOnce.h"
#include "vcl/ControlProperties.h"

namespace korvane {

namespace {

// After the control's own list (position, size, hint): the edit's own
// properties, then the inherited edit properties and events that a number
// edit publishes, in that order: the order stored descriptions hold them in.
void RegisterOnce() {
  RegisterControlProperties();  // the edit control's list, TFont, enumerations
  RegisterFormatProperties();   // StringFormat's own properties, TNumStrCt

  auto p = Published<TRealEdit, TCustomEdit>();
  // Written when not 0 (the rule for reals).
  p.Add<Extended>("Value", &TRealEdit::GetValue, &TRealEdit::SetValue);
  // Not stored when empty (the rule for references).
  p.Add<TComponent*>("FormatControl", &TRealEdit::FormatControl, &TRealEdit::SetFormatControl);
  p.AddObject("StringFormat", &TRealEdit::StringFormat);
  p.Add<bool>("ValueFormat", &TRealEdit::ValueFormat, &TRealEdit::SetValueFormat).Default(false);
  p.Add<bool>("RaiseConvertError", &TRealEdit::RaiseConvertError,
              &TRealEdit::SetRaiseConvertError)
      .Default(false);
  p.Add<TWinControl*>("NextOnEnter", &TRealEdit::NextOnEnter, &TRealEdit::SetNextOnEnter);
  // Events are stored by the name of the root's method they are bound to.
  p.Add<TNotifyEvent>("OnConvertError", &TRealEdit::OnConvertError,
                      &TRealEdit::SetOnConvertError);
  p.Add<TNotifyEvent>("OnEnterPress", &TRealEdit::OnEnterPress, &TRealEdit::SetOnEnterPress);
  // CharCase among them keeps the edit control's default (normal case),
  // although a number edit starts in upper case: every stored number edit
  // records its case.
  AddCustomEditProperties(p);
  RegisterClass<TRealEdit>();
}

}  // namespace

void RegisterRealEditProperties() {
  RunOnce([] { RegisterOnce(); });
}

}  // namespace korvane
