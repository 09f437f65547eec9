// The reading side of the format object: the rewrite into canonical number
// text, the keystroke filter and the check-and-convert family.
#include <string>
#include <string_view>

#include "numstrct/NumStringFormat.h"
#include "rtl/Exceptions.h"
#include "rtl/FloatText.h"
#include "rtl/Separators.h"

namespace korvane {

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsSign(char C) { return C == '+' || C == '-'; }

bool IsExponentLetter(char C) {
  switch (C) {
    case 'D': case 'E': case 'Q': case 'd': case 'e': case 'q': return true;
    default: return false;
  }
}

const char* const NotFloatChars = "Not Float Number Char(s)";

}  // namespace

// --- Rules kept apart for the older host library build --------------------

#if defined(KORVANE_OLDER_BUILD)
// The older build knows no power forms: "*" and "^" are bad characters, a
// sign stands only after an exponent letter, and the scan goes on past a bad
// character so that the whole text comes back rewritten.
bool TNumStringFormat::SignMayFollow(char P) { return IsExponentLetter(P); }

bool TNumStringFormat::BadCharEndsScan() { return false; }

bool TNumStringFormat::RewritePowerForm(std::string&, int) const { return false; }
#else
bool TNumStringFormat::SignMayFollow(char P) { return P == '*' || P == '^' || IsExponentLetter(P); }

bool TNumStringFormat::BadCharEndsScan() { return true; }

bool TNumStringFormat::RewritePowerForm(std::string& S, int I) const {
  // I is the 1-based position of the "*" or "^" just met by the scan; the
  // "E" that replaces the power form ends up at I-1, where the scan goes on.
  const size_t i = static_cast<size_t>(I);
  if (S[i - 1] == '*') {
    if (i < 4 || S.compare(i - 4, 4, "10**") != 0) return false;
    if (i == 4) {
      S.replace(0, 4, " 1E");
      return true;
    }
    const char before = S[i - 5];
    if (before != '*' && !InSet(FIgnoredChars, before)) return false;
    S.replace(i - 5, 5, "   E");
    return true;
  }
  if (i < 3 || S.compare(i - 3, 3, "10^") != 0) return false;
  if (i == 3) {
    S.replace(0, 3, "1E");
    return true;
  }
  const char before = S[i - 4];
  if (before != '*' && !InSet(FIgnoredChars, before)) return false;
  S.replace(i - 4, 4, "  E");
  return true;
}
#endif

// --- CheckChars ------------------------------------------------------------

bool TNumStringFormat::CheckChars(std::string& S) const {
  // Trimmed in place: no new text for the common case.
  size_t tail = S.size();
  while (tail > 0 && static_cast<unsigned char>(S[tail - 1]) <= 32) --tail;
  S.erase(tail);
  size_t head = 0;
  while (head < S.size() && static_cast<unsigned char>(S[head]) <= 32) ++head;
  S.erase(0, head);
  const char sysDec = DecimalSeparator;
  bool result = true;
  bool decFound = false;  // a decimal point was taken right of the scan
  bool expFound = false;  // an exponent letter was taken right of the scan

  // Whether the text left of 1-based position I holds a point.
  auto pointLeftOf = [&](int I) {
    for (int k = 0; k < I - 1; ++k) {
      const char c = S[static_cast<size_t>(k)];
      if (c == '.' || c == sysDec || c == FDecSeparator) return true;
    }
    return false;
  };
  auto signAtFront = [&] { return IsSign(S[0]); };

  // Right to left, so that the rightmost separator becomes the point and
  // every insertion or deletion happens at or left of the scan position.
  int i = static_cast<int>(S.size());
  while (i >= 1) {
    const size_t at = static_cast<size_t>(i - 1);
    const char c = S[at];
    bool bad = false;
    if (IsSign(c)) {
      if (i > 1) {
        const char p = S[at - 1];
        if (SignMayFollow(p)) {
          // an exponent's sign
        } else if (InSet(FIgnoredChars, p)) {
          // a blank or grouping character between sign and number: drop it
          // and judge the sign again at its new place
          S.erase(at - 1, 1);
          --i;
          continue;
        } else {
          bad = true;
        }
      }
    } else if (IsDigit(c)) {
      // stays
    } else if (IsExponentLetter(c)) {
      S[at] = 'E';
      if (decFound || expFound) bad = true;
      if (i == 1) {
        S.insert(0, 1, '1');
      } else if (i == 2 && signAtFront()) {
        S.insert(1, 1, '1');
      }
      expFound = true;
    } else if (InSet(FNumberChars, c)) {
      // a separator character: the decimal point or a grouping character
      if (decFound || (c == '_' && FDecSeparator != '_')) {
        if (InSet(FIgnoredChars, c)) {
          S.erase(at, 1);
        } else {
          bad = true;
        }
      } else if (expFound && InSet(FIgnoredChars, c) && pointLeftOf(i)) {
        S.erase(at, 1);
      } else {
        S[at] = sysDec;
        if (i == 1) {
          S.insert(0, 1, '0');
        } else if (i == 2 && signAtFront()) {
          S.insert(1, 1, '0');
        }
        decFound = true;
      }
    } else if (InSet(FIgnoredChars, c)) {
      S.erase(at, 1);
    } else if (c == '*' || c == '^') {
      if (!RewritePowerForm(S, i)) bad = true;
    } else {
      bad = true;
    }
    if (bad) {
      result = false;
      if (BadCharEndsScan()) return false;
    }
    --i;
  }
  if (S.empty()) result = false;
  return result;
}

// --- NoCharAllowd ----------------------------------------------------------

