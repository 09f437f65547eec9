/*
 * Puts the settings of one shared format component behind Qt properties. Getters read the
 * component each time and give a fixed value once it is gone; setters translate or clamp their
 * argument and emit changed() only when a setting differs. The widgetformat functions do the
 * translating on a bare format object, so that the number widgets apply the same rules to the
 * formats of their edits.
 */
#include "widgets/NumberFormat.h"

#include <algorithm>

#include "numstrct/FormatComponent.h"
#include "vcl/Latin1Text.h"
#include "widgets/ComponentWatch.h"

namespace korvane {

namespace widgetformat {

NumberFormat::FormatType Type(const TNumStringFormat& F) {
  switch (F.FormatType()) {
    case ffExponent: return NumberFormat::Exponent;
    case ffFixed: return NumberFormat::Fixed;
    case ffNumber: return NumberFormat::Number;
    // A format without a counterpart in the enum reads as General.
    default: return NumberFormat::General;
  }
}

TFloatFormat FloatFormat(NumberFormat::FormatType Type) {
  switch (Type) {
    case NumberFormat::Exponent: return ffExponent;
    case NumberFormat::Fixed: return ffFixed;
    case NumberFormat::Number: return ffNumber;
    default: return ffGeneral;
  }
}

int Precision(const TNumStringFormat& F) { return F.Pressigion(); }

TPressigionRange PrecisionOf(int Digits) {
  return static_cast<TPressigionRange>(std::clamp(Digits, -1, 18));
}

// Without the clamp the cast would wrap: 200 would become -56, a left-justified field, instead of
// 127.
int8_t WidthOf(int Width) { return static_cast<int8_t>(std::clamp(Width, -128, 127)); }

QString Separator(const TNumStringFormat& F) { return QString(Latin1(F.GetDecSeparator())); }

void SetSeparator(TNumStringFormat& F, const QString& Separator) {
  if (Separator.isEmpty()) {
    F.SetDefaultDec(true);
    return;
  }
  const char16_t c = Separator.at(0).unicode();
  // The format takes a single 8-bit char, so a character such as U+2019 leaves it as it was.
  if (c > 0xFF) return;
  F.SetDecSeparator(static_cast<char>(c));
}

}  // namespace widgetformat

// The watch clears FComponent when the component is destroyed elsewhere; the null checks in the
// methods rely on that.
NumberFormat::NumberFormat(QObject* parent)
    : QObject(parent),
      FComponent(new TNumStrCt(nullptr)),
      FWatch(new TComponentWatch(FComponent, [this] { FComponent = nullptr; })) {}

NumberFormat::~NumberFormat() {
  delete FComponent;
  delete FWatch;
}

NumberFormat::FormatType NumberFormat::formatType() const {
  return FComponent != nullptr ? widgetformat::Type(*FComponent->NumStringFormat()) : General;
}

void NumberFormat::setFormatType(FormatType type) {
  if (FComponent == nullptr || type == formatType()) return;
  FComponent->SetFormatType(widgetformat::FloatFormat(type));
  emit changed();
}

int NumberFormat::precision() const { return FComponent != nullptr ? FComponent->Pressigion() : -1; }

void NumberFormat::setPrecision(int digits) {
  // Compares the clamped value, so 30 on a format already at 18 emits nothing.
  if (FComponent == nullptr || widgetformat::PrecisionOf(digits) == FComponent->Pressigion()) return;
  FComponent->SetPressigion(widgetformat::PrecisionOf(digits));
  emit changed();
}

int NumberFormat::fieldWidth() const { return FComponent != nullptr ? FComponent->Width() : 0; }

void NumberFormat::setFieldWidth(int width) {
  if (FComponent == nullptr || widgetformat::WidthOf(width) == FComponent->Width()) return;
  FComponent->SetWidth(widgetformat::WidthOf(width));
  emit changed();
}

QString NumberFormat::decimalSeparator() const {
  return FComponent != nullptr ? widgetformat::Separator(*FComponent->NumStringFormat()) : QString();
}

void NumberFormat::setDecimalSeparator(const QString& separator) {
  if (FComponent == nullptr) return;
  // The format may refuse a character, so a change is found by comparing before and after. Both
  // settings count: choosing the very character the system uses leaves the text alike but makes
  // the separator the format's own.
  const QString before = decimalSeparator();
  const bool system = systemSeparator();
  widgetformat::SetSeparator(*FComponent->NumStringFormat(), separator);
  if (decimalSeparator() != before || systemSeparator() != system) emit changed();
}

bool NumberFormat::systemSeparator() const { return FComponent == nullptr || FComponent->DefaultDec(); }

void NumberFormat::setSystemSeparator(bool on) {
  if (FComponent == nullptr || on == FComponent->DefaultDec()) return;
  FComponent->SetDefaultDec(on);
  emit changed();
}

}  // namespace korvane
