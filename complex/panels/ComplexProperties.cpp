// The published properties of the complex panels, and the three kinds for
// description readers.
#include "complex/panels/ComplexKinds.h"
#include "realedit/RealEdit.h"
#include "rtl/ClassRegistry.h"
#include "rtl/Properties.h"
#include "vcl/Controls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"

namespace korvane {

namespace {

// The panel's own properties (forwarded to its edits), then those of the
// panel control in the order in which the panels publish them, then each
// kind's value properties. The popup-menu property and the context-popup
// event of that list are left out: the controls have no such properties.
// The edits are made by the panel itself and are not stored with it.
void RegisterOnce() {
  RegisterRealEditProperties();  // the edit, its format object, TNumStrCt
  RegisterEnumNames<TAnchorKind>({"akLeft", "akTop", "akRight", "akBottom"});
  RegisterEnumNames<TBevelCut>({"bvNone", "bvLowered", "bvRaised", "bvSpace"});

  auto p = Published<TCustomComplex, TComponent>();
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

  p.Add<TAnchors>("Anchors", &TCustomComplex::Anchors, &TCustomComplex::SetAnchors)
      .Default(TAnchors{akLeft, akTop});
  p.Add<TBevelCut>("BevelInner", &TCustomComplex::BevelInner, &TCustomComplex::SetBevelInner)
      .Default(bvNone);
  p.Add<TBevelCut>("BevelOuter", &TCustomComplex::BevelOuter, &TCustomComplex::SetBevelOuter)
      .Default(bvRaised);
  p.Add<int32_t>("BevelWidth", &TCustomComplex::BevelWidth, &TCustomComplex::SetBevelWidth)
      .Default(1);
  p.AddColor("Color", &TCustomComplex::Color, &TCustomComplex::SetColor)
      .StoredWhen([](TCustomComplex& C) { return !C.ParentColor() && C.Color() != clBtnFace; });
  p.AddObject("Constraints", &TCustomComplex::Constraints);
  p.Add<bool>("Ctl3D", &TCustomComplex::Ctl3D, &TCustomComplex::SetCtl3D).Default(true);
  p.Add<bool>("Enabled", &TCustomComplex::Enabled, &TCustomComplex::SetEnabled).Default(true);
  p.AddObject("Font", &TCustomComplex::Font).StoredWhen([](TCustomComplex& C) {
    return !C.ParentFont();
  });
  p.Add<bool>("FullRepaint", &TCustomComplex::FullRepaint, &TCustomComplex::SetFullRepaint)
      .Default(true);
  p.Add<int32_t>("HelpContext", &TCustomComplex::HelpContext, &TCustomComplex::SetHelpContext)
      .Default(0);
  p.Add<bool>("ParentCtl3d", &TCustomComplex::ParentCtl3D, &TCustomComplex::SetParentCtl3D)
      .Default(true);
  p.Add<bool>("ParentColor", &TCustomComplex::ParentColor, &TCustomComplex::SetParentColor)
      .Default(false);
  p.Add<bool>("ParentFont", &TCustomComplex::ParentFont, &TCustomComplex::SetParentFont)
      .Default(true);
  p.Add<bool>("ParentShowHint", &TCustomComplex::ParentShowHint,
              &TCustomComplex::SetParentShowHint)
      .Default(true);
  p.Add<bool>("ShowHint", &TCustomComplex::ShowHint, &TCustomComplex::SetShowHint)
      .StoredWhen([](TCustomComplex& C) { return !C.ParentShowHint(); });
  // A control without a parent has no place in a tab order.
  p.Add<int32_t>("TabOrder", &TCustomComplex::TabOrder, &TCustomComplex::SetTabOrder)
      .StoredWhen([](TCustomComplex& C) { return C.TabOrder() >= 0; });
  p.Add<bool>("TabStop", &TCustomComplex::TabStop, &TCustomComplex::SetTabStop).Default(false);
  p.Add<bool>("Visible", &TCustomComplex::Visible, &TCustomComplex::SetVisible).Default(true);
  p.Add<TCanResizeEvent>("OnCanResize", &TCustomComplex::OnCanResize,
                         &TCustomComplex::OnCanResize);
  p.Add<TNotifyEvent>("OnClick", &TCustomComplex::OnClick, &TCustomComplex::OnClick);
  p.Add<TConstrainedResizeEvent>("OnConstrainedResize", &TCustomComplex::OnConstrainedResize,
                                 &TCustomComplex::OnConstrainedResize);
  p.Add<TNotifyEvent>("OnDblClick", &TCustomComplex::OnDblClick, &TCustomComplex::OnDblClick);
  p.Add<TNotifyEvent>("OnEnter", &TCustomComplex::OnEnter, &TCustomComplex::OnEnter);
  p.Add<TNotifyEvent>("OnExit", &TCustomComplex::OnExit, &TCustomComplex::OnExit);
  p.Add<TMouseEvent>("OnMouseDown", &TCustomComplex::OnMouseDown, &TCustomComplex::OnMouseDown);
  p.Add<TMouseMoveEvent>("OnMouseMove", &TCustomComplex::OnMouseMove,
                         &TCustomComplex::OnMouseMove);
  p.Add<TMouseEvent>("OnMouseUp", &TCustomComplex::OnMouseUp, &TCustomComplex::OnMouseUp);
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
  static const bool done = (RegisterOnce(), true);
  (void)done;
}

}  // namespace korvane
