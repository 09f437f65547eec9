// The format object: settings, template, separator policy, NumString and
// assignment.
#include "numstrct/NumStringFormat.h"

#include <cstdlib>
#include <cstring>

#include "rtl/FloatText.h"
#include "rtl/Separators.h"

namespace korvane {

std::string TrimNumberText(const std::string& S) { return std::string(TrimmedNumberText(S)); }

TNumStringFormat::TNumStringFormat() {
  for (char c : {',', '.', '_', DecimalSeparator}) Include(FSeparatorChars, c);
  for (char c : {' ', ',', '_', '{', '}', ThousandSeparator}) Include(FIgnoredChars, c);
  for (char c : {'+', '-', 'D', 'E', 'Q', 'd', 'e', 'q'}) Include(FNumberChars, c);
  for (char c = '0'; c <= '9'; ++c) Include(FNumberChars, c);
  FNumberChars |= FSeparatorChars;
  FAllowedChars = FNumberChars | FIgnoredChars;
}

// --- Output format ---------------------------------------------------------

char TNumStringFormat::FormatLetter(TFloatFormat Type) {
  switch (Type) {
    case ffExponent: return 'e';
    case ffFixed: return 'f';
#if defined(KORVANE_OLDER_BUILD)  // the older build: the platform's number format
    case ffNumber: return 'n';
#else
    case ffNumber: return 'e';  // its own form is made by NumberForm
#endif
    default: return 'g';
  }
}

#if defined(KORVANE_OLDER_BUILD)
// The older build falls back to ffFixed when the thousands separator could be
// read as a decimal point.
TFloatFormat TNumStringFormat::StoredFormatType(TFloatFormat Type) const {
  return Type == ffNumber && InSet(FSeparatorChars, ThousandSeparator) ? ffFixed : Type;
}
#else
TFloatFormat TNumStringFormat::StoredFormatType(TFloatFormat Type) const { return Type; }
#endif

void TNumStringFormat::SetFormatType(TFloatFormat Value) {
  if (Value == FFormatType || Value >= ffCurrency) return;
  FFormatType = StoredFormatType(Value);
  FFormatString.back() = FormatLetter(FFormatType);
  FTemplate = ParseFloatTemplate(FFormatString);
}

void TNumStringFormat::SetPressigion(TPressigionRange Value) {
  if (Value == FPressigion) return;
  FPressigion = Value;
  SetFormatString();
}

void TNumStringFormat::SetWidth(int8_t Value) {
  if (Value == FWidth) return;
  FWidth = Value;
  SetFormatString();
}

void TNumStringFormat::SetFormatString() {
  std::string t = "%";
  if (FWidth != 0) t += std::to_string(static_cast<int>(FWidth));
  if (FPressigion >= 0) {
    t += '.';
    t += std::to_string(static_cast<int>(FPressigion));
  }
  t += FormatLetter(FFormatType);
  FFormatString = std::move(t);
  FTemplate = ParseFloatTemplate(FFormatString);
}

// --- Decimal separator policy ---------------------------------------------

char TNumStringFormat::GetDecSeparator() const {
  return FUseOwnSeparator ? FDecSeparator : DecimalSeparator;
}

void TNumStringFormat::SetDecSeparator(char C) {
  if (!FDefaultDec && C == FDecSeparator) return;
  if (!InSet(FSeparatorChars, C)) {
    // A character with another role in number text cannot be the point.
    if (InSet(FAllowedChars, C)) return;
    Include(FSeparatorChars, C);
    Include(FNumberChars, C);
    Include(FAllowedChars, C);
  }
  FDecSeparator = C;
  FUseOwnSeparator = C != DecimalSeparator;
  FDefaultDec = false;
}

void TNumStringFormat::SetDefaultDec(bool Value) {
  if (Value == FDefaultDec) return;
  FDefaultDec = Value;
  if (Value) {
    FUseOwnSeparator = false;
    FDecSeparator = DecimalSeparator;
  } else {
    FUseOwnSeparator = DecimalSeparator != FDecSeparator;
  }
}

// --- Writing ---------------------------------------------------------------

#if defined(KORVANE_OLDER_BUILD)
// The older build's ffNumber: the fixed text of T gets the system
// ThousandSeparator between groups of three integer digits, then the
// padding to the width. Texts in exponent form (more than 18 integer
// digits) and INF/NAN stay as they are.
void TNumStringFormat::NumberForm(std::string& T) const {
  if (T.find_first_of("EIN") == std::string::npos) {
    size_t first = 0;
    while (first < T.size() && (T[first] == ' ' || T[first] == '-')) ++first;
    size_t end = first;
    while (end < T.size() && T[end] >= '0' && T[end] <= '9') ++end;
    for (size_t k = end; k > first + 3; k -= 3) T.insert(k - 3, 1, ThousandSeparator);
  }
  const size_t width = static_cast<size_t>(FWidth < 0 ? -FWidth : FWidth);
  if (T.size() < width) T.insert(FWidth > 0 ? 0 : T.size(), width - T.size(), ' ');
}
#else
void TNumStringFormat::NumberForm(std::string& T) const {
  const size_t e = T.find('E');
  std::string m = TrimNumberText(T.substr(0, e));
  const std::string x = TrimNumberText(T.substr(e + 1));
  // The float-to-text rules always give at least "d.d" before the "E".
  if (m.empty()) return;
  long exp = std::strtol(x.c_str(), nullptr, 10);
  if (m[0] >= '0' && m[0] <= '9') m.insert(m.begin(), ' ');  // the sign position
  if (m.size() < 3) return;
  if (m[1] == '0') {
    // Zero: "0.000" becomes ".0000", keeping the separator as written.
    m.erase(1, 1);
    m += '0';
  } else {
    // d.ddd x 10^X is .dddd x 10^(X+1).
    m.erase(2, 1);
    m.insert(1, 1, '.');
    ++exp;
  }
  const long mag = exp < 0 ? -exp : exp;
  m += 'E';
  m += exp < 0 ? '-' : '+';
  if (mag < 10) m += '0';
  m += std::to_string(mag);
  const size_t width = static_cast<size_t>(FWidth < 0 ? -FWidth : FWidth);
  if (m.size() < width) {
    if (FWidth > 0) {
      m.insert(0, width - m.size(), ' ');
    } else {
      m.append(width - m.size(), ' ');
    }
  }
  T = std::move(m);
}
#endif

#if defined(KORVANE_OLDER_BUILD)
// The float text layer has no "n": ffNumber is the fixed text ("%.<N>f")
// without the width, grouped and padded by NumberForm.
inline TFloatTemplate TNumStringFormat::WritingTemplate() const {
  if (FFormatType != ffNumber) return FTemplate;
  TFloatTemplate fixed;
  fixed.Letter = 'f';
  fixed.Precision = FPressigion;
  return fixed;
}

inline bool TNumStringFormat::NeedsNumberForm(std::string_view) const {
  return FFormatType == ffNumber;
}
#else
inline TFloatTemplate TNumStringFormat::WritingTemplate() const { return FTemplate; }

inline bool TNumStringFormat::NeedsNumberForm(std::string_view T) const {
  return FFormatType == ffNumber && T.find('E') != std::string_view::npos;
}
#endif

size_t TNumStringFormat::WriteNumString(char* Buf, const Extended& Value) const {
  size_t n = FormatFloatBuf(Buf, WritingTemplate(), Value);
  if (FUseOwnSeparator) {
    if (auto* p = static_cast<char*>(std::memchr(Buf, DecimalSeparator, n))) *p = FDecSeparator;
  }
  if (NeedsNumberForm(std::string_view(Buf, n))) {
    // Rare enough to be rewritten as a string; it stays within
    // NumStringMaxLength.
    std::string t(Buf, n);
    NumberForm(t);
    std::memcpy(Buf, t.data(), t.size());
    n = t.size();
  }
  return n;
}

std::string TNumStringFormat::NumString(Extended Value) const {
  char buf[NumStringMaxLength];
  return std::string(buf, WriteNumString(buf, Value));
}

// --- Assignment ------------------------------------------------------------

void TNumStringFormat::CopyFormat(const TNumStringFormat& Source) {
  FFormatType = Source.FFormatType;
  FPressigion = Source.FPressigion;
  FWidth = Source.FWidth;
  SetFormatString();
  if (Source.FDefaultDec) {
    FDefaultDec = true;
    FUseOwnSeparator = false;
    FDecSeparator = DecimalSeparator;
  } else {
    SetDecSeparator(Source.FDecSeparator);
  }
}

void TNumStringFormat::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TNumStringFormat*>(Source)) {
    CopyFormat(*source);
    return;
  }
  TPersistent::Assign(Source);
}

void TNumStringFormat::AssignTo(TPersistent* Dest) {
  if (auto* dest = dynamic_cast<TNumStringFormat*>(Dest)) {
    dest->CopyFormat(*this);
    return;
  }
  TPersistent::AssignTo(Dest);
}

}  // namespace korvane
