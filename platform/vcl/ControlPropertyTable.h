// The inherited properties that every control (TControl) and every windowed
// control (TWinControl) offers its descendants.
#pragma once

#include "vcl/Controls.h"
#include "vcl/PropertyTable.h"

namespace korvane::detail {

// Pairs the name of an inherited property or event with a small function that registers it on a
// descendant class T, giving its accessors and the rule that decides when its value is stored. A
// name passed to AddProperties is looked up in these tables, and its function then runs with an
// adder A. Storing rules that differ between classes read A.Defaults, such as the colour or the
// tab stop; the others are fixed here. What needs keyboard focus or a place in the tab order is
// kept apart in the TWinControl table, along with the Ctl3D pair.
template <>
struct TPropertyTable<TControl> {
  template <class T>
  static constexpr TPropertyEntry<T> Entries[] = {
      {"Align", [](auto& A) {
         A.template Add<TAlign>(&TControl::Align, &TControl::SetAlign).Default(alNone);
       }},
      {"Anchors", [](auto& A) {
         A.template Add<TAnchors>(&TControl::Anchors, &TControl::SetAnchors)
             .Default(TAnchors{akLeft, akTop});
       }},
      {"Color", [](auto& A) {
         // Both values are copied into locals because the rule below is evaluated later, once per
         // control, and must not depend on A.
         const TColor color = A.Defaults.Color;
         const bool always = A.Defaults.ColorAlwaysStored;
         // With kPanelDefaults, a panel that has its own colour clBtnFace stores nothing, while
         // one with another colour stores it. ColorAlwaysStored drops that comparison, but a
         // colour taken from the parent is still left out.
         A.AddColor(&TControl::Color, &TControl::SetColor).StoredWhen([color, always](T& C) {
           return !C.ParentColor() && (always || C.Color() != color);
         });
       }},
      {"Constraints", [](auto& A) { A.AddObject(&TControl::Constraints); }},
      {"DragCursor", [](auto& A) {
         A.template Add<TCursor>(&TControl::DragCursor, &TControl::SetDragCursor).Default(crDrag);
       }},
      {"DragKind", [](auto& A) {
         A.template Add<TDragKind>(&TControl::DragKind, &TControl::SetDragKind).Default(dkDrag);
       }},
      {"DragMode", [](auto& A) {
         A.template Add<TDragMode>(&TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
       }},
      {"Enabled", [](auto& A) {
         A.template Add<bool>(&TControl::Enabled, &TControl::SetEnabled).Default(true);
       }},
      {"Font", [](auto& A) {
         // A font taken from the parent is copied again when the control is inserted, so only an
         // own font is stored. Changing the font object by hand turns ParentFont off and so makes
         // it stored.
         A.AddObject(&TControl::Font).StoredWhen([](T& C) { return !C.ParentFont(); });
       }},
      {"HelpContext", [](auto& A) {
         A.template Add<int32_t>(&TControl::HelpContext, &TControl::SetHelpContext).Default(0);
       }},
      {"ParentColor", [](auto& A) {
         A.template Add<bool>(&TControl::ParentColor, &TControl::SetParentColor).Default(false);
       }},
      {"ParentFont", [](auto& A) {
         A.template Add<bool>(&TControl::ParentFont, &TControl::SetParentFont)
             .Default(A.Defaults.ParentFont);
       }},
      {"ParentShowHint", [](auto& A) {
         A.template Add<bool>(&TControl::ParentShowHint, &TControl::SetParentShowHint)
             .Default(true);
       }},
      {"PopupMenu", [](auto& A) {
         A.template Add<TComponent*>(&TControl::PopupMenu, &TControl::SetPopupMenu);
       }},
      {"ShowHint", [](auto& A) {
         // Setting ShowHint turns ParentShowHint off, so a value written for a control that
         // follows its parent would cut that link when read back.
         A.template Add<bool>(&TControl::ShowHint, &TControl::SetShowHint)
             .StoredWhen([](T& C) { return !C.ParentShowHint(); });
       }},
      {"Visible", [](auto& A) {
         A.template Add<bool>(&TControl::Visible, &TControl::SetVisible)
             .Default(A.Defaults.Visible);
       }},
      {"OnClick", [](auto& A) { A.AddEvent(&TControl::OnClick); }},
      {"OnDblClick", [](auto& A) { A.AddEvent(&TControl::OnDblClick); }},
      {"OnMouseDown", [](auto& A) { A.AddEvent(&TControl::OnMouseDown); }},
      {"OnMouseMove", [](auto& A) { A.AddEvent(&TControl::OnMouseMove); }},
      {"OnMouseUp", [](auto& A) { A.AddEvent(&TControl::OnMouseUp); }},
      {"OnResize", [](auto& A) { A.AddEvent(&TControl::OnResize); }},
      {"OnCanResize", [](auto& A) { A.AddEvent(&TControl::OnCanResize); }},
      {"OnConstrainedResize", [](auto& A) { A.AddEvent(&TControl::OnConstrainedResize); }},
      {"OnContextPopup", [](auto& A) { A.AddEvent(&TControl::OnContextPopup); }},
      {"OnDragDrop", [](auto& A) { A.AddEvent(&TControl::OnDragDrop); }},
      {"OnDragOver", [](auto& A) { A.AddEvent(&TControl::OnDragOver); }},
      {"OnEndDock", [](auto& A) { A.AddEvent(&TControl::OnEndDock); }},
      {"OnEndDrag", [](auto& A) { A.AddEvent(&TControl::OnEndDrag); }},
      {"OnStartDock", [](auto& A) { A.AddEvent(&TControl::OnStartDock); }},
      {"OnStartDrag", [](auto& A) { A.AddEvent(&TControl::OnStartDrag); }},
  };
};

// "ParentCtl3d", with a small d unlike its accessors, is the name that stored
// descriptions carry: kept as it is spelled.
template <>
struct TPropertyTable<TWinControl> {
  template <class T>
  static constexpr TPropertyEntry<T> Entries[] = {
      {"Ctl3D", [](auto& A) {
         // The class picks one of two rules. By parent, the value is stored whenever ParentCtl3D
         // is off, even when it is true; otherwise it is compared with true, whether inherited or
         // not.
         auto p = A.template Add<bool>(&TWinControl::Ctl3D, &TWinControl::SetCtl3D);
         if (A.Defaults.Ctl3DStoredByParent) {
           p.StoredWhen([](T& C) { return !C.ParentCtl3D(); });
         } else {
           p.Default(true);
         }
       }},
      {"ParentCtl3d", [](auto& A) {
         A.template Add<bool>(&TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D)
             .Default(true);
       }},
      {"TabOrder", [](auto& A) {
         // TabOrder is -1 without a parent, so such a control stores nothing, while the first
         // child's 0 is stored.
         A.template Add<int32_t>(&TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
       }},
      {"TabStop", [](auto& A) {
         A.template Add<bool>(&TWinControl::TabStop, &TWinControl::SetTabStop)
             .Default(A.Defaults.TabStop);
       }},
      {"OnEnter", [](auto& A) { A.AddEvent(&TWinControl::OnEnter); }},
      {"OnExit", [](auto& A) { A.AddEvent(&TWinControl::OnExit); }},
      {"OnKeyDown", [](auto& A) { A.AddEvent(&TWinControl::OnKeyDown); }},
      {"OnKeyPress", [](auto& A) { A.AddEvent(&TWinControl::OnKeyPress); }},
      {"OnKeyUp", [](auto& A) { A.AddEvent(&TWinControl::OnKeyUp); }},
  };
};

}  // namespace korvane::detail
