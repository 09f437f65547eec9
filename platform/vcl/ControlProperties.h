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
// AddProperties adds inherited properties by name with the platform's
// storing rules: Color when ParentColor is off and it differs from the
// class's colour, Font when ParentFont is off, ShowHint when ParentShowHint
// is off, Ctl3D when ParentCtl3d is off, TabOrder when the control has a
// place in a tab order, Visible and Enabled when false, Anchors when not
// [akLeft, akTop], events when bound to a method of the root, and so on.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "rtl/Properties.h"
#include "vcl/Buttons.h"
#include "vcl/Controls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/Spin.h"
#include "vcl/StdCtrls.h"

class QImage;

namespace korvane {

// Registers the published properties and the description classes of this
// layer, the colour names and the value names of its enumerations. Runs when
// the library is loaded; calling it again does nothing.
void RegisterControlProperties();

// A picture as text (PNG in base 64; empty for no picture), and back.
// EConvertError for text that is not such a picture.
std::string GlyphToText(const QImage& Glyph);
QImage TextToGlyph(const std::string& Text);

// The defaults that differ between classes.
struct TPropertyDefaults {
  TColor Color = clWindow;         // Color is not stored while it is this
  bool ColorAlwaysStored = false;  // Color stored whenever ParentColor is off
  bool TabStop = true;
  bool ParentFont = true;
  bool Visible = true;
};

namespace detail {

template <class T>
bool AddControlProperty(TPublished<T>& P, std::string_view N, const TPropertyDefaults& D);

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
// descendant) publishes, in the edit's order.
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
// TCustomPanel descendant) publishes, in the panel's order; Caption is not
// among them.
template <class T>
void AddCustomPanelProperties(TPublished<T>& P) {
  static_assert(std::is_base_of_v<TCustomPanel, T>);
  TPropertyDefaults d;
  d.Color = clBtnFace;
  d.TabStop = false;
  AddProperties(P, {"Anchors",      "BevelInner",  "BevelOuter",   "BevelWidth",     "Color",
                    "Constraints",  "Ctl3D",       "Enabled",      "Font",           "FullRepaint",
                    "HelpContext",  "ParentCtl3d", "ParentColor",  "ParentFont",     "ParentShowHint",
                    "PopupMenu",    "ShowHint",    "TabOrder",     "TabStop",        "Visible",
                    "OnCanResize",  "OnClick",     "OnConstrainedResize", "OnContextPopup",
                    "OnDblClick",   "OnEnter",     "OnExit",       "OnMouseDown",    "OnMouseMove",
                    "OnMouseUp"},
                d);
}

namespace detail {

template <class T>
bool AddControlProperty(TPublished<T>& P, std::string_view N, const TPropertyDefaults& D) {
  static_assert(std::is_base_of_v<TControl, T>);
  constexpr bool kWin = std::is_base_of_v<TWinControl, T>;
  constexpr bool kEdit = std::is_base_of_v<TCustomEdit, T>;
  constexpr bool kPanel = std::is_base_of_v<TCustomPanel, T>;
  constexpr bool kForm = std::is_base_of_v<TCustomForm, T>;
  constexpr bool kButton = std::is_base_of_v<TButton, T>;
  constexpr bool kBitBtn = std::is_base_of_v<TBitBtn, T>;
  constexpr bool kSpeed = std::is_base_of_v<TSpeedButton, T>;
  constexpr bool kSpin = std::is_base_of_v<TSpinEdit, T>;
  constexpr bool kImage = std::is_base_of_v<TImage, T>;
  const std::string name(N);

  // --- every control
  if (N == "Align") {
    P.template Add<TAlign>(name, &TControl::Align, &TControl::SetAlign).Default(alNone);
    return true;
  }
  if (N == "Anchors") {
    P.template Add<TAnchors>(name, &TControl::Anchors, &TControl::SetAnchors)
        .Default(TAnchors{akLeft, akTop});
    return true;
  }
  if (N == "Color") {
    const TColor color = D.Color;
    const bool always = D.ColorAlwaysStored;
    P.AddColor(name, &TControl::Color, &TControl::SetColor).StoredWhen([color, always](T& C) {
      return !C.ParentColor() && (always || C.Color() != color);
    });
    return true;
  }
  if (N == "Constraints") {
    P.AddObject(name, &TControl::Constraints);
    return true;
  }
  if (N == "DragCursor") {
    P.template Add<TCursor>(name, &TControl::DragCursor, &TControl::SetDragCursor).Default(crDrag);
    return true;
  }
  if (N == "DragKind") {
    P.template Add<TDragKind>(name, &TControl::DragKind, &TControl::SetDragKind).Default(dkDrag);
    return true;
  }
  if (N == "DragMode") {
    P.template Add<TDragMode>(name, &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
    return true;
  }
  if (N == "Enabled") {
    P.template Add<bool>(name, &TControl::Enabled, &TControl::SetEnabled).Default(true);
    return true;
  }
  if (N == "Font") {
    P.AddObject(name, &TControl::Font).StoredWhen([](T& C) { return !C.ParentFont(); });
    return true;
  }
  if (N == "HelpContext") {
    P.template Add<int32_t>(name, &TControl::HelpContext, &TControl::SetHelpContext).Default(0);
    return true;
  }
  if (N == "ParentColor") {
    P.template Add<bool>(name, &TControl::ParentColor, &TControl::SetParentColor).Default(false);
    return true;
  }
  if (N == "ParentFont") {
    P.template Add<bool>(name, &TControl::ParentFont, &TControl::SetParentFont)
        .Default(D.ParentFont);
    return true;
  }
  if (N == "ParentShowHint") {
    P.template Add<bool>(name, &TControl::ParentShowHint, &TControl::SetParentShowHint)
        .Default(true);
    return true;
  }
  if (N == "PopupMenu") {
    P.template Add<TComponent*>(name, &TControl::PopupMenu, &TControl::SetPopupMenu);
    return true;
  }
  if (N == "ShowHint") {
    P.template Add<bool>(name, &TControl::ShowHint, &TControl::SetShowHint)
        .StoredWhen([](T& C) { return !C.ParentShowHint(); });
    return true;
  }
  if (N == "Visible") {
    P.template Add<bool>(name, &TControl::Visible, &TControl::SetVisible).Default(D.Visible);
    return true;
  }
  if (N == "OnClick") {
    P.template Add<TNotifyEvent>(name, &TControl::OnClick, &TControl::OnClick);
    return true;
  }
  if (N == "OnDblClick") {
    P.template Add<TNotifyEvent>(name, &TControl::OnDblClick, &TControl::OnDblClick);
    return true;
  }
  if (N == "OnMouseDown") {
    P.template Add<TMouseEvent>(name, &TControl::OnMouseDown, &TControl::OnMouseDown);
    return true;
  }
  if (N == "OnMouseMove") {
    P.template Add<TMouseMoveEvent>(name, &TControl::OnMouseMove, &TControl::OnMouseMove);
    return true;
  }
  if (N == "OnMouseUp") {
    P.template Add<TMouseEvent>(name, &TControl::OnMouseUp, &TControl::OnMouseUp);
    return true;
  }
  if (N == "OnResize") {
    P.template Add<TNotifyEvent>(name, &TControl::OnResize, &TControl::OnResize);
    return true;
  }
  if (N == "OnCanResize") {
    P.template Add<TCanResizeEvent>(name, &TControl::OnCanResize, &TControl::OnCanResize);
    return true;
  }
  if (N == "OnConstrainedResize") {
    P.template Add<TConstrainedResizeEvent>(name, &TControl::OnConstrainedResize,
                                            &TControl::OnConstrainedResize);
    return true;
  }
  if (N == "OnContextPopup") {
    P.template Add<TContextPopupEvent>(name, &TControl::OnContextPopup, &TControl::OnContextPopup);
    return true;
  }
  if (N == "OnDragDrop") {
    P.template Add<TDragDropEvent>(name, &TControl::OnDragDrop, &TControl::OnDragDrop);
    return true;
  }
  if (N == "OnDragOver") {
    P.template Add<TDragOverEvent>(name, &TControl::OnDragOver, &TControl::OnDragOver);
    return true;
  }
  if (N == "OnEndDock") {
    P.template Add<TEndDragEvent>(name, &TControl::OnEndDock, &TControl::OnEndDock);
    return true;
  }
  if (N == "OnEndDrag") {
    P.template Add<TEndDragEvent>(name, &TControl::OnEndDrag, &TControl::OnEndDrag);
    return true;
  }
  if (N == "OnStartDock") {
    P.template Add<TStartDragEvent>(name, &TControl::OnStartDock, &TControl::OnStartDock);
    return true;
  }
  if (N == "OnStartDrag") {
    P.template Add<TStartDragEvent>(name, &TControl::OnStartDrag, &TControl::OnStartDrag);
    return true;
  }

  // --- windowed controls
  if constexpr (kWin) {
    if (N == "Ctl3D") {
      if constexpr (kForm) {
        P.template Add<bool>(name, &TWinControl::Ctl3D, &TWinControl::SetCtl3D).Default(true);
      } else {
        P.template Add<bool>(name, &TWinControl::Ctl3D, &TWinControl::SetCtl3D)
            .StoredWhen([](T& C) { return !C.ParentCtl3D(); });
      }
      return true;
    }
    if (N == "ParentCtl3d") {
      P.template Add<bool>(name, &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D)
          .Default(true);
      return true;
    }
    if (N == "TabOrder") {
      P.template Add<int32_t>(name, &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
      return true;
    }
    if (N == "TabStop") {
      P.template Add<bool>(name, &TWinControl::TabStop, &TWinControl::SetTabStop)
          .Default(D.TabStop);
      return true;
    }
    if (N == "OnEnter") {
      P.template Add<TNotifyEvent>(name, &TWinControl::OnEnter, &TWinControl::OnEnter);
      return true;
    }
    if (N == "OnExit") {
      P.template Add<TNotifyEvent>(name, &TWinControl::OnExit, &TWinControl::OnExit);
      return true;
    }
    if (N == "OnKeyDown") {
      P.template Add<TKeyEvent>(name, &TWinControl::OnKeyDown, &TWinControl::OnKeyDown);
      return true;
    }
    if (N == "OnKeyPress") {
      P.template Add<TKeyPressEvent>(name, &TWinControl::OnKeyPress, &TWinControl::OnKeyPress);
      return true;
    }
    if (N == "OnKeyUp") {
      P.template Add<TKeyEvent>(name, &TWinControl::OnKeyUp, &TWinControl::OnKeyUp);
      return true;
    }
  }

  // --- edits
  if constexpr (kEdit) {
    if (N == "AutoSelect") {
      P.template Add<bool>(name, &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(true);
      return true;
    }
    if (N == "AutoSize") {
      P.template Add<bool>(name, &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize).Default(true);
      return true;
    }
    if (N == "BorderStyle") {
      P.template Add<TBorderStyle>(name, &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle)
          .Default(bsSingle);
      return true;
    }
    if (N == "CharCase") {
      P.template Add<TEditCharCase>(name, &TCustomEdit::CharCase, &TCustomEdit::SetCharCase)
          .Default(ecNormal);
      return true;
    }
    if (N == "HideSelection") {
      P.template Add<bool>(name, &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection)
          .Default(true);
      return true;
    }
    if (N == "MaxLength") {
      P.template Add<int32_t>(name, &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
      return true;
    }
    if (N == "ReadOnly") {
      P.template Add<bool>(name, &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false);
      return true;
    }
    if (N == "Text") {
      P.template Add<std::string>(name, &TCustomEdit::Text, &TCustomEdit::SetText);
      return true;
    }
    if (N == "OnChange") {
      P.template Add<TNotifyEvent>(name, &TCustomEdit::OnChange, &TCustomEdit::OnChange);
      return true;
    }
  }

  // --- panels
  if constexpr (kPanel) {
    if (N == "Alignment") {
      P.template Add<TAlignment>(name, &TCustomPanel::Alignment, &TCustomPanel::SetAlignment)
          .Default(taCenter);
      return true;
    }
    if (N == "BevelInner") {
      P.template Add<TBevelCut>(name, &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner)
          .Default(bvNone);
      return true;
    }
    if (N == "BevelOuter") {
      P.template Add<TBevelCut>(name, &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter)
          .Default(bvRaised);
      return true;
    }
    if (N == "BevelWidth") {
      P.template Add<int32_t>(name, &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth)
          .Default(1);
      return true;
    }
    if (N == "BorderWidth") {
      P.template Add<int32_t>(name, &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth)
          .Default(0);
      return true;
    }
    if (N == "Caption") {
      P.template Add<std::string>(name, &TCustomPanel::Caption, &TCustomPanel::SetCaption);
      return true;
    }
    if (N == "FullRepaint") {
      P.template Add<bool>(name, &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint)
          .Default(true);
      return true;
    }
  }

  // --- pictures and speed buttons
  if constexpr (kImage) {
    if (N == "IncrementalDisplay") {
      P.template Add<bool>(name, &TImage::IncrementalDisplay, &TImage::SetIncrementalDisplay)
          .Default(false);
      return true;
    }
  }
  if constexpr (kSpeed) {
    if (N == "Caption") {
      P.template Add<std::string>(name, &TSpeedButton::Caption, &TSpeedButton::SetCaption);
      return true;
    }
    if (N == "Flat") {
      P.template Add<bool>(name, &TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(true);
      return true;
    }
    if (N == "Glyph") {
      P.template Add<std::string>(
           name, [](T& B) { return GlyphToText(B.Glyph()); },
           [](T& B, const std::string& V) { B.SetGlyph(TextToGlyph(V)); })
          .StoredWhen([](T& B) { return !B.Glyph().isNull(); });
      return true;
    }
    if (N == "NumGlyphs") {
      P.template Add<int32_t>(name, &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs)
          .Range(1, 4)
          .Default(1);
      return true;
    }
  }

  // --- buttons: a picture button of a standard kind stores none of what
  // its kind gives it
  if constexpr (kButton) {
    auto custom = [](T& B) {
      if (auto* b = dynamic_cast<TBitBtn*>(&B)) return b->Kind() == bkCustom;
      return true;
    };
    if (N == "Cancel") {
      P.template Add<bool>(name, &TButton::Cancel, &TButton::SetCancel)
          .StoredWhen([custom](T& B) { return custom(B) && B.Cancel(); });
      return true;
    }
    if (N == "Caption") {
      P.template Add<std::string>(name, &TButton::Caption, &TButton::SetCaption)
          .StoredWhen([](T& B) {
            const auto* b = dynamic_cast<TBitBtn*>(&B);
            return B.Caption() != (b != nullptr ? TBitBtn::KindCaption(b->Kind()) : std::string());
          });
      return true;
    }
    if (N == "Default") {
      P.template Add<bool>(name, &TButton::Default, &TButton::SetDefault)
          .StoredWhen([custom](T& B) { return custom(B) && B.Default(); });
      return true;
    }
    if (N == "ModalResult") {
      P.template Add<TModalResult>(name, &TButton::ModalResult, &TButton::SetModalResult)
          .StoredWhen([custom](T& B) { return custom(B) && B.ModalResult() != mrNone; });
      return true;
    }
    if (N == "WordWrap") {
      P.template Add<bool>(name, &TButton::WordWrap, &TButton::SetWordWrap).Default(false);
      return true;
    }
  }
  if constexpr (kBitBtn) {
    if (N == "Glyph") {
      P.template Add<std::string>(
           name, [](T& B) { return GlyphToText(B.Glyph()); },
           [](T& B, const std::string& V) { B.SetGlyph(TextToGlyph(V)); })
          .StoredWhen([](T& B) { return !B.Glyph().isNull(); });
      return true;
    }
    if (N == "Kind") {
      P.template Add<TBitBtnKind>(name, &TBitBtn::Kind, &TBitBtn::SetKind).Default(bkCustom);
      return true;
    }
    if (N == "Layout") {
      P.template Add<TButtonLayout>(name, &TBitBtn::Layout, &TBitBtn::SetLayout)
          .Default(blGlyphLeft);
      return true;
    }
    if (N == "Margin") {
      P.template Add<int32_t>(name, &TBitBtn::Margin, &TBitBtn::SetMargin).Default(-1);
      return true;
    }
    if (N == "NumGlyphs") {
      P.template Add<int32_t>(name, &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs)
          .Range(1, 4)
          .Default(1);
      return true;
    }
    if (N == "Spacing") {
      P.template Add<int32_t>(name, &TBitBtn::Spacing, &TBitBtn::SetSpacing).Default(4);
      return true;
    }
  }

  // --- spin edits
  if constexpr (kSpin) {
    if (N == "AutoSelect") {
      P.template Add<bool>(name, &TSpinEdit::AutoSelect, &TSpinEdit::SetAutoSelect).Default(true);
      return true;
    }
    if (N == "AutoSize") {
      P.template Add<bool>(name, &TSpinEdit::AutoSize, &TSpinEdit::SetAutoSize).Default(true);
      return true;
    }
    if (N == "EditorEnabled") {
      P.template Add<bool>(name, &TSpinEdit::EditorEnabled, &TSpinEdit::SetEditorEnabled)
          .Default(true);
      return true;
    }
    if (N == "Increment") {
      P.template Add<int32_t>(name, &TSpinEdit::Increment, &TSpinEdit::SetIncrement).Default(1);
      return true;
    }
    if (N == "MaxLength") {
      P.template Add<int32_t>(name, &TSpinEdit::MaxLength, &TSpinEdit::SetMaxLength).Default(0);
      return true;
    }
    if (N == "MaxValue") {
      P.template Add<int32_t>(name, &TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue).AlwaysStored();
      return true;
    }
    if (N == "MinValue") {
      P.template Add<int32_t>(name, &TSpinEdit::MinValue, &TSpinEdit::SetMinValue).AlwaysStored();
      return true;
    }
    if (N == "ReadOnly") {
      P.template Add<bool>(name, &TSpinEdit::ReadOnly, &TSpinEdit::SetReadOnly).Default(false);
      return true;
    }
    if (N == "Value") {
      P.template Add<int32_t>(name, &TSpinEdit::Value, &TSpinEdit::SetValue).AlwaysStored();
      return true;
    }
    if (N == "OnChange") {
      P.template Add<TNotifyEvent>(name, &TSpinEdit::OnChange, &TSpinEdit::OnChange);
      return true;
    }
  }

  // --- forms
  if constexpr (kForm) {
    if (N == "ActiveControl") {
      P.template Add<TWinControl*>(name, &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
      return true;
    }
    if (N == "AutoScroll") {
      P.template Add<bool>(name, &TCustomForm::AutoScroll, &TCustomForm::SetAutoScroll).Default(true);
      return true;
    }
    if (N == "BorderIcons") {
      P.template Add<TBorderIcons>(name, &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
          .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
      return true;
    }
    if (N == "BorderStyle") {
      P.template Add<TFormBorderStyle>(
           name, &TCustomForm::BorderStyle,
           [](T& F, TFormBorderStyle V) { F.SetBorderStyle(V); })
          .Default(bsSizeable);
      return true;
    }
    if (N == "Caption") {
      P.template Add<std::string>(name, &TCustomForm::Caption, &TCustomForm::SetCaption);
      return true;
    }
    if (N == "ClientHeight") {
      P.template Add<int32_t>(name, &TControl::ClientHeight, &TCustomForm::SetClientHeight)
          .StoredWhen([](T& F) { return !F.FormSizeStored(); });
      return true;
    }
    if (N == "ClientWidth") {
      P.template Add<int32_t>(name, &TControl::ClientWidth, &TCustomForm::SetClientWidth)
          .StoredWhen([](T& F) { return !F.FormSizeStored(); });
      return true;
    }
    if (N == "FormStyle") {
      P.template Add<TFormStyle>(name, &TCustomForm::FormStyle, &TCustomForm::SetFormStyle)
          .Default(fsNormal);
      return true;
    }
    if (N == "KeyPreview") {
      P.template Add<bool>(name, &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview)
          .Default(false);
      return true;
    }
    if (N == "Position") {
      P.template Add<TPosition>(name, &TCustomForm::Position, &TCustomForm::SetPosition)
          .Default(poDesigned);
      return true;
    }
    if (N == "PrintScale") {
      P.template Add<TPrintScale>(name, &TCustomForm::PrintScale, &TCustomForm::SetPrintScale)
          .Default(poProportional);
      return true;
    }
    if (N == "WindowState") {
      P.template Add<TWindowState>(name, &TCustomForm::WindowState, &TCustomForm::SetWindowState)
          .Default(wsNormal);
      return true;
    }
    if (N == "OnActivate") {
      P.template Add<TNotifyEvent>(name, &TCustomForm::OnActivate, &TCustomForm::OnActivate);
      return true;
    }
    if (N == "OnClose") {
      P.template Add<TCloseEvent>(name, &TCustomForm::OnClose, &TCustomForm::OnClose);
      return true;
    }
    if (N == "OnCloseQuery") {
      P.template Add<TCloseQueryEvent>(name, &TCustomForm::OnCloseQuery, &TCustomForm::OnCloseQuery);
      return true;
    }
    if (N == "OnCreate") {
      P.template Add<TNotifyEvent>(name, &TCustomForm::OnCreate, &TCustomForm::OnCreate);
      return true;
    }
    if (N == "OnDeactivate") {
      P.template Add<TNotifyEvent>(name, &TCustomForm::OnDeactivate, &TCustomForm::OnDeactivate);
      return true;
    }
    if (N == "OnHide") {
      P.template Add<TNotifyEvent>(name, &TCustomForm::OnHide, &TCustomForm::OnHide);
      return true;
    }
    if (N == "OnShow") {
      P.template Add<TNotifyEvent>(name, &TCustomForm::OnShow, &TCustomForm::OnShow);
      return true;
    }
  }
  return false;
}

}  // namespace detail

}  // namespace korvane
