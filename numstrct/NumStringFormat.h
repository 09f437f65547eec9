// TNumStringFormat: how a real number is written as text and how number text
// is read back.
//
// Writing: a format type, a precision and a field width make a printf-like
// template; NumString writes a value under it with the run-time layer's
// float-to-text rules and the decimal-separator policy of the object.
//
// Reading: people may type "," or "." as the decimal point, group digits with
// spaces, underscores, braces or the thousands separator, and use the exponent
// letters D, E, Q (either case) or the power forms "10**" and "10^".
// CheckChars rewrites such text into canonical form (sign, digits, the system
// DecimalSeparator, digits, "E", sign, digits); the text it accepts is read
// by the same scan into the parts of its number, which the run-time layer's
// conversion turns into the value. The check-and-convert family on top of it
// differs in what it writes back and whether it raises.
//
// Searching: the first number or integer inside free text, optionally cut
// out of the text, and the next number of a text file read line by line.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "rtl/FloatText.h"
#include "rtl/Persistent.h"
#include "rtl/TextFile.h"
#include "rtl/Types.h"

namespace korvane {

// Precision of the output format: -1 (no precision given) to 18.
// "Pressigion" is spelled so on purpose, here and in the property: stored
// form descriptions carry the property under that name, and callers use it.
using TPressigionRange = int8_t;

class TNumStringFormat : public TPersistent {
  KORVANE_CLASS(TNumStringFormat)

 public:
  // Defaults: ffGeneral, no precision, no width ("%g"), the system separator.
  // The character sets are filled from the separators as they are now.
  TNumStringFormat();

  // Copy format type, precision, width and separator policy between format
  // objects; RaiseConvertError and the character sets stay as they are.
  void AssignTo(TPersistent* Dest) override;
  void Assign(TPersistent* Source) override;

  // --- Output format -------------------------------------------------------

  TFloatFormat FormatType() const { return FFormatType; }
  // Ignores ffCurrency (and values outside the enumeration).
  void SetFormatType(TFloatFormat Value);
  TPressigionRange Pressigion() const { return FPressigion; }
  void SetPressigion(TPressigionRange Value);
  // 0: no field width; negative: left-justified.
  int8_t Width() const { return FWidth; }
  void SetWidth(int8_t Value);

  // The template built from format type, precision and width, e.g. '%10.4e'.
  const std::string& FormatString() const { return FFormatString; }
  void SetFormatString();

  // --- Decimal separator policy -------------------------------------------

  // The separator in force: the own one while it is used, else the current
  // system DecimalSeparator.
  char DecSeparator() const { return GetDecSeparator(); }
  char GetDecSeparator() const;
  // Makes C the own separator (DefaultDec off). Refused without a message for
  // characters that already play another role in number text (digits, signs,
  // exponent letters, blanks, braces, a thousands separator).
  void SetDecSeparator(char C);
  bool DefaultDec() const { return FDefaultDec; }
  // True: back to the system separator; False: the last own separator.
  void SetDefaultDec(bool Value);

  // Whether FormatText and NumStringValue raise EConvertError for bad text.
  bool RaiseConvertError() const { return FRaiseConvertError; }
  void SetRaiseConvertError(bool Value) { FRaiseConvertError = Value; }

  // Characters that can stand for the decimal point.
  const TCharSet& SeparatorChars() const { return FSeparatorChars; }
  // Grouping characters, dropped from number text.
  const TCharSet& IgnoredChars() const { return FIgnoredChars; }
  // Characters that can belong to a number.
  const TCharSet& NumberChars() const { return FNumberChars; }
  // Every character number text may hold.
  const TCharSet& AllowedChars() const { return FAllowedChars; }

  // --- Writing -------------------------------------------------------------

  // The text of Value under this format; "INF", "-INF", "NAN" for non-finite
  // values.
  std::string NumString(Extended Value) const;

  // --- Reading -------------------------------------------------------------

