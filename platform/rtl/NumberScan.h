// The first step of reading number text: the scan takes the text apart and
// converts nothing; ConvertScanned (rtl/FloatText.h) then works on what it
// found. The run-time layer's conversion scans with its own syntax (spaces,
// the DecimalSeparator, "E" or "e"); a reader of a wider syntax that tells
// the parts apart itself hands them over with GatherNumber, or fills the
// scan as ScanNumberText would, and converts the same way.
//
// For " -0.0125E+3 " with the point "." and the blank " ":
//   " "      skipped
//   "-"      Negative
//   "0"      a leading zero: not significant
//   "."      Sep; the point stands after 0 significant digits
//   "0"      a zero before the first significant digit moves the point one
//            place: PointExp -1
//   "125"    Significant 3, High 125 (Collected 3)
//   "E+3"    PointExp -1 + 3 = 2: the value is 0.125 * 10^2
//   " "      skipped; the text ends, so it is a number text.
// The conversion then works on the digits 125 and 10^(PointExp - Collected),
// here 10^-1.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace korvane {

inline bool IsDecimalDigit(char C) { return C >= '0' && C <= '9'; }

// What the scan found. The first 38 significant digits fit 128 bits; they
// are gathered as two 64-bit numbers of up to 19 digits, which is cheaper
// while there are few.
struct TNumberScan {
  static constexpr int kHalfDigits = 19;

  // The mantissa's characters: its digits, and the point (or grouping
  // characters, for a reader of a wider syntax) between them.
  const char* Begin = nullptr;
  const char* End = nullptr;
  const char* Sep = nullptr;  // the point taken, or null
  bool Negative = false;
  int64_t Significant = 0;  // digits from the first non-zero one on
  int64_t PointExp = 0;  // value = 0.d1 d2 ... * 10^PointExp
  uint64_t High = 0;  // significant digits 1 to 19
  uint64_t Low = 0;  // significant digits 20 to 38
  int Collected = 0;  // how many digits High and Low hold
  bool DroppedNonZero = false;  // a non-zero digit after the 38th

  friend bool operator==(const TNumberScan&, const TNumberScan&) = default;
};

namespace numberscan {

template <class TSyntax>
const char* SkipBlanks(const char* P, const char* End, const TSyntax& Syntax) {
  while (P != End && Syntax.IsBlank(*P)) ++P;
  return P;
}

// Takes the digits from P on, all of them significant: the first 38 into
// High and Low, the rest only counted. The work is done on locals, which
// the characters read cannot alias, so that they stay in registers.
inline void TakeDigits(const char*& P, const char* End, TNumberScan& S) {
  const char* p = P;
  // High takes digits up to its 19th.
  const int room = std::max(TNumberScan::kHalfDigits - S.Collected, 0);
  const char* const full = End - p > room ? p + room : End;
  uint64_t high = S.High;
  for (; p != full; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (d > 9) break;
    high = high * 10 + d;
  }
  S.High = high;
  int collected = S.Collected + static_cast<int>(p - P);
  if (p != End && IsDecimalDigit(*p)) {
    uint64_t low = S.Low;
    bool dropped = S.DroppedNonZero;
    for (; p != End && IsDecimalDigit(*p); ++p) {
      if (collected < 2 * TNumberScan::kHalfDigits) {
        low = low * 10 + static_cast<unsigned>(*p - '0');
        ++collected;
      } else if (*p != '0') {
        dropped = true;
      }
    }
    S.Low = low;
    S.DroppedNonZero = dropped;
  }
  S.Collected = collected;
  S.Significant += p - P;
  P = p;
}

inline const char* SkipZeros(const char* P, const char* End) {
  while (P != End && *P == '0') ++P;
  return P;
}

// Digits, then optionally a point and more digits; false when not one of
// them stands there. Zeros before the first significant digit are not
// taken; right of the point they move it.
template <class TSyntax>
bool ScanMantissa(const char*& P, const char* End, const TSyntax& Syntax, TNumberScan& S) {
  S.Begin = P;
  P = SkipZeros(P, End);
  TakeDigits(P, End, S);
  bool taken = P != S.Begin;
  S.PointExp = S.Significant;
  if (P != End && Syntax.IsPoint(*P)) {
    taken = true;
    S.Sep = P++;
    if (S.Significant == 0) {
      const char* const zeros = P;
      P = SkipZeros(P, End);
      S.PointExp -= P - zeros;
    }
    TakeDigits(P, End, S);
  }
  S.End = P;
  return taken;
}

// Adds the exponent digit D to Exponent; false when the exponent has
// reached 500 already, so that no digit may follow.
inline bool AddExponentDigit(int& Exponent, char D) {
  if (Exponent >= 500) return false;
  Exponent = Exponent * 10 + (D - '0');
  return true;
}

// Optionally an exponent letter, a sign and digits (no digits: 0); false
// when digits follow after the exponent has reached 500.
template <class TSyntax>
bool ScanExponent(const char*& P, const char* End, const TSyntax& Syntax, int& Exponent) {
  Exponent = 0;
  if (P == End || !Syntax.IsExponentLetter(*P)) return true;
  ++P;
  bool negative = false;
  if (P != End && (*P == '+' || *P == '-')) {
    negative = *P == '-';
    ++P;
  }
  for (; P != End && IsDecimalDigit(*P); ++P) {
    if (!AddExponentDigit(Exponent, *P)) return false;
  }
  if (negative) Exponent = -Exponent;
  return true;
}

}  // namespace numberscan

