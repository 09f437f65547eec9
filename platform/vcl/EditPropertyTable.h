// The inherited properties that the edit controls (TCustomEdit) and the spin
// edit (TSpinEdit) offer their descendants.
#pragma once

#include "vcl/PropertyTable.h"
#include "vcl/Spin.h"
#include "vcl/StdCtrls.h"

namespace korvane::detail {

// Each entry pairs a property name with a function that registers it on the object A it is given,
// through member pointers to the getter and the setter. The properties stand in alphabetical order
// and the event comes last.
template <>
struct TPropertyTable<TCustomEdit> {
  // Entries is itself a template, so each class T gets an array of its own entry type, while the
  // accessors named in it stay those of TCustomEdit.
  template <class T>
  static constexpr TPropertyEntry<T> Entries[] = {
      {"AutoSelect",
       [](auto& A) {
         // The type of A is deduced, so the word template is needed before Add<bool>; without it
         // the compiler would read the < as a comparison.
         A.template Add<bool>(&TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect).Default(true);
       }},
      {"AutoSize",
       [](auto& A) {
         A.template Add<bool>(&TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize).Default(true);
       }},
      {"BorderStyle",
       [](auto& A) {
         A.template Add<TBorderStyle>(&TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle)
             .Default(bsSingle);
       }},
      {"CharCase",
       [](auto& A) {
         A.template Add<TEditCharCase>(&TCustomEdit::CharCase, &TCustomEdit::SetCharCase)
             .Default(ecNormal);
       }},
      {"HideSelection",
       [](auto& A) {
         A.template Add<bool>(&TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection)
             .Default(true);
       }},
      {"MaxLength",
       [](auto& A) {
         A.template Add<int32_t>(&TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
       }},
      {"ReadOnly",
       [](auto& A) {
         A.template Add<bool>(&TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false);
       }},
      {"Text",
       [](auto& A) { A.template Add<std::string>(&TCustomEdit::Text, &TCustomEdit::SetText); }},
      {"OnChange", [](auto& A) { A.AddEvent(&TCustomEdit::OnChange); }},
  };
};

// This table repeats AutoSelect, AutoSize, MaxLength, ReadOnly and OnChange with the accessors of
// TSpinEdit and does not draw on the table above, so a change to such an entry there has no effect
// here. BorderStyle, CharCase, HideSelection and Text have no entry in it.
template <>
struct TPropertyTable<TSpinEdit> {
  template <class T>
  static constexpr TPropertyEntry<T> Entries[] = {
      {"AutoSelect",
       [](auto& A) {
         A.template Add<bool>(&TSpinEdit::AutoSelect, &TSpinEdit::SetAutoSelect).Default(true);
       }},
      {"AutoSize",
       [](auto& A) {
         A.template Add<bool>(&TSpinEdit::AutoSize, &TSpinEdit::SetAutoSize).Default(true);
       }},
      {"EditorEnabled",
       [](auto& A) {
         A.template Add<bool>(&TSpinEdit::EditorEnabled, &TSpinEdit::SetEditorEnabled)
             .Default(true);
       }},
      {"Increment",
       [](auto& A) {
         A.template Add<int32_t>(&TSpinEdit::Increment, &TSpinEdit::SetIncrement).Default(1);
       }},
      {"MaxLength",
       [](auto& A) {
         A.template Add<int32_t>(&TSpinEdit::MaxLength, &TSpinEdit::SetMaxLength).Default(0);
       }},
      // The limits and the value are stored whatever they are.
      {"MaxValue",
       [](auto& A) {
         A.template Add<int32_t>(&TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue).AlwaysStored();
       }},
      {"MinValue",
       [](auto& A) {
         A.template Add<int32_t>(&TSpinEdit::MinValue, &TSpinEdit::SetMinValue).AlwaysStored();
       }},
      {"ReadOnly",
       [](auto& A) {
         A.template Add<bool>(&TSpinEdit::ReadOnly, &TSpinEdit::SetReadOnly).Default(false);
       }},
      {"Value",
       [](auto& A) {
         // AlwaysStored stands where other entries have Default, so no number is taken as the
         // usual one: a Value of 0 is stored just like a Value of 5.
         A.template Add<int32_t>(&TSpinEdit::Value, &TSpinEdit::SetValue).AlwaysStored();
       }},
      {"OnChange", [](auto& A) { A.AddEvent(&TSpinEdit::OnChange); }},
  };
};

}  // namespace korvane::detail