  // Rewrites S (trimmed) into canonical number text and tells whether it is
  // well formed. On failure S holds the text rewritten up to the bad spot.
  bool CheckChars(std::string& S) const;

  // Keystroke filter: True rejects the character C typed into S with the
  // caret after Pos characters (clamped to the text). An accepted exponent
  // letter comes back as "E", an accepted separator as the separator in
  // force. The name keeps its spelling: the number edits and other callers
  // call it so.
  bool NoCharAllowd(char& C, const std::string& S, int Pos) const;

  // Check-and-convert family. None of these raises for bad text.
  // Members with a value first compare S with NumString(Value): when they are
  // equal (both trimmed) nothing is converted and Value keeps all its digits.
  bool CheckString(const std::string& S) const;
  // On success Value := the converted text.
  bool CheckString(const std::string& S, Extended& Value) const;
  // Bad text: S := empty.
  bool CheckFormat(std::string& S) const;
  // Bad text: S := empty. Good text with Reformat: S := NumString(value).
  bool CheckFormat(std::string& S, bool Reformat) const;
  // Bad text: S := NumString(Value). Good text: Value := converted.
  bool CheckFormat(std::string& S, Extended& Value) const;
  // As above; with Reformat S is rewritten by NumString of the value.
  bool CheckFormat(std::string& S, Extended& Value, bool Reformat) const;

  // Converting members: they convert even when the characters are not well
  // formed, and raise EConvertError when RaiseConvertError is set.
  // The text of S (Reformat, or characters not well formed: NumString of the
  // converted value); empty when S does not convert.
  std::string FormatText(const std::string& S, bool Reformat) const;
  // As above, storing the converted value in Value; NumString(Value) as it
  // was when S does not convert.
  std::string FormatText(const std::string& S, Extended& Value, bool Reformat) const;
  // The converted value of S, or Value when S does not convert; S is
  // rewritten as FormatText's result would be.
  Extended NumStringValue(std::string& S, Extended Value, bool Reformat) const;

#if !defined(KORVANE_OLDER_BUILD)  // the older build has no number search
  // --- Searching -----------------------------------------------------------
  // Len: 0 no limit, > 0 the characters the number may take, < 0 the format's
  // Width (a negative Width counts as no limit).

  // The first real number in S, as found (or as NumString when Reformat);
  // empty, and Value 0, when S holds no digit.
  std::string FindNumberStr(const std::string& S, Extended& Value, int Len, bool Reformat) const;
  // The first integer in S with the sign just before it; the limit counts
  // digits. Raises EConvertError beyond the 32-bit range.
  std::string FindIntegerStr(const std::string& S, int32_t& Value, int Len) const;
  Extended FindNumber(const std::string& S, int Len) const;
  int32_t FindInteger(const std::string& S, int Len) const;
  // As FindNumber/FindInteger, and S loses everything up to the end of the
  // number found.
  Extended ExtractNumber(std::string& S, int Len) const;
  int32_t ExtractInteger(std::string& S, int Len) const;
  // The next number of the text file F (open for reading); Buffer keeps the
  // unread rest of the current line between calls. 0 once the file is used
  // up. Read errors (EInOutError) reach the caller.
  Extended FReadValue(TTextFile& F, std::string& Buffer, int Len) const;
  int32_t FReadInteger(TTextFile& F, std::string& Buffer, int Len) const;
#endif

 private:
  // Copies format type, precision, width and separator policy of Source.
  void CopyFormat(const TNumStringFormat& Source);

