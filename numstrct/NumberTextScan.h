// The scan of number text by the rules of a format object: the one place
// that decides what each character of a typed or pasted number is. CheckChars
// runs it to rewrite the text into canonical form; the reading runs it to
// find where the parts of the number stand, which the run-time layer's
// conversion then turns into a value (NumberReading.cpp). Internal to the
// unit.
//
// The scan runs from the last character to the first, so that the rightmost
// separator becomes the point. For "- 1,234.5 e-3" (system separators "."
// and ","):
//   "3"    a digit: stays
//   "-"    a sign after an exponent letter: stays (the exponent's sign)
//   "e"    an exponent letter: becomes "E"; the exponent marker
//   " "    a blank: dropped
//   "5"    stays
//   "."    the first separator from the right: the point (the system's)
//   "4" "3" "2"  stay
//   ","    a separator left of the point: grouping, dropped
//   "1"    stays
//   " "    dropped
//   "-"    a sign at the front: stays (the number's sign).
// Canonical text "-1234.5E-3"; parts: the sign at 0, the mantissa from 1 to
// the marker at 10 with the point at 7, the exponent's sign at 11, the
// exponent's digits after it.
//
// What the scan tells a sink as it passes the characters, right to left:
//   Keep(C)            C stands in the canonical text, left of what stands
//                      there already (a character may come out replaced:
//                      "E" for an exponent letter, the system separator for
//                      the point)
//   OpenWith(D, A)     D goes in front of the number, after its sign when
//                      A: "1" before an exponent letter ("e5" -> "1E5"),
//                      "0" before a point (".5" -> "0.5")
//   Replace(I, T)      a power form is rewritten: T stands from index I on,
//                      up to the "*" or "^" just met
//   Stop(N)            the scan ended at a bad character: the first N
//                      characters stand as they are, before what was kept
//   Finish()           the scan is complete
//   Sign(I), Point(I), ExponentSign(I), Marker(First, Last)
//                      where the parts of the number stand, by index in
//                      the text as given (the marker: an exponent letter, or
//                      a power form with the "*" or blank joining it)
// Characters that are dropped are not told.
#pragma once

#include <cstdint>
#include <string_view>

#include "numstrct/NumStringFormat.h"
#include "rtl/Separators.h"

namespace korvane {

namespace numbertext {

inline bool IsDigit(char C) { return C >= '0' && C <= '9'; }
inline bool IsSign(char C) { return C == '+' || C == '-'; }

// "D", "E", "Q" in either case, by one bit test.
inline bool IsExponentLetter(char C) {
  const unsigned k = (static_cast<unsigned char>(C) | 0x20u) - unsigned{'d'};
  return k <= 13 && ((1u << 0 | 1u << 1 | 1u << 13) >> k & 1u) != 0;
}

// The power forms and what replaces them: where the form opens the text,
// blanks and "1E" ("10**5" -> " 1E5"); otherwise blanks and "E" over the
// form and the "*" or grouping character before it ("2*10**5" -> "2   E5").
struct TPowerForm {
  std::string_view Text;
  std::string_view Opening;
  std::string_view Joined;
};
inline constexpr TPowerForm kPowerForms[] = {{"10**", " 1E", "   E"}, {"10^", "1E", "  E"}};

// --- Rules kept apart for the older host library build --------------------
#if defined(KORVANE_OLDER_BUILD)
// The older build knows no power forms: "*" and "^" are bad characters, a
// sign stands only after an exponent letter, and the scan goes on past a bad
// character so that the whole text comes back rewritten.
inline constexpr bool kPowerFormsRead = false;
inline constexpr bool kBadCharEndsScan = false;
inline bool SignMayFollow(char P) { return IsExponentLetter(P); }
#else
inline constexpr bool kPowerFormsRead = true;
inline constexpr bool kBadCharEndsScan = true;
inline bool SignMayFollow(char P) { return P == '*' || P == '^' || IsExponentLetter(P); }
#endif

}  // namespace numbertext

// One scan over Text (trimmed), from the last character to the first.
// FPos is the index of the character looked at; each handler sets FNext,
// the index of the next one. Digits stay as they are: the scan takes them
// a run at a time.
template <class TSink>
class TNumStringFormat::TTextScan {
 public:
  TTextScan(const TNumStringFormat& Format, std::string_view Text, TSink& Sink)
      : FFormat(Format), FText(Text), FSink(Sink), FSysDec(DecimalSeparator) {}

