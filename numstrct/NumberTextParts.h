// The two ways the reading takes number text apart into the number that
// the run-time layer converts (NumberReading.cpp): a text of the common
// shape in one pass, and any text by the scan of CheckChars. Both give the
// same number for a text of the common shape, which the reading's tests and
// the number-text fuzz target check side by side. Internal to the unit.
#pragma once

#include <cstdint>
#include <string_view>

#include "numstrct/NumStringFormat.h"
#include "numstrct/NumberTextScan.h"
#include "rtl/NumberScan.h"

namespace korvane {

namespace numbertext {

// Where the scan found the parts of the number, by index in the text (-1
// where there is none). The digits stay where they stand: the run-time
// layer gathers them once the scan has told the parts apart.
class TPartsSink {
 public:
  int64_t SignAt = -1;
  int64_t PointAt = -1;
  int64_t ExponentSignAt = -1;
  int64_t MarkerFirst = -1;
  int64_t MarkerLast = -1;
  bool One = false;  // "1" opens the number: "e5" is 1E5

  void Keep(char) {}
  void OpenWith(char Digit, bool) { One = One || Digit == '1'; }
  void Replace(int64_t, std::string_view) {}
  void Stop(int64_t) {}
  void Finish() {}
  void Sign(int64_t I) { SignAt = I; }
  void Point(int64_t I) { PointAt = I; }
  void ExponentSign(int64_t I) { ExponentSignAt = I; }
  void Marker(int64_t First, int64_t Last) {
    MarkerFirst = First;
    MarkerLast = Last;
  }

  // The number of Text; false when its exponent is too long to convert.
  bool Number(std::string_view Text, TNumberScan& S) const;
};

// The digit of a mantissa that CheckChars opens with "1".
inline constexpr char kOne[] = "1";

inline bool TPartsSink::Number(std::string_view Text, TNumberScan& S) const {
  const char* const t = Text.data();
  const char* const end = t + Text.size();
  const bool exponent = MarkerFirst >= 0;
  const char* const begin = One ? kOne : t + (SignAt + 1);
  const char* const mantissaEnd = One ? kOne + 1 : exponent ? t + MarkerFirst : end;
  const char* const point = PointAt >= 0 ? t + PointAt : nullptr;
  const bool negative = SignAt >= 0 && t[SignAt] == '-';
  const int64_t expFrom = ExponentSignAt >= 0 ? ExponentSignAt + 1 : MarkerLast + 1;
  const char* const expBegin = exponent ? t + expFrom : end;
  const bool expNegative = ExponentSignAt >= 0 && t[ExponentSignAt] == '-';
  return GatherNumber(begin, mantissaEnd, point, negative, expBegin, end, expNegative, S);
}

}  // namespace numbertext

struct TNumberTextReading {
  // The number of a text of the common shape (TCommonShape, Text as given)
  // into Scan (as constructed), read in one pass; false for any other text
  // and where the exponent is too long to convert, with Scan then partly
  // filled.
  [[gnu::always_inline]] static bool CommonShape(const TNumStringFormat& Format,
                                                 std::string_view Text, TNumberScan& Scan) {
    const TNumStringFormat::TCommonShape shape{Format};
    return shape.Holds() && ScanNumberText(Text, shape, Scan);
  }

  // Whether the scan of CheckChars accepts Text (trimmed), and where Parts
  // stand when it does.
  [[gnu::always_inline]] static bool Scan(const TNumStringFormat& Format, std::string_view Text,
                                          numbertext::TPartsSink& Parts) {
    return TNumStringFormat::TTextScan<numbertext::TPartsSink>(Format, Text, Parts).Run();
  }

  // Whether the two ways agree on Text: where CommonShape reads it, the
  // scan accepts it and finds the same number. For the checks that compare
  // them.
  static bool Agree(const TNumStringFormat& Format, std::string_view Text) {
    TNumberScan common;
    if (!CommonShape(Format, Text, common)) return true;
    const std::string_view trimmed = TrimmedNumberText(Text);
    numbertext::TPartsSink parts;
    TNumberScan scanned;
    return Scan(Format, trimmed, parts) && parts.Number(trimmed, scanned) && scanned == common;
  }
};

}  // namespace korvane