  // The longest text NumString writes: the float text, and what the
  // ffNumber form adds to it (a sign position, the exponent, grouping).
  static constexpr size_t NumStringMaxLength = FloatTextMaxLength + 64;
  // Writes NumString(Value) into Buf (NumStringMaxLength characters) and
  // returns its length.
  size_t WriteNumString(char* Buf, const Extended& Value) const;
  // The template the float text is written with.
  TFloatTemplate WritingTemplate() const;
  // Whether the float text T is rewritten into the ffNumber form.
  bool NeedsNumberForm(std::string_view T) const;
  // Whether the number of the text NumString writes is that of the float
  // text: the own separator stands for the point, and " .1238E+02" is
  // 1.238E+001; not so for the older build's grouped ffNumber form
  // ("1.234" for 1234 where "." groups).
#if defined(KORVANE_OLDER_BUILD)
  bool WrittenTextKeepsNumber() const { return FFormatType != ffNumber; }
#else
  bool WrittenTextKeepsNumber() const { return true; }
#endif

#if !defined(KORVANE_OLDER_BUILD)  // the older build has no number search
  // The limit of a search: Len, or the width for a negative Len.
  int SearchLimit(int Len) const;
#endif
  // S read once: where the parts of the number stand, found by the scan of
  // CheckChars, or, when the scan cannot tell them, CheckChars' rewrite and
  // its conversion (NumberReading.cpp).
  struct TReading;
  TReading Read(const std::string& S) const;
  // Read for a text of another shape than the common one, into R.
  void ReadByScan(const std::string& S, TReading& R) const;
  // Whether the parts the scan finds are the number of the canonical text:
  // the system separator is read back as the point it stands for.
  bool ReadsByParts() const;
  // The value of a reading; false when it does not convert.
  static bool ValueOf(const TReading& R, Extended& Value);
  // Whether S, trimmed, equals NumString(Value), trimmed; R is S read.
  bool SameAsFormatted(const std::string& S, const Extended& Value, const TReading& R) const;
  // The converting members: Value := the value of S when it converts, and
  // Text (the text given, possibly S itself) := NumString of it when
  // Reformat is set or the characters are bad; when S does not convert,
  // Text := NumString(Value) or, with EmptyOnFailure, empty. Then the
  // error, when RaiseConvertError asks for it.
  void ConvertShown(const std::string& S, const TReading& R, Extended& Value, bool Reformat,
                    bool EmptyOnFailure, std::string& Text) const;
  // The error of a text that does not convert: the conversion's, naming
  // the text as CheckChars rewrote it.
  std::exception_ptr ConversionError(const std::string& S) const;

  // Rules that differ between the builds for the two host library versions;
  // each is kept apart so that a build switch can replace it.
  // The template letter of a format type.
  static char FormatLetter(TFloatFormat Type);
  // The format type stored when Type is set.
  TFloatFormat StoredFormatType(TFloatFormat Type) const;
  // The normalised mantissa form of ffNumber (" .1238E+02").
  void NumberForm(std::string& T) const;
  // The scan of CheckChars and the reading (NumberTextScan.h), over a sink
  // that rewrites the text or notes where the parts stand.
  template <class TSink>
  class TTextScan;
  // The shape most number text is typed in, which the run-time layer's
  // scan reads in one pass to the number the scan of CheckChars finds
  // (NumberTextScan.h).
  struct TCommonShape;
  // The reading's two ways of taking a text apart (NumberTextParts.h).
  friend struct TNumberTextReading;

  TFloatFormat FFormatType = ffGeneral;
  TPressigionRange FPressigion = -1;
  int8_t FWidth = 0;
  std::string FFormatString = "%g";
  TFloatTemplate FTemplate;  // FFormatString taken apart
  char FDecSeparator = '.';
  bool FDefaultDec = true;
  bool FUseOwnSeparator = false;
  bool FRaiseConvertError = false;
  TCharSet FSeparatorChars;
  TCharSet FIgnoredChars;
  TCharSet FNumberChars;
  TCharSet FAllowedChars;
};

// Text without its leading and trailing characters of codes 0 to 32.
std::string TrimNumberText(const std::string& S);
inline std::string_view TrimmedNumberText(std::string_view S) {
  while (!S.empty() && static_cast<unsigned char>(S.front()) <= 32) S.remove_prefix(1);
  while (!S.empty() && static_cast<unsigned char>(S.back()) <= 32) S.remove_suffix(1);
  return S;
}

}  // namespace korvane