  // Whether the text is number text of the format. A bad character ends
  // the scan (or, in the older build, only makes the result false).
  [[gnu::always_inline]] bool Run() {
    bool good = true;
    for (FPos = static_cast<int64_t>(FText.size()) - 1; FPos >= 0; FPos = FNext) {
      if (numbertext::IsDigit(At(FPos))) {
        Digits();
        continue;
      }
      FNext = FPos - 1;
      if (Take(At(FPos))) continue;
      good = false;
      if (numbertext::kBadCharEndsScan) {
        FSink.Stop(FNext + 1);
        return false;
      }
    }
    return good ? Complete() : Refuse();
  }

 private:
  // What the scan has taken right of FPos, one bit each.
  enum : unsigned {
    kDecFound = 1,  // a decimal point
    kExpFound = 2,  // an exponent marker
    kMantissa = 4,  // a digit or the point left of the marker (or anywhere, without one)
    kJoined = 8,  // the marker is a power form joined to what stands before it
    kSignWaits = 16,  // an exponent's sign, its marker not yet
    kSignMisplaced = 32,  // something else stood between them
    kFrontSign = 64,  // the number's sign
    kOpened = 128,  // a digit goes in front of the number
  };
  static_assert(kSignMisplaced == kSignWaits << 1);
  bool Has(unsigned Bits) const { return (FState & Bits) != 0; }

  bool Ignored(char C) const { return InSet(FFormat.FIgnoredChars, C); }
  // C stands in the canonical text. Between an exponent's sign and its
  // marker nothing may stand.
  [[gnu::always_inline]] void Keep(char C) {
    Stands();
    FSink.Keep(C);
  }
  [[gnu::always_inline]] void Stands() { FState |= (FState & kSignWaits) << 1; }
  char At(int64_t I) const { return FText[static_cast<size_t>(I)]; }
  // Whether the character at FPos opens the number, after an optional sign.
  [[gnu::always_inline]] bool Opens() const {
    return FPos == 0 || (FPos == 1 && numbertext::IsSign(At(0)));
  }

  // The handler of C's class (C no digit); false when C is bad where it
  // stands.
  [[gnu::always_inline]] bool Take(char C) {
    using namespace numbertext;
    if (IsSign(C)) return Sign();
    if (IsExponentLetter(C)) return ExponentLetter();
    if (InSet(FFormat.FNumberChars, C)) return Separator(C);
    if (Ignored(C)) return true;
    if (kPowerFormsRead && (C == '*' || C == '^')) return PowerForm(C);
    Keep(C);
    return false;
  }

  // A digit of a power form's replacement.
  [[gnu::always_inline]] bool Digit(char C) {
    Keep(C);
    FState |= kMantissa;
    return true;
  }

  // The digits from FPos leftwards, all of them staying.
  [[gnu::always_inline]] void Digits() {
    Stands();
    int64_t p = FPos;
    do {
      FSink.Keep(At(p));
    } while (--p >= 0 && numbertext::IsDigit(At(p)));
    FState |= kMantissa;
    FNext = p;
  }

  // A sign stays at the front and right of an exponent marker. Blanks and
  // grouping characters left of it are dropped, and the sign is judged
  // again at its new place.
  [[gnu::always_inline]] bool Sign() {
    const int64_t sign = FPos;
    int64_t left = sign - 1;
    for (; left >= 0 && !numbertext::SignMayFollow(At(left)); --left) {
      if (!Ignored(At(left))) break;
    }
    Keep(At(sign));
    FNext = left;
    if (left < 0) {
      FSink.Sign(sign);
      FState |= kFrontSign;
      return true;
    }
    if (!numbertext::SignMayFollow(At(left))) return false;
    FState |= kSignWaits;
    FWaitingSign = sign;
    return true;
  }

