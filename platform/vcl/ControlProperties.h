// The published properties of the controls, for form descriptions.
//
// RegisterControlProperties registers every class of this layer. A class
// derived from a control registers its own list against its base class,
// whose list it starts with; TControl's list holds Left, Top, Width, Height
// and Hint, and the abstract bases (TWinControl, TCustomControl,
// TCustomEdit, TCustomPanel, TCustomFrame, TCustomForm) publish nothing of
// their own, so that a descendant publishes the inherited properties it
// wants, in its own order, by name:
//
//   RegisterControlProperties();
//   auto p = Published<TRealEdit, TCustomEdit>();
//   p.Add<Extended>("Value", &TRealEdit::GetValue, &TRealEdit::SetValue);
//   ...
//   AddCustomEditProperties(p);  // Anchors ... OnStartDrag
//
// AddProperties adds inherited properties by name, each from the table of
// the base class that offers it (the *PropertyTable.h files), with the
// platform's storing rules: Color when ParentColor is off and it differs
// from the class's colour, Font when ParentFont is off, ShowHint when
// ParentShowHint is off, Ctl3D when ParentCtl3d is off, TabOrder when the
// control has a place in a tab order, Visible and Enabled when false,
// Anchors when not [akLeft, akTop], events when bound to a method of the
// root, and so on.
//
// The order of the names in every list here and in ControlProperties.cpp is
// the order in which form descriptions store the properties, and so part of
// the stored format: a description written by an earlier release is written
// again byte for byte only while it stays. It is the controls' own order, not
// an alphabetical one (ParentCtl3d before ParentColor); keep it as it is.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "rtl/Properties.h"
#include "vcl/ButtonPropertyTable.h"
#include "vcl/ControlPropertyTable.h"
#include "vcl/EditPropertyTable.h"
#include "vcl/FormPropertyTable.h"
#include "vcl/PanelPropertyTable.h"
#include "vcl/PropertyTable.h"

namespace korvane {

// Registers the published properties and the description classes of this
// layer, the colour names and the value names of its enumerations. Runs when
// the library is loaded; calling it again does nothing.
void RegisterControlProperties();

// The defaults of the panels and frames, whose face has the button colour
// and which take no focus.
inline constexpr TPropertyDefaults kPanelDefaults{.Color = clBtnFace, .TabStop = false};

namespace detail {

// Adds inherited property N of class T from the tables of its bases, the
// most derived first; false when none has it.
template <class T>
bool AddControlProperty(TPublished<T>& P, std::string_view N, const TPropertyDefaults& D) {
  static_assert(std::is_base_of_v<TControl, T>);
  return AddFromTables<T, TBitBtn, TButton, TSpeedButton, TSpinEdit, TCustomEdit, TCustomPanel,
                       TImage, TCustomForm, TWinControl, TControl>(P, N, D);
}

}  // namespace detail

// Adds the inherited properties Names of class T (a control), in that order.
// std::logic_error for a name that T does not have.
template <class T>
void AddProperties(TPublished<T>& P, std::initializer_list<std::string_view> Names,
                   const TPropertyDefaults& Defaults = {}) {
  for (std::string_view name : Names) {
    if (!detail::AddControlProperty(P, name, Defaults)) {
      throw std::logic_error("No published property " + std::string(name) + " for " +
                             T::StaticClassName());
    }
  }
}

// The inherited properties and events that an edit (a TCustomEdit
// descendant) publishes, in the edit's order (the stored order).
template <class T>
void AddCustomEditProperties(TPublished<T>& P) {
  static_assert(std::is_base_of_v<TCustomEdit, T>);
  AddProperties(P, {"Anchors",      "AutoSelect",  "AutoSize",     "BorderStyle", "CharCase",
                    "Color",        "Constraints", "Ctl3D",        "DragCursor",  "DragKind",
                    "DragMode",     "Enabled",     "Font",         "HelpContext", "HideSelection",
                    "MaxLength",    "ParentCtl3d", "ParentColor",  "ParentFont",  "ParentShowHint",
                    "PopupMenu",    "ReadOnly",    "ShowHint",     "TabOrder",    "TabStop",
                    "Text",         "Visible",     "OnChange",     "OnClick",     "OnDblClick",
                    "OnDragDrop",   "OnDragOver",  "OnEndDock",    "OnEndDrag",   "OnEnter",
                    "OnExit",       "OnKeyDown",   "OnKeyPress",   "OnKeyUp",     "OnMouseDown",
                    "OnMouseMove",  "OnMouseUp",   "OnStartDock",  "OnStartDrag"});
}

// The inherited properties and events that a panel of two edits (a
// TCustomPanel descendant) publishes, in the panel's order (the stored
// order); Caption is not among them.
template <class T>
void AddCustomPanelProperties(TPublished<T>& P, const TPropertyDefaults& Defaults = kPanelDefaults) {
  static_assert(std::is_base_of_v<TCustomPanel, T>);
  AddProperties(P,
                {"Anchors",      "BevelInner",  "BevelOuter",   "BevelWidth",     "Color",
                 "Constraints",  "Ctl3D",       "Enabled",      "Font",           "FullRepaint",
                 "HelpContext",  "ParentCtl3d", "ParentColor",  "ParentFont",     "ParentShowHint",
                 "PopupMenu",    "ShowHint",    "TabOrder",     "TabStop",        "Visible",
                 "OnCanResize",  "OnClick",     "OnConstrainedResize", "OnContextPopup",
                 "OnDblClick",   "OnEnter",     "OnExit",       "OnMouseDown",    "OnMouseMove",
                 "OnMouseUp"},
                Defaults);
}

}  // namespace korvane
