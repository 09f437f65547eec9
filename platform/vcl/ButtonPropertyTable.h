// The inherited properties that the push buttons (TButton), the picture
// buttons (TBitBtn) and the speed buttons (TSpeedButton) offer their
// descendants.
#pragma once

#include <QImage>
#include <string>

#include "vcl/Buttons.h"
#include "vcl/PropertyTable.h"
#include "vcl/StdCtrls.h"

namespace korvane {

// A picture as text (PNG in base 64; empty for no picture), and back.
// EConvertError for text that is not such a picture.
std::string GlyphToText(const QImage& Glyph);
QImage TextToGlyph(const std::string& Text);

namespace detail {

// A button's picture, stored as text when it has one.
template <class T>
void AddGlyph(const TPropertyAdder<T>& A) {
  A.template Add<std::string>([](T& B) { return GlyphToText(B.Glyph()); },
                              [](T& B, const std::string& V) { B.SetGlyph(TextToGlyph(V)); })
      .StoredWhen([](T& B) { return !B.Glyph().isNull(); });
}

// A picture button of a standard kind stores none of what its kind gives it.
template <class T>
bool IsCustomButton(T& B) {
  if (auto* b = dynamic_cast<TBitBtn*>(&B)) return b->Kind() == bkCustom;
  return true;
}

template <>
struct TPropertyTable<TButton> {
  template <class T>
  static constexpr TPropertyEntry<T> Entries[] = {
      {"Cancel",
       [](auto& A) {
         A.template Add<bool>(&TButton::Cancel, &TButton::SetCancel).StoredWhen([](T& B) {
           return IsCustomButton(B) && B.Cancel();
         });
       }},
      {"Caption",
       [](auto& A) {
         A.template Add<std::string>(&TButton::Caption, &TButton::SetCaption).StoredWhen([](T& B) {
           const auto* b = dynamic_cast<TBitBtn*>(&B);
           return B.Caption() != (b != nullptr ? TBitBtn::KindCaption(b->Kind()) : std::string());
         });
       }},
      {"Default",
       [](auto& A) {
         A.template Add<bool>(&TButton::Default, &TButton::SetDefault).StoredWhen([](T& B) {
           return IsCustomButton(B) && B.Default();
         });
       }},
      {"ModalResult",
       [](auto& A) {
         A.template Add<TModalResult>(&TButton::ModalResult, &TButton::SetModalResult)
             .StoredWhen([](T& B) { return IsCustomButton(B) && B.ModalResult() != mrNone; });
       }},
      {"WordWrap",
       [](auto& A) {
         A.template Add<bool>(&TButton::WordWrap, &TButton::SetWordWrap).Default(false);
       }},
  };
};

template <>
struct TPropertyTable<TBitBtn> {
  template <class T>
  static constexpr TPropertyEntry<T> Entries[] = {
      {"Glyph", [](auto& A) { AddGlyph(A); }},
      {"Kind",
       [](auto& A) {
         A.template Add<TBitBtnKind>(&TBitBtn::Kind, &TBitBtn::SetKind).Default(bkCustom);
       }},
      {"Layout",
       [](auto& A) {
         A.template Add<TButtonLayout>(&TBitBtn::Layout, &TBitBtn::SetLayout).Default(blGlyphLeft);
       }},
      {"Margin",
       [](auto& A) { A.template Add<int32_t>(&TBitBtn::Margin, &TBitBtn::SetMargin).Default(-1); }},
      {"NumGlyphs",
       [](auto& A) {
         A.template Add<int32_t>(&TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs)
             .Range(1, 4)
             .Default(1);
       }},
      {"Spacing",
       [](auto& A) {
         A.template Add<int32_t>(&TBitBtn::Spacing, &TBitBtn::SetSpacing).Default(4);
       }},
  };
};

template <>
struct TPropertyTable<TSpeedButton> {
  template <class T>
  static constexpr TPropertyEntry<T> Entries[] = {
      {"Caption",
       [](auto& A) {
         A.template Add<std::string>(&TSpeedButton::Caption, &TSpeedButton::SetCaption);
       }},
      {"Flat",
       [](auto& A) {
         A.template Add<bool>(&TSpeedButton::Flat, &TSpeedButton::SetFlat).Default(true);
       }},
      {"Glyph", [](auto& A) { AddGlyph(A); }},
      {"NumGlyphs",
       [](auto& A) {
         A.template Add<int32_t>(&TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs)
             .Range(1, 4)
             .Default(1);
       }},
  };
};

}  // namespace detail

}  // namespace korvane