  // An exponent letter (or the "E" a power form became) becomes "E"; no
  // point and no other exponent may stand right of it. What was taken
  // before it belongs to the exponent.
  [[gnu::always_inline]] bool ExponentLetter() {
    const bool good = !Has(kDecFound | kExpFound);
    if (Has(kSignWaits)) FSink.ExponentSign(FWaitingSign);
    FState &= ~(kSignWaits | kMantissa);
    Keep('E');
    if (Opens()) Open('1', FPos == 1);
    FState |= kExpFound;
    if (good) FSink.Marker(FPos, FPos);
    return good;
  }

  // The first separator character from the right is the point. Left of the
  // point, and "_" unless it is the own separator, a separator character
  // stands for grouping: it goes when it is a grouping character and is bad
  // otherwise. Left of an exponent, one that is a grouping character is
  // taken as one when a point stands further left ("1.000,5E3").
  [[gnu::always_inline]] bool Separator(char C) {
    if (Has(kDecFound) || (C == '_' && FFormat.FDecSeparator != '_')) {
      if (Ignored(C)) return true;
      Keep(C);
      return false;
    }
    if (Has(kExpFound) && Ignored(C) && PointLeftOf(FPos)) return true;
    Keep(FSysDec);
    FSink.Point(FPos);
    if (Opens()) Open('0', FPos == 1);
    FState |= kDecFound | kMantissa;
    return true;
  }

  // "*" or "^" ends a power form "10**" or "10^", which opens the text or
  // stands after a "*" or a grouping character. Its replacement is scanned
  // as if it stood in the text: the "E" as an exponent letter, the "1" of
  // the opening form as the mantissa, the blanks as blanks.
  [[gnu::always_inline]] bool PowerForm(char C) {
    const numbertext::TPowerForm& form = numbertext::kPowerForms[C == '*' ? 0 : 1];
    const auto n = static_cast<int64_t>(form.Text.size());
    const int64_t last = FPos;
    if (last + 1 < n ||
        FText.substr(static_cast<size_t>(last + 1 - n), form.Text.size()) != form.Text) {
      Keep(C);
      return false;
    }
    const bool opening = last + 1 == n;
    if (!opening) {
      const char before = At(last - n);
      if (before != '*' && !Ignored(before)) {
        Keep(C);
        return false;
      }
      FState |= kJoined;
    }
    const std::string_view with = opening ? form.Opening : form.Joined;
    const int64_t first = last - static_cast<int64_t>(with.size());
    FSink.Replace(first, with);
    FReplaced = first;
    for (FPos = last - 1; FPos >= first; --FPos) {
      FNext = FPos - 1;
      if (!TakeReplaced(with[static_cast<size_t>(FPos - first)])) {
        FReplaced = -1;
        return false;
      }
    }
    FReplaced = -1;
    FSink.Marker(opening ? 1 : first, last);
    FPos = last;
    FNext = first - 1;
    return true;
  }

  // Take for the characters of a replacement: "E", "1" and blanks (which
  // are always grouping characters, and may be separator characters).
  [[gnu::always_inline]] bool TakeReplaced(char C) {
    if (C == 'E') return ExponentLetter();
    if (C == '1') return Digit(C);
    return !InSet(FFormat.FNumberChars, C) || Separator(C);
  }