bool TNumStringFormat::NoCharAllowd(char& C, const std::string& S, int Pos) const {
  const int len = static_cast<int>(S.size());
  if (Pos < 0) Pos = 0;
  if (Pos > len) Pos = len;
  const size_t pos = static_cast<size_t>(Pos);
  const char before = Pos > 0 ? S[pos - 1] : '\0';
  auto nothingBefore = [&] { return TrimNumberText(S.substr(0, pos)).empty(); };

  if (InSet(FNumberChars, C)) {
    if (IsSign(C)) return !(nothingBefore() || IsExponentLetter(before));
    if (IsDigit(C)) return false;
    // An exponent letter or a separator follows a digit, or opens the
    // number (possibly after its sign).
    if (Pos > 0 && !IsDigit(before) && !(Pos == 1 && IsSign(S[0]))) return true;
    std::string t = S;
    t.insert(pos, 1, C);
    if (!CheckChars(t)) return true;
    C = IsExponentLetter(C) ? 'E' : GetDecSeparator();
    return false;
  }
  if (InSet(FIgnoredChars, C)) return !(nothingBefore() || IsDigit(before));
  return true;
}

// --- Check and convert -----------------------------------------------------

bool TNumStringFormat::TryConvert(const std::string& Canonical, Extended& Value) {
  Extended v = 0;
  if (!TryTextToFloat(Canonical, v)) return false;
  Value = v;
  return true;
}

bool TNumStringFormat::CheckAndConvert(const std::string& S, Extended& Value) const {
  std::string t = S;
  return CheckChars(t) && TryConvert(t, Value);
}

bool TNumStringFormat::SameAsFormatted(const std::string& S, Extended Value) const {
  auto trimmed = [](std::string_view T) {
    while (!T.empty() && static_cast<unsigned char>(T.front()) <= 32) T.remove_prefix(1);
    while (!T.empty() && static_cast<unsigned char>(T.back()) <= 32) T.remove_suffix(1);
    return T;
  };
  const std::string formatted = NumString(Value);
  return trimmed(S) == trimmed(formatted);
}

bool TNumStringFormat::CheckString(const std::string& S) const {
  Extended v = 0;
  return CheckAndConvert(S, v);
}

bool TNumStringFormat::CheckString(const std::string& S, Extended& Value) const {
  if (SameAsFormatted(S, Value)) return true;
  return CheckAndConvert(S, Value);
}

bool TNumStringFormat::CheckFormat(std::string& S) const {
  Extended v = 0;
  if (CheckAndConvert(S, v)) return true;
  S.clear();
  return false;
}

bool TNumStringFormat::CheckFormat(std::string& S, bool Reformat) const {
  Extended v = 0;
  if (!CheckAndConvert(S, v)) {
    S.clear();
    return false;
  }
  if (Reformat) S = NumString(v);
  return true;
}

bool TNumStringFormat::CheckFormat(std::string& S, Extended& Value) const {
  if (SameAsFormatted(S, Value)) return true;
  Extended v = 0;
  if (!CheckAndConvert(S, v)) {
    S = NumString(Value);
    return false;
  }
  Value = v;
  return true;
}

bool TNumStringFormat::CheckFormat(std::string& S, Extended& Value, bool Reformat) const {
  if (SameAsFormatted(S, Value)) {
    if (Reformat) S = NumString(Value);
    return true;
  }
  Extended v = 0;
  if (!CheckAndConvert(S, v)) {
    S = NumString(Value);
    return false;
  }
  Value = v;
  if (Reformat) S = NumString(v);
  return true;
}

// The converting members convert the rewritten text even when CheckChars
// found bad characters. A conversion error is raised again (or absorbed);
// bad characters that still converted raise "Not Float Number Char(s)" after
// text and value were written.

std::string TNumStringFormat::FormatText(const std::string& S, bool Reformat) const {
  std::string result = S;
  std::string t = S;
  bool ok = CheckChars(t);
  try {
    const Extended v = TextToFloat(t);
    if (Reformat || !ok) result = NumString(v);
  } catch (const EConvertError&) {
    result.clear();
    if (FRaiseConvertError) throw;
    ok = true;
  }
  if (!ok && FRaiseConvertError) throw EConvertError(NotFloatChars);
  return result;
}

std::string TNumStringFormat::FormatText(const std::string& S, Extended& Value, bool Reformat) const {
  if (SameAsFormatted(S, Value)) return Reformat ? NumString(Value) : S;
  std::string result = S;
  std::string t = S;
  bool ok = CheckChars(t);
  try {
    const Extended v = TextToFloat(t);
    Value = v;
    if (Reformat || !ok) result = NumString(v);
  } catch (const EConvertError&) {
    result = NumString(Value);
    if (FRaiseConvertError) throw;
    ok = true;
  }
  if (!ok && FRaiseConvertError) throw EConvertError(NotFloatChars);
  return result;
}

Extended TNumStringFormat::NumStringValue(std::string& S, Extended Value, bool Reformat) const {
  if (SameAsFormatted(S, Value)) {
    if (Reformat) S = NumString(Value);
    return Value;
  }
  Extended result = Value;
  std::string t = S;
  bool ok = CheckChars(t);
  try {
    result = TextToFloat(t);
    if (Reformat || !ok) S = NumString(result);
  } catch (const EConvertError&) {
    S = NumString(Value);
    if (FRaiseConvertError) throw;
    ok = true;
  }
  if (!ok && FRaiseConvertError) throw EConvertError(NotFloatChars);
  return result;
}

}  // namespace korvane
