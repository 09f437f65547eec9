// The reading side of the format object: the rewrite into canonical number
// text, the keystroke filter and the check-and-convert family.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "numstrct/NumStringFormat.h"
#include "rtl/Exceptions.h"
#include "rtl/FloatText.h"
#include "rtl/NumberScan.h"
#include "rtl/Separators.h"

namespace korvane {

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsSign(char C) { return C == '+' || C == '-'; }

bool IsExponentLetter(char C) {
  switch (C) {
    case 'D':
    case 'E':
    case 'Q':
    case 'd':
    case 'e':
    case 'q': return true;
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

bool TNumStringFormat::RewritePowerForm(std::string&, int64_t) const { return false; }
#else
bool TNumStringFormat::SignMayFollow(char P) { return P == '*' || P == '^' || IsExponentLetter(P); }

bool TNumStringFormat::BadCharEndsScan() { return true; }

namespace {

// The power forms and what replaces them: where the form opens the text,
// blanks and "1E" ("10**5" -> " 1E5"); otherwise blanks and "E" over the
// form and the "*" or grouping character before it ("2*10**5" -> "2   E5").
struct TPowerForm {
  std::string_view Text;
  std::string_view Opening;
  std::string_view Joined;
};
constexpr TPowerForm kPowerForms[] = {{"10**", " 1E", "   E"}, {"10^", "1E", "  E"}};

}  // namespace

bool TNumStringFormat::RewritePowerForm(std::string& S, int64_t I) const {
  // I is the 1-based position of the "*" or "^" just met by the scan; the
  // "E" that replaces the power form ends up at I-1, where the scan goes on.
  const size_t i = static_cast<size_t>(I);
  const TPowerForm& form = kPowerForms[S[i - 1] == '*' ? 0 : 1];
  const size_t n = form.Text.size();
  if (i < n || S.compare(i - n, n, form.Text) != 0) return false;
  if (i == n) {
    S.replace(0, n, form.Opening);
    return true;
  }
  const char before = S[i - n - 1];
  if (before != '*' && !InSet(FIgnoredChars, before)) return false;
  S.replace(i - n - 1, n + 1, form.Joined);
  return true;
}
#endif

// --- CheckChars ------------------------------------------------------------
//
// The scan runs from the last character to the first, so that the rightmost
// separator becomes the point and every insertion or deletion happens at or
// left of the scan position. Each class of character has its handler. For
// "- 1,234.5 e-3" (system separators "." and ","):
//   "3"    a digit: stays
//   "-"    a sign after an exponent letter: stays
//   "e"    an exponent letter: becomes "E"            - 1,234.5 E-3
//   " "    a blank: deleted                           - 1,234.5E-3
//   "5"    stays
//   "."    the first separator from the right: the point (the system's)
//   "4" "3" "2"  stay
//   ","    a separator left of the point: grouping, deleted
//                                                     - 1234.5E-3
//   "1"    stays
//   " "    deleted                                    -1234.5E-3
//   "-"    a sign at the front: stays.

// One scan over S. FPos is the 1-based position of the character looked
// at; after each handler the scan goes on at FPos - 1, where the character
// that stood left of it now stands.
class TNumStringFormat::TCanonicalScan {
 public:
  TCanonicalScan(const TNumStringFormat& Format, std::string& S)
      : FFormat(Format), FText(S), FSysDec(DecimalSeparator) {}

  // Whether the text is well formed. A bad character ends the scan (or, in
  // the older build, only makes the result false).
  bool Run() {
    bool good = true;
    for (FPos = static_cast<int64_t>(FText.size()); FPos >= 1; --FPos) {
      if (Take(FText[At()])) continue;
      good = false;
      if (BadCharEndsScan()) return false;
    }
    return good && !FText.empty();
  }

 private:
  size_t At() const { return static_cast<size_t>(FPos - 1); }
  bool Ignored(char C) const { return InSet(FFormat.FIgnoredChars, C); }

  // The handler of C's class; false when C is bad where it stands.
  bool Take(char C) {
    if (IsSign(C)) return Sign();
    if (IsDigit(C)) return true;
    if (IsExponentLetter(C)) return ExponentLetter();
    if (InSet(FFormat.FNumberChars, C)) return Separator(C);
    if (Ignored(C)) return Delete();
    if (C == '*' || C == '^') return FFormat.RewritePowerForm(FText, FPos);
    return false;
  }

  bool Delete() {
    FText.erase(At(), 1);
    return true;
  }

  // A sign stays at the front and right of an exponent letter (or power
  // form). A blank or grouping character left of it goes, and the sign is
  // judged again at its new place, where the scan goes on.
  bool Sign() {
    if (FPos == 1) return true;
    const char left = FText[At() - 1];
    if (SignMayFollow(left)) return true;
    if (!Ignored(left)) return false;
    FText.erase(At() - 1, 1);
    return true;
  }

  // An exponent letter becomes "E"; no point and no other exponent may
  // stand right of it.
  bool ExponentLetter() {
    FText[At()] = 'E';
    const bool good = !FDecFound && !FExpFound;
    OpenWith('1');
    FExpFound = true;
    return good;
  }

  // The first separator character from the right is the point. Left of the
  // point, and "_" unless it is the own separator, a separator character
  // stands for grouping: it goes when it is a grouping character and is bad
  // otherwise. Left of an exponent, one that is a grouping character is
  // taken as one when a point stands further left ("1.000,5E3").
  bool Separator(char C) {
    if (FDecFound || (C == '_' && FFormat.FDecSeparator != '_')) return Ignored(C) && Delete();
    if (FExpFound && Ignored(C) && PointLeftOfScan()) return Delete();
    FText[At()] = FSysDec;
    OpenWith('0');
    FDecFound = true;
    return true;
  }

  // Puts Digit in front of the character at FPos when that character opens
  // the number, after an optional sign: "e5" -> "1E5", "-.5" -> "-0.5".
  void OpenWith(char Digit) {
    if (FPos == 1) {
      FText.insert(0, 1, Digit);
    } else if (FPos == 2 && IsSign(FText[0])) {
      FText.insert(1, 1, Digit);
    }
  }

  bool PointLeftOfScan() const {
    const char points[] = {'.', FSysDec, FFormat.FDecSeparator};
    return std::string_view(FText.data(), At()).find_first_of(std::string_view(points, 3)) !=
           std::string_view::npos;
  }

  const TNumStringFormat& FFormat;
  std::string& FText;
  const char FSysDec;
  int64_t FPos = 0;
  bool FDecFound = false;  // a decimal point was taken right of FPos
  bool FExpFound = false;  // an exponent letter was taken right of FPos
};

bool TNumStringFormat::CheckChars(std::string& S) const {
  // Trimmed in place: no new text for the common case.
  const std::string_view trimmed = TrimmedNumberText(S);
  const auto head = static_cast<size_t>(trimmed.data() - S.data());
  S.erase(head + trimmed.size());
  S.erase(0, head);
  return TCanonicalScan(*this, S).Run();
}

// --- NoCharAllowd ----------------------------------------------------------

bool TNumStringFormat::NoCharAllowd(char& C, const std::string& S, int Pos) const {
  const size_t pos = Pos <= 0 ? 0 : std::min(static_cast<size_t>(Pos), S.size());
  const char before = pos > 0 ? S[pos - 1] : '\0';
  auto nothingBefore = [&] {
    return TrimmedNumberText(std::string_view(S).substr(0, pos)).empty();
  };

  if (InSet(FNumberChars, C)) {
    if (IsSign(C)) return !(nothingBefore() || IsExponentLetter(before));
    if (IsDigit(C)) return false;
    // An exponent letter or a separator follows a digit, or opens the
    // number (possibly after its sign).
    if (pos > 0 && !IsDigit(before) && !(pos == 1 && IsSign(S[0]))) return true;
    std::string t = S;
    t.insert(pos, 1, C);
    if (!CheckChars(t)) return true;
    C = IsExponentLetter(C) ? 'E' : GetDecSeparator();
    return false;
  }
  if (InSet(FIgnoredChars, C)) return !(nothingBefore() || IsDigit(before));
  return true;
}

// --- Plain number text -----------------------------------------------------
//
// Most texts people type need no rewriting but for the point and the
// exponent letter: trimmed, they read
//   [sign] digits [point digits] [letter [sign] digits]
// with at least one digit or the point before the letter, the point one
// character above the blank codes that CheckChars takes for the decimal
// point, the letter one of "D" "E" "Q" "d" "e" "q". Since none of these
// characters is a blank (codes 0 to 32), skipping blanks around the number
// reads the same texts as trimming first. CheckChars changes nothing else
// in such a text:
// the digits stay, a sign at the front or after the letter stays, the
// letter becomes "E" (a point or letter right of it there is none, and a
// digit or point stands before it, so no "1" goes in front), the point
// becomes the system DecimalSeparator, with a "0" in front when no digit
// precedes it. A point character that is also a grouping character stands
// for grouping before the letter only when ".", DecimalSeparator or the own
// separator stands left of it, and only digits and a sign do.
// The canonical text therefore holds the same digits, point and exponent,
// and the conversion reads the same value from it as the scan of the text
// as typed. Such a text is read in one pass with no copy; every other text,
// and every text that does not convert, takes the way through CheckChars,
// which also gives the error texts.

// The syntax of plain number text for this format.
class TNumStringFormat::TPlainSyntax {
 public:
  explicit TPlainSyntax(const TNumStringFormat& Format) : FFormat(Format) {}

  static bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }
  // Characters CheckChars makes the decimal point when no other point
  // stands right of them: separator characters that are no sign, digit or
  // exponent letter, and "_" only as the own separator; blanks are left to
  // CheckChars.
  bool IsPoint(char C) const {
    if (IsBlank(C) || IsSign(C) || IsDigit(C) || IsExponentLetter(C)) return false;
    return InSet(FFormat.FNumberChars, C) && (C != '_' || FFormat.FDecSeparator == '_');
  }
  static bool IsExponentLetter(char C) { return korvane::IsExponentLetter(C); }

  // The argument above holds when the characters that CheckChars looks for
  // left of a point are no digits or signs, and the canonical text is read
  // back as written when the system separator is no digit, sign, exponent
  // letter or blank.
  bool Holds() const { return Plain(DecimalSeparator) && Plain(FFormat.FDecSeparator); }

 private:
  static bool Plain(char C) {
    return !IsBlank(C) && !IsDigit(C) && !IsSign(C) && !IsExponentLetter(C);
  }

  const TNumStringFormat& FFormat;
};

// ReadPlain and the helpers of the family below are used in this file only
// and defined inline, so that they are folded into the members.
inline TNumStringFormat::TPlainRead TNumStringFormat::ReadPlain(std::string_view S) const {
  TPlainRead read;
  const TPlainSyntax syntax(*this);
  read.Done = syntax.Holds() && ScanNumberText(S, syntax, read.Scan) && ScannedConverts(read.Scan);
  return read;
}

// --- Check and convert -----------------------------------------------------

inline bool TNumStringFormat::TryConvert(const std::string& Canonical, Extended& Value) {
  Extended v = 0;
  if (!TryTextToFloat(Canonical, v)) return false;
  Value = v;
  return true;
}

inline bool TNumStringFormat::CheckAndConvert(const std::string& S, const TPlainRead& Plain,
                                              Extended& Value) const {
  if (Plain.Done) return ConvertScanned(Plain.Scan, Value);
  std::string t = S;
  return CheckChars(t) && TryConvert(t, Value);
}

inline bool TNumStringFormat::Converts(const std::string& S, const TPlainRead& Plain) const {
  Extended v = 0;
  return Plain.Done || CheckAndConvert(S, Plain, v);
}

// A plain text is compared with the text of Value only when Value may be
// written as it: a text far from Value needs no writing to tell (the text
// NumString writes has the number of the float text, which its separator
// and ffNumber form keep).
inline bool TNumStringFormat::SameAsFormatted(const std::string& S, const Extended& Value,
                                              const TPlainRead& Plain) const {
  if (Plain.Done && WrittenTextKeepsNumber() && !MayBeWrittenAs(Value, Plain.Scan)) {
    return false;
  }
  char formatted[NumStringMaxLength];
  const size_t n = WriteNumString(formatted, Value);
  return TrimmedNumberText(S) == TrimmedNumberText(std::string_view(formatted, n));
}

bool TNumStringFormat::CheckString(const std::string& S) const { return Converts(S, ReadPlain(S)); }

bool TNumStringFormat::CheckString(const std::string& S, Extended& Value) const {
  const TPlainRead plain = ReadPlain(S);
  if (SameAsFormatted(S, Value, plain)) return true;
  return CheckAndConvert(S, plain, Value);
}

bool TNumStringFormat::CheckFormat(std::string& S) const {
  if (Converts(S, ReadPlain(S))) return true;
  S.clear();
  return false;
}

bool TNumStringFormat::CheckFormat(std::string& S, bool Reformat) const {
  Extended v = 0;
  if (!CheckAndConvert(S, ReadPlain(S), v)) {
    S.clear();
    return false;
  }
  if (Reformat) S = NumString(v);
  return true;
}

bool TNumStringFormat::CheckFormat(std::string& S, Extended& Value) const {
  const TPlainRead plain = ReadPlain(S);
  if (SameAsFormatted(S, Value, plain)) return true;
  Extended v = 0;
  if (!CheckAndConvert(S, plain, v)) {
    S = NumString(Value);
    return false;
  }
  Value = v;
  return true;
}

bool TNumStringFormat::CheckFormat(std::string& S, Extended& Value, bool Reformat) const {
  const TPlainRead plain = ReadPlain(S);
  if (SameAsFormatted(S, Value, plain)) {
    if (Reformat) S = NumString(Value);
    return true;
  }
  Extended v = 0;
  if (!CheckAndConvert(S, plain, v)) {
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
  const TPlainRead plain = ReadPlain(S);
  if (plain.Done) {
    if (!Reformat) return S;
    Extended v = 0;
    ConvertScanned(plain.Scan, v);
    return NumString(v);
  }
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

std::string TNumStringFormat::FormatText(const std::string& S, Extended& Value,
                                         bool Reformat) const {
  const TPlainRead plain = ReadPlain(S);
  if (SameAsFormatted(S, Value, plain)) return Reformat ? NumString(Value) : S;
  if (plain.Done) {
    ConvertScanned(plain.Scan, Value);
    return Reformat ? NumString(Value) : S;
  }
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
  const TPlainRead plain = ReadPlain(S);
  if (SameAsFormatted(S, Value, plain)) {
    if (Reformat) S = NumString(Value);
    return Value;
  }
  if (plain.Done) {
    Extended v = 0;
    ConvertScanned(plain.Scan, v);
    if (Reformat) S = NumString(v);
    return v;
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
