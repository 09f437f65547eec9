// The number-text members of the format object on arbitrary text, under
// arbitrary settings, separators, lengths and caret positions: none may
// crash, overflow or break its contract (a found number is a piece of the
// text, an extracted text is what is left after it), what CheckChars accepts
// must be number text (which converts but for its size), the reading of a
// text must agree with its rewrite by CheckChars and the conversion of that
// rewrite, to the last bit, and the one-pass lane of the reading with the
// scan, where the lane takes the text.
#include <cstdint>
#include <cstring>
#include <regex>
#include <string>

#include "FuzzInput.h"
#include "NumberTextCase.h"
#include "numstrct/NumStringFormat.h"
#include "numstrct/NumberTextParts.h"
#include "rtl/Exceptions.h"
#include "rtl/FloatText.h"
#include "rtl/Separators.h"

using namespace korvane;

namespace {

// Canonical number text with Point as the decimal point: a sign, digits,
// the point and digits (at least one digit or the point), "E", a sign and
// digits, each but the mantissa optional.
bool IsNumberText(const std::string& T, char Point) {
  const std::string point =
      std::string("[") + (Point == '\\' || Point == '^' || Point == ']' ? "\\" : "") + Point + "]";
  const std::regex number("[+-]?([0-9]+(" + point + "[0-9]*)?|" + point + "[0-9]*)(E[+-]?[0-9]*)?");
  return std::regex_match(T, number);
}

template <class F>
void Guarded(F&& Fn) {
  try {
    Fn();
  } catch (const EConvertError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  const fuzz::TNumberTextCase c = fuzz::ReadNumberTextCase(in);
  DecimalSeparator = c.Decimal;
  ThousandSeparator = c.Thousand;
  TNumStringFormat f;
  f.SetFormatType(c.Type);
  f.SetPressigion(static_cast<TPressigionRange>(c.Precision));
  f.SetWidth(c.Width);
  if (c.OwnSeparator) f.SetDecSeparator(c.Own);
  f.SetRaiseConvertError(c.Raise);
  const bool flag = c.Reformat;
  const int32_t len = c.Len;
  const int32_t pos = c.Pos;
  char typed = c.Typed;
  const std::string& text = c.Text;

  // The one-pass lane finds the number of the scan of CheckChars.
  if (!TNumberTextReading::Agree(f, text)) {
    fuzz::Fail("'" + text + "' reads otherwise by the common shape than by the scan");
  }

  std::string t = text;
  f.CheckChars(t);
  f.NoCharAllowd(typed, text, pos);
  Extended v = 0;
  f.CheckString(text);
  f.CheckString(text, v);
  t = text;
  f.CheckFormat(t);
  t = text;
  f.CheckFormat(t, flag);
  t = text;
  f.CheckFormat(t, v);
  t = text;
  f.CheckFormat(t, v, flag);
  Guarded([&] { f.FormatText(text, flag); });
  Guarded([&] { f.FormatText(text, v, flag); });
  t = text;
  Guarded([&] { f.NumStringValue(t, v, flag); });
  TryTextToFloat(text, v);
  Guarded([&] { TextToFloat(text); });

  {
    std::string canonical = text;
    Extended expected = 0;
    const bool accepted = f.CheckChars(canonical);
    if (accepted && !IsNumberText(canonical, DecimalSeparator)) {
      fuzz::Fail("CheckChars accepted '" + text + "' as '" + canonical + "', no number text");
    }
    const bool good = accepted && TryTextToFloat(canonical, expected);
    if (f.CheckString(text) != good) fuzz::Fail("CheckString disagrees with the rewrite");
    // A held value whose own text this is stays; any other is replaced.
    const Extended held = 7;
    if (good && TrimNumberText(f.NumString(held)) != TrimNumberText(text)) {
      Extended read = held;
      if (!f.CheckString(text, read) || std::memcmp(&read, &expected, 10) != 0) {
        fuzz::Fail("CheckString with a value read another value than the rewrite");
      }
    }
  }

  const std::string found = f.FindNumberStr(text, v, len, false);
  if (text.find(found) == std::string::npos) fuzz::Fail("the found number is not in the text");
  // A limit at least as long as the text is no limit at all.
  if (len > 0 && static_cast<size_t>(len) >= text.size() &&
      found != f.FindNumberStr(text, v, 0, false)) {
    fuzz::Fail("a limit beyond the text changed the number found");
  }
  f.FindNumberStr(text, v, len, true);
  Guarded([&] {
    int32_t i = 0;
    const std::string integer = f.FindIntegerStr(text, i, len);
    if (text.find(integer) == std::string::npos) fuzz::Fail("the found integer is not in the text");
  });
  t = text;
  f.ExtractNumber(t, len);
  if (t.size() > text.size() || text.compare(text.size() - t.size(), t.size(), t) != 0) {
    fuzz::Fail("ExtractNumber left what was not the end of the text");
  }
  t = text;
  Guarded([&] { f.ExtractInteger(t, len); });
  return 0;
}
