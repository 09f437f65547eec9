// The reading side of the format object: the value of number text, and the
// check-and-convert family over it.
//
// A text is read once. The scan that CheckChars rewrites with (NumberTextScan.h)
// tells where the parts of the number stand in the text as given: its
// sign, the mantissa with its point and the grouping characters to skip,
// the exponent's sign and digits. The run-time layer gathers them
// (GatherNumber) and converts them (ConvertScanned), as it converts its own
// canonical text. So the value of an accepted text is that of its canonical
// rewrite without the rewrite being made or read back. A text of the common
// shape ("-1,5E-3": nothing to drop or replace but the point and the
// exponent letter) is taken apart and gathered in one pass instead, to the
// same number (NumberTextParts.h).
//
// Two kinds of text still take the rewrite: those CheckChars refuses, which
// the converting members convert as far as CheckChars rewrote them, and
// every text while the system separator is a character that canonical text
// cannot carry as its point (a digit, a sign, "E", "e" or a blank) or a
// blank is a separator character of the format.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "numstrct/NumStringFormat.h"
#include "numstrct/NumberTextParts.h"
#include "rtl/Exceptions.h"
#include "rtl/FloatText.h"
#include "rtl/Separators.h"

namespace korvane {

namespace {

const char* const NotFloatChars = "Not Float Number Char(s)";

}  // namespace

// What Read found: the parts of an accepted text, or the value of the
// rewrite. Read sets every member it leaves meaningful.
struct TNumStringFormat::TReading {
  TNumberScan Scan;
  Extended Value;  // the value of the rewrite, when not ByParts
  bool ByParts;  // Scan holds the number
  bool CharsOk;  // CheckChars accepts the text
  bool Converts;
};

inline bool TNumStringFormat::ReadsByParts() const {
  // The characters canonical text cannot carry as its point: digits,
  // signs, "E", "e" and the blank, as bits of the codes 32 to 101.
  constexpr uint64_t kLow = 1ull << 0 | 1ull << ('+' - 32) | 1ull << ('-' - 32) |
                            0x3FFull << ('0' - 32) | 1ull << ('E' - 32);
  const unsigned k = static_cast<unsigned char>(DecimalSeparator) - 32u;
  const bool plain = k < 64 ? (kLow >> k & 1) == 0 : k != 'e' - 32u;
  return plain && !InSet(FNumberChars, ' ');
}

// Read and the helpers of the family below are used in this file only and
// defined inline, so that they are folded into the members; the reading of
// texts of other shapes is kept out of them.
inline TNumStringFormat::TReading TNumStringFormat::Read(const std::string& S) const {
  TReading r;
  if (ReadsByParts() && TNumberTextReading::CommonShape(*this, S, r.Scan)) {
    r.ByParts = r.CharsOk = true;
    r.Converts = ScannedConverts(r.Scan);
  } else {
    ReadByScan(S, r);
  }
  return r;
}

[[gnu::noinline]] void TNumStringFormat::ReadByScan(const std::string& S, TReading& R) const {
  R.ByParts = false;
  if (ReadsByParts()) {
    R.Scan = TNumberScan();
    const std::string_view text = TrimmedNumberText(S);
    numbertext::TPartsSink parts;
    R.CharsOk = TNumberTextReading::Scan(*this, text, parts);
    if (R.CharsOk) {
      R.ByParts = true;
      R.Converts = parts.Number(text, R.Scan) && ScannedConverts(R.Scan);
      return;
    }
  }
  R.Value = 0;
  std::string t = S;
  R.CharsOk = CheckChars(t);
  R.Converts = TryTextToFloat(t, R.Value);
}

inline bool TNumStringFormat::ValueOf(const TReading& R, Extended& Value) {
  if (!R.Converts) return false;
  if (R.ByParts) return ConvertScanned(R.Scan, Value);
  Value = R.Value;
  return true;
}

// --- Check and convert -----------------------------------------------------

// A text read by its parts is compared with the text of Value only when
// Value may be written as it: a text far from Value needs no writing to
// tell (the text NumString writes has the number of the float text, which
// its separator and ffNumber form keep).
inline bool TNumStringFormat::SameAsFormatted(const std::string& S, const Extended& Value,
                                              const TReading& R) const {
  if (R.ByParts && R.Converts && WrittenTextKeepsNumber() && !MayBeWrittenAs(Value, R.Scan)) {
    return false;
  }
  char formatted[NumStringMaxLength];
  const size_t n = WriteNumString(formatted, Value);
  return TrimmedNumberText(S) == TrimmedNumberText(std::string_view(formatted, n));
}

bool TNumStringFormat::CheckString(const std::string& S) const {
  const TReading r = Read(S);
  return r.CharsOk && r.Converts;
}

bool TNumStringFormat::CheckString(const std::string& S, Extended& Value) const {
  const TReading r = Read(S);
  if (SameAsFormatted(S, Value, r)) return true;
  return r.CharsOk && ValueOf(r, Value);
}

bool TNumStringFormat::CheckFormat(std::string& S) const {
  const TReading r = Read(S);
  if (r.CharsOk && r.Converts) return true;
  S.clear();
  return false;
}

bool TNumStringFormat::CheckFormat(std::string& S, bool Reformat) const {
  const TReading r = Read(S);
  Extended v = 0;
  if (!r.CharsOk || !ValueOf(r, v)) {
    S.clear();
    return false;
  }
  if (Reformat) S = NumString(v);
  return true;
}

bool TNumStringFormat::CheckFormat(std::string& S, Extended& Value) const {
  return CheckFormat(S, Value, false);
}

bool TNumStringFormat::CheckFormat(std::string& S, Extended& Value, bool Reformat) const {
  const TReading r = Read(S);
  if (SameAsFormatted(S, Value, r)) {
    if (Reformat) S = NumString(Value);
    return true;
  }
  Extended v = 0;
  if (!r.CharsOk || !ValueOf(r, v)) {
    S = NumString(Value);
    return false;
  }
  Value = v;
  if (Reformat) S = NumString(v);
  return true;
}

// The converting members convert even when CheckChars found bad characters.
// A conversion error is raised (or absorbed); bad characters that still
// converted raise "Not Float Number Char(s)" after text and value were
// written.

std::exception_ptr TNumStringFormat::ConversionError(const std::string& S) const {
  std::string t = S;
  CheckChars(t);
  try {
    TextToFloat(t);
  } catch (const EConvertError&) {
    return std::current_exception();
  }
  return nullptr;
}

inline void TNumStringFormat::ConvertShown(const std::string& S, const TReading& R, Extended& Value,
                                           bool Reformat, bool EmptyOnFailure,
                                           std::string& Text) const {
  Extended v = 0;
  if (!ValueOf(R, v)) {
    const std::exception_ptr error = FRaiseConvertError ? ConversionError(S) : nullptr;
    Text = EmptyOnFailure ? std::string() : NumString(Value);
    if (error) std::rethrow_exception(error);
    return;
  }
  Value = v;
  if (Reformat || !R.CharsOk) Text = NumString(v);
  if (!R.CharsOk && FRaiseConvertError) throw EConvertError(NotFloatChars);
}

std::string TNumStringFormat::FormatText(const std::string& S, bool Reformat) const {
  const TReading r = Read(S);
  if (r.CharsOk && r.Converts && !Reformat) return S;
  std::string text = S;
  Extended v = 0;
  ConvertShown(S, r, v, Reformat, true, text);
  return text;
}

std::string TNumStringFormat::FormatText(const std::string& S, Extended& Value,
                                         bool Reformat) const {
  const TReading r = Read(S);
  if (SameAsFormatted(S, Value, r)) return Reformat ? NumString(Value) : S;
  std::string text = S;
  ConvertShown(S, r, Value, Reformat, false, text);
  return text;
}

Extended TNumStringFormat::NumStringValue(std::string& S, Extended Value, bool Reformat) const {
  const TReading r = Read(S);
  if (SameAsFormatted(S, Value, r)) {
    if (Reformat) S = NumString(Value);
    return Value;
  }
  ConvertShown(S, r, Value, Reformat, false, S);
  return Value;
}

}  // namespace korvane
