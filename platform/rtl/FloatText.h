// Float-to-text and text-to-float conversion of the run-time layer. Neither
// depends on the C library's locale: the point written and read is the
// process-wide DecimalSeparator.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "rtl/NumberScan.h"
#include "rtl/Types.h"

namespace korvane {

// Writes Value under a template "%[-][width][.precision]L" with L one of
// "g", "e", "f" (either case), by the platform's float-to-text rules (18
// significant digits, rounded half away from zero at the last digit kept;
// "INF", "-INF", "NAN"; padding to the width, never cutting). A negative
// zero is written as zero; any other negative value keeps its "-", also
// where its digits round to zero ("-0.00"). An unknown template gives the
// "g" form of the value.
std::string FormatFloat(std::string_view Template, Extended Value);

// The longest text FormatFloatBuf writes. Templates whose width or precision
// exceed FloatTemplateLimit count as unknown.
inline constexpr int FloatTemplateLimit = 999;
inline constexpr size_t FloatTextMaxLength = 1040;

// As FormatFloat, writing into Buf (room for FloatTextMaxLength characters,
// no terminating zero is written) and returning the length: the same text
// without allocating.
size_t FormatFloatBuf(char* Buf, std::string_view Template, Extended Value);

// A template taken apart, for writing many values under it.
struct TFloatTemplate {
  char Letter = 'g';  // 'g', 'e' or 'f'
  int Precision = -1;  // -1: none given
  int Width = 0;
  bool Left = false;  // "-": padded behind
};

// The parts of Template; an unknown template gives the default, the "g" form.
TFloatTemplate ParseFloatTemplate(std::string_view Template);

// As FormatFloatBuf with the template taken apart already. Value is read
// where it is stored, not copied through the floating-point registers.
size_t FormatFloatBuf(char* Buf, const TFloatTemplate& Template, const Extended& Value);

// Converts number text by the platform's text-to-number rules: leading and
// trailing spaces, an optional sign, digits with at most one
// DecimalSeparator, an optional "E"/"e" exponent guarded at 500, the nearest
// extended value. Returns false for invalid text or a result out of range.
bool TryTextToFloat(std::string_view S, Extended& Value);

// The nearest extended value of a scanned number text (rtl/NumberScan.h),
// ties to even; false when it is out of range. Value is written only on
// success.
bool ConvertScanned(const TNumberScan& S, Extended& Value);

// Whether ConvertScanned succeeds for S, converting only near the top of
// the range: every number below 10^4932 has a finite nearest value.
inline bool ScannedConverts(const TNumberScan& S) {
  if (S.Significant == 0 || S.PointExp <= 4932) return true;
  Extended v = 0;
  return ConvertScanned(S, v);
}

// Whether the float-to-text rules, under some template, may write Value as
// a text with the scanned digits, point and exponent. False only when
// Value lies too far from the text's number, which tells that a text shown
// for Value is not Value's text without writing it. Texts of the number
// zero and of more than 18 digits are not ruled out.
bool MayBeWrittenAs(const Extended& Value, const TNumberScan& Text);

// As TryTextToFloat, raising EConvertError
// "'<S>' is not a valid floating point value" for invalid text.
Extended TextToFloat(std::string_view S);

}  // namespace korvane