// Takes Text apart into S (as constructed): leading blanks, an optional
// sign, the mantissa, the exponent, trailing blanks. False when it is not
// number text of the syntax, which tells with IsBlank(C), IsPoint(C) and
// IsExponentLetter(C) which characters play those parts.
template <class TSyntax>
bool ScanNumberText(std::string_view Text, const TSyntax& Syntax, TNumberScan& S) {
  using namespace numberscan;
  const char* const end = Text.data() + Text.size();
  const char* p = SkipBlanks(Text.data(), end, Syntax);
  if (p != end && (*p == '+' || *p == '-')) {
    S.Negative = *p == '-';
    ++p;
  }
  int exponent = 0;
  if (!ScanMantissa(p, end, Syntax, S) || !ScanExponent(p, end, Syntax, exponent)) return false;
  if (SkipBlanks(p, end, Syntax) != end) return false;
  S.PointExp += exponent;
  return true;
}

namespace numberscan {

// GatherMantissa for any length: a run of digits at a time, the first 38
// significant ones collected.
[[gnu::noinline]] inline void GatherLongMantissa(const char* Begin, const char* End,
                                                 const char* Point, TNumberScan& S) {
  // value = 0.d1 d2 ... * 10^(digits before the point - leading zeros)
  int64_t digits = 0;
  int64_t beforePoint = -1;
  int64_t leadingZeros = 0;
  for (const char* p = Begin; p != End;) {
    if (!IsDecimalDigit(*p)) {
      if (p == Point) beforePoint = digits;
      ++p;
      continue;
    }
    const char* const run = p;
    if (S.Significant == 0) {
      p = SkipZeros(p, End);
      leadingZeros += p - run;
    }
    TakeDigits(p, End, S);
    digits += p - run;
  }
  if (beforePoint < 0) beforePoint = digits;
  S.PointExp = beforePoint - leadingZeros;
}

// The mantissa's digits in [Begin, End), other characters skipped, into S
// (as constructed, Begin to Sep set), with PointExp from the digits before
// Point and the zeros before the first significant digit. Mantissas of up
// to 19 characters cannot overflow High: they take one pass that counts
// only the zeros in front and the other characters.
inline void GatherMantissa(const char* Begin, const char* End, const char* Point, TNumberScan& S) {
  if (End - Begin > TNumberScan::kHalfDigits) {
    GatherLongMantissa(Begin, End, Point, S);
    return;
  }
  int64_t zeros = 0;  // digits before the first significant one
  int64_t beforePoint = -1;
  const char* p = Begin;
  for (; p != End && !(*p >= '1' && *p <= '9'); ++p) {
    if (*p == '0') {
      ++zeros;
    } else if (p == Point) {
      beforePoint = zeros;
    }
  }
  const char* const first = p;
  int64_t others = 0;  // characters from first on that are no digits
  uint64_t high = 0;
  for (; p != End; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (d > 9) {
      if (p == Point) beforePoint = zeros + (p - first) - others;
      ++others;
      continue;
    }
    high = high * 10 + d;
  }
  const int64_t significant = (End - first) - others;
  S.High = high;
  S.Significant = significant;
  S.Collected = static_cast<int>(significant);
  S.PointExp = (beforePoint < 0 ? zeros + significant : beforePoint) - zeros;
}

}  // namespace numberscan

// The parts of a number whose characters a reader of a wider syntax has
// told apart already (grouping characters, several kinds of point and
// exponent marker): the digits of the mantissa in [Begin, End) with every
// other character there skipped, Point the one that stands for the decimal
// point (or null), and the exponent's digits in [ExpBegin, ExpEnd), other
// characters skipped. Fills S (as constructed) as ScanNumberText does for
// the same number; false when digits follow after the exponent has
// reached 500.
inline bool GatherNumber(const char* Begin, const char* End, const char* Point, bool Negative,
                         const char* ExpBegin, const char* ExpEnd, bool ExpNegative,
                         TNumberScan& S) {
  using namespace numberscan;
  S.Begin = Begin;
  S.End = End;
  S.Sep = Point;
  S.Negative = Negative;
  GatherMantissa(Begin, End, Point, S);
  int exponent = 0;
  for (const char* p = ExpBegin; p != ExpEnd; ++p) {
    if (IsDecimalDigit(*p) && !AddExponentDigit(exponent, *p)) return false;
  }
  S.PointExp += ExpNegative ? -exponent : exponent;
  return true;
}

}  // namespace korvane
