// The inherited properties that the forms (TCustomForm) offer their
// descendants.
#pragma once

#include "vcl/Forms.h"
#include "vcl/PropertyTable.h"

namespace korvane::detail {

// Maps the names of a form's properties and events to small functions, each registering on the
// object passed as A the matching getter, setter, default and storing rule. The entries hold no
// form data: reading and writing go through the public methods of TCustomForm and its bases. T is
// the form class the table is made for, so the lambdas that need the form itself take a T&.
template <>
struct TPropertyTable<TCustomForm> {
  template <class T>
  static constexpr TPropertyEntry<T> Entries[] = {
      {"ActiveControl",
       [](auto& A) {
         // The setter throws EInvalidOperation for a control that does not stand on the form, so
         // the reference can be applied only once that control has its parent.
         A.template Add<TWinControl*>(&TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
       }},
      {"AutoScroll",
       [](auto& A) {
         // Besides being a property itself, this value decides through FormSizeStored whether the
         // client size entries below are stored.
         A.template Add<bool>(&TCustomForm::AutoScroll, &TCustomForm::SetAutoScroll).Default(true);
       }},
      {"BorderIcons",
       [](auto& A) {
         // The same set that FBorderIcons starts with; keep the two equal when changing either.
         A.template Add<TBorderIcons>(&TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
             .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
       }},
      {"BorderStyle",
       [](auto& A) {
         // SetBorderStyle is overloaded for TFormBorderStyle and TBorderStyle, so the lambda's
         // typed parameter picks the overload.
         A.template Add<TFormBorderStyle>(&TCustomForm::BorderStyle, [](T& F, TFormBorderStyle V) {
            F.SetBorderStyle(V);
          }).Default(bsSizeable);
       }},
      {"Caption",
       [](auto& A) {
         A.template Add<std::string>(&TCustomForm::Caption, &TCustomForm::SetCaption);
       }},
      // A form stores its client size when it does not store its outer size.
      {"ClientHeight",
       [](auto& A) {
         // The setter adds the caption and border height: 213 on a sizeable form becomes an outer
         // height of 213 + 27 = 240.
         A.template Add<int32_t>(&TControl::ClientHeight, &TCustomForm::SetClientHeight)
             .StoredWhen([](T& F) { return !F.FormSizeStored(); });
       }},
      {"ClientWidth",
       [](auto& A) {
         A.template Add<int32_t>(&TControl::ClientWidth, &TCustomForm::SetClientWidth)
             .StoredWhen([](T& F) { return !F.FormSizeStored(); });
       }},
      // A form has no parent to take the setting from.
      {"Ctl3D",
       [](auto& A) {
         A.template Add<bool>(&TWinControl::Ctl3D, &TWinControl::SetCtl3D).Default(true);
       }},
      {"FormStyle",
       [](auto& A) {
         A.template Add<TFormStyle>(&TCustomForm::FormStyle, &TCustomForm::SetFormStyle)
             .Default(fsNormal);
       }},
      {"KeyPreview",
       [](auto& A) {
         A.template Add<bool>(&TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(false);
       }},
      {"Position",
       [](auto& A) {
         A.template Add<TPosition>(&TCustomForm::Position, &TCustomForm::SetPosition)
             .Default(poDesigned);
       }},
      {"PrintScale",
       [](auto& A) {
         A.template Add<TPrintScale>(&TCustomForm::PrintScale, &TCustomForm::SetPrintScale)
             .Default(poProportional);
       }},
      {"WindowState",
       [](auto& A) {
         A.template Add<TWindowState>(&TCustomForm::WindowState, &TCustomForm::SetWindowState)
             .Default(wsNormal);
       }},
      {"OnActivate", [](auto& A) { A.AddEvent(&TCustomForm::OnActivate); }},
      {"OnClose", [](auto& A) { A.AddEvent(&TCustomForm::OnClose); }},
      {"OnCloseQuery", [](auto& A) { A.AddEvent(&TCustomForm::OnCloseQuery); }},
      {"OnCreate", [](auto& A) { A.AddEvent(&TCustomForm::OnCreate); }},
      {"OnDeactivate", [](auto& A) { A.AddEvent(&TCustomForm::OnDeactivate); }},
      {"OnHide", [](auto& A) { A.AddEvent(&TCustomForm::OnHide); }},
      {"OnShow", [](auto& A) { A.AddEvent(&TCustomForm::OnShow); }},
  };
};

}  // namespace korvane::detail