  // Whether ".", the system separator or the own separator stands left of
  // index I. The text left of the scan is as given, but for a power form's
  // replacement (only blanks stand left of a blank there), so the first
  // such character is looked for once.
  [[gnu::always_inline]] bool PointLeftOf(int64_t I) {
    // Left of a blank of the replacement: blanks, and the text before it.
    const bool replaced = FReplaced >= 0 && I > FReplaced;
    if (replaced && IsPointChar(' ')) return true;
    const int64_t end = replaced ? FReplaced : I;
    if (FFirstPoint < 0) {
      FFirstPoint = end;
      for (int64_t k = 0; k < end; ++k) {
        if (IsPointChar(At(k))) {
          FFirstPoint = k;
          break;
        }
      }
    }
    return FFirstPoint < end;
  }

  [[gnu::always_inline]] bool IsPointChar(char C) const {
    return C == '.' || C == FSysDec || C == FFormat.FDecSeparator;
  }

  // Digit goes in front of the number, after its sign when AfterSign.
  [[gnu::always_inline]] void Open(char Digit, bool AfterSign) {
    FSink.OpenWith(Digit, AfterSign);
    FState |= kOpened;
  }

  // The scan went through: the text must hold a number. An exponent letter
  // with nothing before it but a sign and dropped characters opens the
  // number ("- e5" reads as "-e5", -1E5); a power form joined to nothing
  // ("- 10^5", "*10**5"), a sign alone, and a sign after a "*" or "^" that
  // ends no power form (where it is a separator or grouping character)
  // are no number.
  [[gnu::always_inline]] bool Complete() {
    if (Has(kSignMisplaced)) return Refuse();
    // Only dropped characters stood left of the sign: it is the number's.
    if (Has(kSignWaits)) {
      FSink.Sign(FWaitingSign);
      FState |= kFrontSign;
    }
    if (!Has(kMantissa)) {
      if (!Has(kExpFound) || Has(kJoined)) return Refuse();
      if (!Has(kOpened)) Open('1', Has(kFrontSign));
    }
    FSink.Finish();
    return true;
  }

  [[gnu::always_inline]] bool Refuse() {
    FSink.Finish();
    return false;
  }

  const TNumStringFormat& FFormat;
  const std::string_view FText;
  TSink& FSink;
  const char FSysDec;
  int64_t FPos = 0;
  int64_t FNext = 0;
  unsigned FState = 0;
  int64_t FWaitingSign = -1;  // the exponent's sign, while it waits for its marker
  int64_t FFirstPoint = -1;  // index of the first point character, once looked for
  int64_t FReplaced = -1;  // while a power form's replacement is scanned: where it begins
};

// The shape most number text is typed in: an optional sign, digits with at
// most one point among them, and optionally an exponent letter, a sign and
// digits, with characters of codes 0 to 32 around it. The scan above keeps
// every character of such a text where it stands (but for the point and the
// exponent letter, which it replaces), so the run-time layer's scan
// (ScanNumberText) with this syntax reads it to the same number, and gathers
// the digits as it passes them. It refuses every other text, which the scan
// above then takes.
//
// For "-1,5E-3" (system separator "."): "-" the sign; "1" a digit; "," the
// only separator character, the point; "5"; "E" the exponent letter; "-3".
struct TNumStringFormat::TCommonShape {
  const TNumStringFormat& Format;

  static bool IsBlank(char C) { return static_cast<unsigned char>(C) <= 32; }
  static bool IsExponentLetter(char C) { return numbertext::IsExponentLetter(C); }
  // A separator character after digits is the point; "_" only where it is
  // the own separator. Blanks are refused, as trimming keeps them inside.
  bool IsPoint(char C) const {
    return !IsBlank(C) && InSet(Format.FNumberChars, C) && !numbertext::IsSign(C) &&
           !IsExponentLetter(C) && (C != '_' || Format.FDecSeparator == '_');
  }
  // Whether the scan reads texts of this shape as the syntax does. Left of
  // an exponent, a grouping character that is the point becomes grouping
  // where a point character stands further left: in this shape only a digit
  // or a sign stands there, so not where the own separator is one of them.
  bool Holds() const {
    const char own = Format.FDecSeparator;
    return !numbertext::IsDigit(own) && !numbertext::IsSign(own);
  }
};

}  // namespace korvane
