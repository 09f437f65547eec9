// The inherited properties that the panels (TCustomPanel) and the picture
// control (TImage) offer their descendants.
#pragma once

#include "vcl/ExtCtrls.h"
#include "vcl/PropertyTable.h"

namespace korvane::detail {

// Each entry pairs a property name with a generic lambda that hands the getter and setter to the
// receiver A. Entries is a template over the descendant T, so every T gets its own array, while
// the accessors remain those of TCustomPanel. The lambdas capture nothing and depend on no panel
// instance.
template <>
struct TPropertyTable<TCustomPanel> {
  template <class T>
  static constexpr TPropertyEntry<T> Entries[] = {
      {"Alignment",
       [](auto& A) {
         // The word template is required because A's type is dependent; without it the < would be
         // parsed as a comparison.
         A.template Add<TAlignment>(&TCustomPanel::Alignment, &TCustomPanel::SetAlignment)
             .Default(taCenter);
       }},
      {"BevelInner",
       [](auto& A) {
         A.template Add<TBevelCut>(&TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner)
             .Default(bvNone);
       }},
      {"BevelOuter",
       [](auto& A) {
         // The outer bevel defaults to raised, whereas the inner one defaults to none.
         A.template Add<TBevelCut>(&TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter)
             .Default(bvRaised);
       }},
      {"BevelWidth",
       [](auto& A) {
         A.template Add<int32_t>(&TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth)
             .Default(1);
       }},
      {"BorderWidth",
       [](auto& A) {
         A.template Add<int32_t>(&TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth)
             .Default(0);
       }},
      {"Caption",
       [](auto& A) {
         // The one entry here that declares no default value.
         A.template Add<std::string>(&TCustomPanel::Caption, &TCustomPanel::SetCaption);
       }},
      {"FullRepaint",
       [](auto& A) {
         A.template Add<bool>(&TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint)
             .Default(true);
       }},
  };
};

template <>
struct TPropertyTable<TImage> {
  template <class T>
  static constexpr TPropertyEntry<T> Entries[] = {
      {"IncrementalDisplay",
       [](auto& A) {
         A.template Add<bool>(&TImage::IncrementalDisplay, &TImage::SetIncrementalDisplay)
             .Default(false);
       }},
  };
};

}  // namespace korvane::detail
