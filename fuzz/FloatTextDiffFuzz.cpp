// Text-to-float reading against the C library's strtold_l on plain decimal
// texts ([-]digits[.digits][e[-]digits]): where both give a value (no range
// error from the C library), the two must be the same extended value, bit
// for bit. The same number typed as people type it (either point, digits
// grouped, another exponent letter or a power form, blanks) must read as
// the plain text does.
//
// An input that starts with the header of recorded readings
// (ReadingRecord.h) is a table of them instead: every recorded line must
// still read as recorded. Throughout, the one-pass lane of the reading must
// find the number the scan of CheckChars finds, where it takes the text.
#include <locale.h>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "DecimalText.h"
#include "FuzzInput.h"
#include "ReadingRecord.h"
#include "numstrct/NumStringFormat.h"
#include "numstrct/NumberTextParts.h"
#include "rtl/FloatText.h"
#include "rtl/Separators.h"

using namespace korvane;

namespace {

// The one-pass lane of the reading finds the number of the scan of
// CheckChars, where it takes the text.
void CheckLaneAgrees(const TNumStringFormat& Format, const std::string& Text) {
  if (!TNumberTextReading::Agree(Format, Text)) {
    fuzz::Fail("'" + Text + "' reads otherwise by the common shape than by the scan");
  }
}

void CheckRecordedReadings(std::string_view Table) {
  while (!Table.empty()) {
    const size_t end = Table.find('\n');
    const std::string_view line = Table.substr(0, end);
    Table = end == std::string_view::npos ? std::string_view() : Table.substr(end + 1);
    fuzz::TReadingRecord record;
    if (!fuzz::ParseReadingRecord(line, record)) continue;
    const std::string now = fuzz::ReadingResults(record.Text);
    if (now != record.Results) {
      fuzz::Fail("'" + record.Text + "' reads\n  " + now + "\nrecorded\n  " + record.Results);
    }
    for (const char decimal : {'.', ','}) {
      DecimalSeparator = decimal;
      ThousandSeparator = decimal == '.' ? ',' : '.';
      CheckLaneAgrees(TNumStringFormat(), record.Text);
    }
  }
}

// A plain decimal text taken apart.
struct TDecimalParts {
  std::string Sign, Integer, Fraction, ExpSign, Exponent;
  bool Point = false, HasExponent = false;
};

TDecimalParts PartsOf(const std::string& Text) {
  TDecimalParts p;
  size_t i = 0;
  if (i < Text.size() && Text[i] == '-') p.Sign = Text.substr(i++, 1);
  while (i < Text.size() && Text[i] >= '0' && Text[i] <= '9') p.Integer += Text[i++];
  if (i < Text.size() && Text[i] == '.') {
    p.Point = true;
    for (++i; i < Text.size() && Text[i] >= '0' && Text[i] <= '9';) p.Fraction += Text[i++];
  }
  if (i < Text.size()) {  // the exponent letter
    p.HasExponent = true;
    ++i;
    if (i < Text.size() && Text[i] == '-') p.ExpSign = Text.substr(i++, 1);
    p.Exponent = Text.substr(i);
  }
  return p;
}

// Digits with Group put in every Period digits, counted from the end
// (FromEnd) or from the front.
std::string Grouped(const std::string& Digits, char Group, size_t Period, bool FromEnd) {
  if (Group == 0) return Digits;
  std::string s;
  for (size_t k = 0; k < Digits.size(); ++k) {
    const size_t place = FromEnd ? Digits.size() - k : k;
    if (k > 0 && place % Period == 0) s += Group;
    s += Digits[k];
  }
  return s;
}

// The number of a plain text written another way, as chosen by two bytes;
// "." and "," are the system separators.
std::string Typed(const TDecimalParts& P, uint8_t Form, uint8_t Blanks) {
  static const char kGroups[] = {0, ' ', '_', '{', '}', ','};
  static const char* const kMarkers[] = {"e", "E",     "d",    "D",    "q",
                                         "Q", "*10**", " 10^", "*10^", "_10**"};
  const char point = (Form & 1) != 0 ? ',' : '.';
  char group = kGroups[(Form >> 1) % 6];
  // "," groups only left of a point that is not ",".
  if (group == ',' && (point == ',' || !P.Point)) group = ' ';
  const size_t period = 1 + (Blanks >> 4) % 4;
  const char* marker = kMarkers[(Form >> 4) % 10];
  const bool blankAfterSign = (Blanks & 1) != 0;
  std::string s = (Blanks & 2) != 0 ? "  " : "";
  s += P.Sign;
  if (blankAfterSign && !P.Sign.empty()) s += ' ';
  s += Grouped(P.Integer, group, period, true);
  if (P.Point) s += point + Grouped(P.Fraction, group == ',' ? ' ' : group, period, false);
  if (P.HasExponent) {
    s += marker;
    if ((Blanks & 4) != 0) s += ' ';
    s += P.ExpSign + P.Exponent;
  }
  if ((Blanks & 8) != 0) s += " \t";
  return s;
}

bool SameBits(const Extended& A, const Extended& B) { return std::memcmp(&A, &B, 10) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view input(reinterpret_cast<const char*>(Data), Size);
  if (input.substr(0, fuzz::kReadingsHeader.size()) == fuzz::kReadingsHeader) {
    CheckRecordedReadings(input.substr(fuzz::kReadingsHeader.size()));
    return 0;
  }
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  fuzz::TFuzzInput in(Data, Size);
  const std::string text = fuzz::ReadDecimalText(in);
  DecimalSeparator = '.';
  ThousandSeparator = ',';
  Extended ours = 0;
  const bool accepted = TryTextToFloat(text, ours);

  errno = 0;
  char* end = nullptr;
  const Extended theirs = strtold_l(text.c_str(), &end, c);
  const bool defined = errno == 0 && end == text.c_str() + text.size() && !text.empty();
  if (accepted && defined && !SameBits(ours, theirs)) {
    fuzz::Fail("'" + text + "' reads differently from strtold_l");
  }

  const TDecimalParts parts = PartsOf(text);
  if (parts.Integer.empty() && parts.Fraction.empty()) return 0;  // no digit: no number to type
  const uint8_t form = in.Byte();
  const uint8_t blanks = in.Byte();
  const std::string typed = Typed(parts, form, blanks);
  const TNumStringFormat format;
  CheckLaneAgrees(format, text);
  CheckLaneAgrees(format, typed);
  Extended read = std::nanl("");
  const bool readTyped = format.CheckString(typed, read);
  if (readTyped != accepted || (accepted && !SameBits(read, ours))) {
    fuzz::Fail("'" + typed + "' reads differently from '" + text + "'");
  }
  return 0;
}
