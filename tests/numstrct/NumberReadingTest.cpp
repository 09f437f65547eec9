// The reading side: rewriting into canonical text, the keystroke filter, the
// check-and-convert family and its raising rules, the round trip with
// NumString, and robustness against arbitrary text.
#include <gtest/gtest.h>

#include <climits>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "SeparatorGuard.h"
#include "numstrct/NumStrCt.h"
#include "rtl/Exceptions.h"
#include "rtl/FloatText.h"

namespace korvane {
namespace {

using NumberReading = testing::SeparatorTest;

// S is taken by value because CheckChars edits its argument in place; the edited copy is returned
// even on failure, when it shows how far the rewrite got.
std::string Rewritten(const TNumStringFormat& F, std::string S, bool& Ok) {
  Ok = F.CheckChars(S);
  return S;
}

// Whether T is canonical number text with Point as the decimal point: an
// optional sign, digits, optionally the point and digits, with at least
// one digit or the point, then optionally "E", a sign and digits.
bool IsCanonical(const std::string& T, char Point) {
  size_t i = 0;
  auto digits = [&] {
    const size_t from = i;
    while (i < T.size() && T[i] >= '0' && T[i] <= '9') ++i;
    return i > from;
  };
  if (i < T.size() && (T[i] == '+' || T[i] == '-')) ++i;
  bool mantissa = digits();
  if (i < T.size() && T[i] == Point) {
    ++i;
    digits();
    mantissa = true;
  }
  if (i < T.size() && T[i] == 'E') {
    ++i;
    if (i < T.size() && (T[i] == '+' || T[i] == '-')) ++i;
    digits();
  }
  return mantissa && i == T.size();
}

}  // namespace

TEST_F(NumberReading, CheckCharsRewritesIntoCanonicalText) {
  struct Case {
    const char* Typed;
    const char* Canonical;
  };
  const Case cases[] = {
      // clang-format off
      {"1,5", "1.5"},           {"1 234 567", "1234567"}, {"1,234.5", "1234.5"},
      {"1,234,567", "1234.567"}, {".5", "0.5"},           {"-,5", "-0.5"},
      {"2e5", "2E5"},           {"2d-5", "2E-5"},         {"e5", "1E5"},
      {"-q5", "-1E5"},          {"10**5", "1E5"},         {"10^-3", "1E-3"},
      {"2*10**5", "2E5"},       {"2 10^5", "2E5"},        {"1,5E3", "1.5E3"},
      {"1.000,5E3", "1.0005E3"}, {"1_000.25", "1000.25"}, {"1{000}.5", "1000.5"},
      // blanks around and inside, a blank between sign and digits
      {"  - 12 ", "-12"},       {"2e -5", "2E-5"},        {"E", "1E"},
      {".", "0."},              {"10**", "1E"},           {"- .5", "-.5"},
      {"10**-5", "1E-5"},       {"-1*10**5", "-1E5"},     {"+E3", "+1E3"},
      // an exponent letter with only blanks or grouping before it opens the
      // number, as it does at the front: "- e5" reads as "-e5"
      {"- e5", "-1E5"},         {"+ D-3", "+1E-3"},       {"_e5", "1E5"},
      {"- {q", "-1E"},
  };
  TNumStringFormat f;
  for (const Case& c : cases) {
    bool ok = false;
    EXPECT_EQ(Rewritten(f, c.Typed, ok), c.Canonical) << c.Typed;
    EXPECT_TRUE(ok) << c.Typed;
  }
}

// The scan runs from the right and stops at the first character that cannot
// stand where it is.
TEST_F(NumberReading, CheckCharsStopsAtTheFirstBadCharacter) {
  struct Case {
    const char* Typed;
    const char* Left;  // the text as far as it was rewritten
    int At;  // the index of the bad character; -1: there is none
    const char* Why;
  };
  const Case cases[] = {
      {"1.2.3", "1.2.3", 1, "a second decimal point"},
      {"5-3", "5-3", 1, "a sign inside the mantissa"},
      {"1E5E3", "1E5E3", 1, "a second exponent letter"},
      {"1E2.5", "1E2.5", 1, "an exponent letter left of the point"},
      {"-10**5", "-10**5", 4, "\"10**\" after a bare sign"},
      {"2x10**5", "2x10**5", 5, "\"10**\" after 'x', not after '*' or a blank"},
      {"abc", "abc", 2, "a letter that is no exponent letter"},
      {"", "", -1, "nothing to read"},
      {"   ", "", -1, "only blanks, trimmed away"},
      {"1,5x2,5", "1,5x2.5", 3, "a letter that is no exponent letter"},
      {"1^5", "1^5", 1, "'^' without \"10\" before it"},
      {"3*5", "3*5", 1, "'*' without \"10*\" before it"},
      // clang-format off
      {"\x7f" "1", "\x7f" "1", 0, "a control character"},
      // well formed but no number: refused once the whole text is read
      {"- 10^5", "-E5", -1, "a power form joined to nothing, as in '-10^5'"},
      {"*10**5", "E5", -1, "a power form joined to nothing"},
      {"_10^5", "E5", -1, "a power form joined to nothing"},
      {"-", "-", -1, "a sign alone"},
      {" + _", "+", -1, "a sign alone"},
  };
  TNumStringFormat f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.Typed + "' fails " +
                 (c.At < 0 ? std::string("as a whole") : "at index " + std::to_string(c.At)) +
                 ": " + c.Why);
    bool ok = true;
    EXPECT_EQ(Rewritten(f, c.Typed, ok), c.Left);
    EXPECT_FALSE(ok);
  }
}

TEST_F(NumberReading, RightmostSeparatorIsThePoint) {
  TNumStringFormat dot;
  Extended v = 0;
  // The comma is the thousands separator here, yet as the only separator in the text it is read as
  // the point: 1.234, not 1234.
  EXPECT_TRUE(dot.CheckString("1,234", v));
  EXPECT_EQ(v, 1.234L);
  EXPECT_TRUE(dot.CheckString("1,234,567", v));
  EXPECT_EQ(v, 1234.567L);
  // With "," as thousands separator "." is no grouping character.
  EXPECT_FALSE(dot.CheckString("1.234,5"));

  UseSeparators(',', '.');
  TNumStringFormat comma;
  bool ok = false;
  EXPECT_EQ(Rewritten(comma, "1.234,5", ok), "1234,5");
  EXPECT_TRUE(ok);
  EXPECT_TRUE(comma.CheckString("1.234,5", v));
  EXPECT_EQ(v, 1234.5L);
  // With an exponent the point lands after the first digit, giving 1,0005E3, while the same
  // pattern without one became 1234,5 above.
  EXPECT_EQ(Rewritten(comma, "1.000,5E3", ok), "1,0005E3");
  EXPECT_TRUE(ok);
}

TEST_F(NumberReading, ConvertsCanonicalTextWithinTheExtendedRange) {
  struct Case {
    const char* Text;
    bool Converts;
    Extended Value;
  };
  const Case cases[] = {
      // clang-format off
      {"E", true, 1},           {".", true, 0},            {"10**", true, 1},
      {"*10**5", false, 0},     {"10**-5", true, 0.00001L}, {"-10**5", false, 0},
      {"-1*10**5", true, -100000}, {"1E4999", false, 0},   {"1E50000", false, 0},
      {"1E0005", true, 100000}, {"2 10^5", true, 200000},  {"-q5", true, -100000},
      // a blank after the sign changes nothing: as "-e5", "-5" and "-.5"
      {"- e5", true, -100000},  {"+ D-3", true, 0.001L},    {"- 5", true, -5},
      {"- .5", true, -0.5L},    {"- 10^5", false, 0},       {"-", false, 0},
  };
  TNumStringFormat f;
  for (const Case& c : cases) {
    Extended v = 7;
    EXPECT_EQ(f.CheckString(c.Text, v), c.Converts) << c.Text;
    EXPECT_EQ(v, c.Converts ? c.Value : 7) << c.Text;
  }
}

// Texts as typed, with either point, any exponent letter, signs and
// blanks around, read in one pass: the same result and the same 80-bit
// value as their rewrite by CheckChars gives, also for the grouping
// characters and separators that make a text take the way through
// CheckChars.
TEST_F(NumberReading, TypedTextsReadAsTheirCanonicalRewrite) {
  struct Setup {
    char Decimal, Thousand, Own;  // Own 0: DefaultDec
  };
  std::mt19937_64 rng(2718);
  const auto pick = [&](const char* From) { return From[rng() % std::strlen(From)]; };
  for (const Setup& setup : {Setup{'.', ',', 0}, Setup{',', '.', 0}, Setup{'.', ',', ','},
                             Setup{'.', ',', '_'}, Setup{',', ' ', 'x'}}) {
    UseSeparators(setup.Decimal, setup.Thousand);
    TNumStringFormat f;
    if (setup.Own != 0) f.SetDecSeparator(setup.Own);
    for (int i = 0; i < 4000; ++i) {
      std::string s = rng() % 8 == 0 ? " " : "";
      if (rng() % 3 == 0) s += pick("+-");
      const size_t digits = rng() % 22;
      // point runs from 0 to digits + 1, one more than the loop reaches, and that top value means
      // no point. With three digits, 0 to 3 put it before, between or behind them and 4 leaves it
      // out.
      const size_t point = rng() % (digits + 2);
      for (size_t k = 0; k <= digits; ++k) {
        // 'x' is a separator only in the last setup; in the others it is a bad character that both
        // ways must refuse.
        if (k == point) s += pick(".,_x");
        if (k < digits) s += static_cast<char>('0' + rng() % 10);
      }
      if (rng() % 3 == 0) {
        s += pick("DEQdeq");
        if (rng() % 2) s += pick("+-");
        // Exponents mostly stay below 40; one draw in eight can go up to 99999, to pass the limits
        // of the range as well.
        s += std::to_string(rng() % (rng() % 8 == 0 ? 100000 : 40));
      }
      if (rng() % 8 == 0) s += pick(" \t");
      // One text in ten gets a stray character at a random place, the end included, which can
      // yield misplaced signs, second points and grouping characters.
      if (rng() % 10 == 0) s.insert(rng() % (s.size() + 1), 1, pick(" ,_{.-E"));

      std::string canonical = s;
      Extended expected = 7;
      // The reference result in two steps. If CheckChars refuses, the && skips the conversion and
      // expected stays 7, the same start value as v, so the comparison below also covers failures.
      const bool good = f.CheckChars(canonical) && TryTextToFloat(canonical, expected);
      Extended v = 7;
      ASSERT_EQ(f.CheckString(s, v), good) << "'" << s << "'";
      // Compares the ten bytes an 80-bit value occupies; the rest of the object is padding with no
      // defined content. Unlike ==, this also tells -0 from 0.
      ASSERT_TRUE(std::memcmp(&v, &expected, 10) == 0) << "'" << s << "' read as " << v;
      v = 7;
      const std::string shown = f.FormatText(s, v, false);
      if (good) {
        ASSERT_EQ(shown, s);
        ASSERT_TRUE(std::memcmp(&v, &expected, 10) == 0) << "'" << s << "'";
      }
    }
  }
}

TEST_F(NumberReading, NoCharAllowdJudgesTypedCharacters) {
  struct Case {
    const char* Text;
    int Pos;
    char Typed;
    bool Rejected;
    char Inserted;  // the character to insert when accepted
  };
  // The same character is judged by its place: '-' is accepted at the start and right behind an
  // exponent letter, but refused behind a digit. Accepted exponent letters are replaced by E and
  // separators by the one in force. '^' is refused even behind "10", so the "10^5" spelling that
  // CheckChars reads cannot be typed key by key.
  const Case cases[] = {
      // clang-format off
      {"", 0, '-', false, '-'},     {"  5", 2, '+', false, '+'},  {"5", 0, '-', false, '-'},
      {"1E", 2, '-', false, '-'},   {"1e", 2, '+', false, '+'},   {"1", 1, '-', true, 0},
      {"1E5", 1, '-', true, 0},     {"12", 1, '7', false, '7'},
      {"1E", 2, '.', true, 0},      {"1E", 2, 'E', true, 0},      {"1E5", 3, 'E', true, 0},
      {"1E5", 3, '.', true, 0},     {"1.5", 1, '.', true, 0},     {"1", 1, 'e', false, 'E'},
      {"1", 1, 'q', false, 'E'},    {"", 0, 'E', false, 'E'},     {"-", 1, 'd', false, 'E'},
      {"1", 1, ',', false, '.'},    {"1", 1, '_', false, '.'},    {"5", 0, '.', false, '.'},
      {"-", 1, ',', false, '.'},    {"x", 1, ',', true, 0},
      {"", 0, ' ', false, ' '},     {"1", 1, ' ', false, ' '},    {"1.", 2, ' ', true, 0},
      {"12", 1, '{', false, '{'},   {"-", 1, '{', true, 0},       {"1E", 2, '}', true, 0},
      {"1", 1, '*', true, 0},       {"10", 2, '^', true, 0},      {"1", 1, '\x7f', true, 0},
      // clang-format on
      {"1", 1, 'x', true, 0},
      // caret positions outside the text are clamped
      // clang-format off
      {"1", 99, '.', false, '.'},   {"1", -5, '-', false, '-'},   {"", 3, 'E', false, 'E'},
      {"1", INT_MAX, 'e', false, 'E'},  {"1", INT_MIN, '-', false, '-'},
      // clang-format on
  };
  TNumStringFormat f;
  for (const Case& c : cases) {
    // NoCharAllowd takes the character by reference and may replace it, so it works on a copy of
    // the table entry.
    char typed = c.Typed;
    const bool rejected = f.NoCharAllowd(typed, c.Text, c.Pos);
    EXPECT_EQ(rejected, c.Rejected) << "'" << c.Typed << "' into '" << c.Text << "' at " << c.Pos;
    if (!rejected) {
      EXPECT_EQ(typed, c.Inserted) << "'" << c.Typed << "' into '" << c.Text << "'";
    }
  }

  // A separator comes in as the separator in force.
  TNumStringFormat own;
  own.SetDecSeparator(',');
  char typed = '.';
  EXPECT_FALSE(own.NoCharAllowd(typed, "1", 1));
  EXPECT_EQ(typed, ',');
  UseSeparators(',', '.');
  TNumStringFormat comma;
  typed = '_';
  EXPECT_FALSE(comma.NoCharAllowd(typed, "1", 1));
  EXPECT_EQ(typed, ',');
}

// Every member of the check-and-convert family against an unchanged text, a
// text with bad characters, one that does not convert and a good one. The
// value 1/3 is shown as '0.3333'.
TEST_F(NumberReading, CheckAndConvertFamilyFollowsItsTable) {
  enum Member { String1, String2, Format1, Format1Flag, Format2, Format2Flag };
  struct Case {
    Member Which;
    const char* Text;
    bool Result;
    const char* TextAfter;  // for the members that write the text back
    bool ValueConverted;  // value 2.5 after, else still 1/3
  };
  const char* same = " 0.3333 ";
  const char* badChars = "1x5";
  const char* noConvert = "1E5000";
  const char* good = "2,5";
  const Case cases[] = {
      {String1, same, true, same, false},
      {String1, badChars, false, badChars, false},
      {String1, noConvert, false, noConvert, false},
      {String1, good, true, good, false},
      {String2, same, true, same, false},  // value keeps all its digits
      {String2, badChars, false, badChars, false},
      {String2, noConvert, false, noConvert, false},
      {String2, good, true, good, true},
      {Format1, same, true, same, false},
      {Format1, badChars, false, "", false},
      {Format1, noConvert, false, "", false},
      {Format1, good, true, good, false},
      {Format1Flag, same, true, "0.3333", false},
      {Format1Flag, badChars, false, "", false},
      {Format1Flag, noConvert, false, "", false},
      {Format1Flag, good, true, "2.5", false},
      {Format2, same, true, same, false},
      {Format2, badChars, false, "0.3333", false},
      {Format2, noConvert, false, "0.3333", false},
      {Format2, good, true, good, true},
      {Format2Flag, same, true, "0.3333", false},
      {Format2Flag, badChars, false, "0.3333", false},
      {Format2Flag, noConvert, false, "0.3333", false},
      {Format2Flag, good, true, "2.5", true},
  };
  TNumStringFormat f;
  f.SetPressigion(4);
  f.SetRaiseConvertError(true);  // has no effect on these members
  const Extended third = 1.0L / 3;
  ASSERT_EQ(f.NumString(third), "0.3333");
  for (const Case& c : cases) {
    std::string text = c.Text;
    Extended value = third;
    bool result = false;
    switch (c.Which) {
      case String1: result = f.CheckString(text); break;
      case String2: result = f.CheckString(text, value); break;
      case Format1: result = f.CheckFormat(text); break;
      case Format1Flag: result = f.CheckFormat(text, true); break;
      case Format2: result = f.CheckFormat(text, value); break;
      case Format2Flag: result = f.CheckFormat(text, value, true); break;
    }
    EXPECT_EQ(result, c.Result) << "member " << c.Which << " text '" << c.Text << "'";
    EXPECT_EQ(text, c.TextAfter) << "member " << c.Which << " text '" << c.Text << "'";
    EXPECT_EQ(value, c.ValueConverted ? 2.5L : third)
        << "member " << c.Which << " text '" << c.Text << "'";
  }
  // Without the flag the good text stays as typed.
  std::string typed = "1,5";
  EXPECT_TRUE(f.CheckFormat(typed, false));
  EXPECT_EQ(typed, "1,5");
  Extended value = third;
  EXPECT_TRUE(f.CheckFormat(typed, value, false));
  EXPECT_EQ(typed, "1,5");
  EXPECT_EQ(value, 1.5L);
}

TEST_F(NumberReading, ConvertingMembersFallBackOrRaise) {
  TNumStringFormat f;
  f.SetPressigion(4);
  const Extended third = 1.0L / 3;

  // Unchanged text: nothing converted, the value keeps all its digits.
  Extended v = third;
  EXPECT_EQ(f.FormatText(" 0.3333", v, true), "0.3333");
  EXPECT_EQ(f.FormatText(" 0.3333", v, false), " 0.3333");
  std::string s = " 0.3333";
  EXPECT_EQ(f.NumStringValue(s, third, true), third);
  EXPECT_EQ(s, "0.3333");
  EXPECT_EQ(v, third);

  // Good text: converted; the text as given (untrimmed) unless reformatted.
  EXPECT_EQ(f.FormatText(" 2,5 ", false), " 2,5 ");
  EXPECT_EQ(f.FormatText(" 2,5 ", true), "2.5");
  EXPECT_EQ(f.FormatText("2,5", v, false), "2,5");
  EXPECT_EQ(v, 2.5L);
  s = "1,25";
  EXPECT_EQ(f.NumStringValue(s, third, true), 1.25L);
  EXPECT_EQ(s, "1.25");

  // Bad text, RaiseConvertError off: empty or the old text, value kept.
  for (const char* bad : {"1x5", "1E5000", "1,5x2,5"}) {
    EXPECT_EQ(f.FormatText(bad, true), "") << bad;
    v = third;
    EXPECT_EQ(f.FormatText(bad, v, false), "0.3333") << bad;
    EXPECT_EQ(v, third) << bad;
    s = bad;
    EXPECT_EQ(f.NumStringValue(s, third, false), third) << bad;
    EXPECT_EQ(s, "0.3333") << bad;
  }

  // RaiseConvertError on: the conversion's error, naming the rewritten text;
  // value and text are written first.
  f.SetRaiseConvertError(true);
  struct Case {
    const char* Text;
    const char* Message;
  };
  const Case cases[] = {
      {"1E5000", "'1E5000' is not a valid floating point value"},
      {"1,5x2,5", "'1,5x2.5' is not a valid floating point value"},
      {" e5000 ", "'1E5000' is not a valid floating point value"},
  };
  for (const Case& c : cases) {
    try {
      f.FormatText(c.Text, false);
      ADD_FAILURE() << c.Text;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
    v = third;
    try {
      f.FormatText(c.Text, v, true);
      ADD_FAILURE() << c.Text;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
    EXPECT_EQ(v, third);
    s = c.Text;
    try {
      f.NumStringValue(s, third, false);
      ADD_FAILURE() << c.Text;
    } catch (const EConvertError& e) {
      EXPECT_STREQ(e.what(), c.Message);
    }
    EXPECT_EQ(s, "0.3333");
  }
}

// Bad characters that still convert: the system separator changed after the
// object was made, so it is no number character of the object, but the
// conversion reads it.
TEST_F(NumberReading, BadCharactersThatConvertRaiseAfterWriting) {
  TNumStringFormat f;
  UseSeparators(';', ',');
  EXPECT_FALSE(f.CheckString("1;5"));

  // The character check fails but the conversion succeeds, and with RaiseConvertError off that is
  // enough for the text to come back.
  EXPECT_EQ(f.FormatText("1;5", false), "1;5");
  Extended v = 0;
  f.SetRaiseConvertError(true);
  try {
    f.FormatText("1;5", v, false);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Not Float Number Char(s)");
  }
  EXPECT_EQ(v, 1.5L);
  // The extra 0 reveals a rewrite: the text is written anew from 1.5 as "1;5" although the flag is
  // false.
  std::string s = " 1;50";
  try {
    f.NumStringValue(s, 0, false);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Not Float Number Char(s)");
  }
  EXPECT_EQ(s, "1;5");
  EXPECT_THROW(f.FormatText("1;5", false), EConvertError);
}

namespace {

// Builds a value from its raw parts: the mantissa fills the low eight bytes, sign and exponent the
// two after them. This relies on the little-endian 80-bit layout. A mantissa with only the top bit
// set and exponent 16383 would give 1, as the exponent is biased by 16383.
Extended FromBits(uint64_t Mantissa, uint16_t SignExponent) {
  Extended v = 0;
  std::memcpy(&v, &Mantissa, sizeof Mantissa);
  std::memcpy(reinterpret_cast<char*>(&v) + sizeof Mantissa, &SignExponent, sizeof SignExponent);
  return v;
}

// The unit of the last digit written in T (digits beyond the 18th
// significant one carry no information and do not count).
Extended LastDigitUnit(const std::string& T) {
  const size_t e = T.find('E');
  const long exponent = e == std::string::npos ? 0 : std::strtol(T.c_str() + e + 1, nullptr, 10);
  std::string digits;
  long beforePoint = -1;
  for (size_t k = 0; k < std::min(e, T.size()); ++k) {
    const char c = T[k];
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c != ' ' && c != '-' && c != '+') {
      beforePoint = static_cast<long>(digits.size());
    }
  }
  if (beforePoint < 0) beforePoint = static_cast<long>(digits.size());
  long last = static_cast<long>(digits.size());
  const size_t firstNonZero = digits.find_first_not_of('0');
  if (firstNonZero != std::string::npos)
    last = std::min(last, static_cast<long>(firstNonZero) + 18);
  return std::pow(10.0L, static_cast<Extended>(beforePoint - last + exponent));
}

}  // namespace

TEST_F(NumberReading, WrittenValuesReadBackWithinTheirLastDigit) {
  std::vector<Extended> values = {0.0L,
                                  1.0L,
                                  -1.0L,
                                  0.1L,
                                  1.0L / 3,
                                  LDBL_MIN,
                                  -LDBL_MIN,
                                  LDBL_TRUE_MIN,
                                  -LDBL_TRUE_MIN,
                                  LDBL_MAX,
                                  -LDBL_MAX,
                                  1E4931L,
                                  9.99999999999999999E-4933L,
                                  999999999999999999.5L,
                                  1E18L,
                                  123456789012345678901.0L};
  std::mt19937_64 rng(0x5eed);
  for (int k = 0; k < 1500; ++k) {
    const uint16_t exponent = static_cast<uint16_t>(rng() % 0x7FFF);  // never INF/NAN
    uint64_t mantissa = rng();
    if (exponent == 0) {
      mantissa &= ~(uint64_t{1} << 63);  // subnormal
    } else {
      mantissa |= uint64_t{1} << 63;  // normal: integer bit set
    }
    values.push_back(FromBits(mantissa, static_cast<uint16_t>(exponent | ((rng() & 1) << 15))));
  }
  // A quarter near 1 with full mantissas, where the fixed form matters.
  std::uniform_int_distribution<int> near(16380, 16450);
  for (int k = 0; k < 500; ++k)
    values.push_back(FromBits(rng() | uint64_t{1} << 63, static_cast<uint16_t>(near(rng))));

  struct Setup {
    char Decimal, Thousand, Own;  // Own 0: DefaultDec
  };
  for (const Setup& setup : {Setup{'.', ',', 0}, Setup{',', '.', 0}, Setup{'.', ',', ','}}) {
    UseSeparators(setup.Decimal, setup.Thousand);
    for (TFloatFormat type : {ffGeneral, ffExponent, ffFixed, ffNumber}) {
      for (int precision : {-1, 18}) {
        TNumStringFormat f;
        if (setup.Own != 0) f.SetDecSeparator(setup.Own);
        f.SetFormatType(type);
        f.SetPressigion(static_cast<TPressigionRange>(precision));
        int failures = 0;
        for (Extended v : values) {
          const std::string text = f.NumString(v);
          Extended x = 0;
          const bool read = f.CheckString(text, x);
          const Extended unit = LastDigitUnit(text);
          const bool close = read && std::fabs(x - v) <= unit * 1.000001L + LDBL_TRUE_MIN;
          if (!close && ++failures <= 3) {
            ADD_FAILURE() << "type " << int(type) << " precision " << precision << " separator "
                          << setup.Decimal << setup.Own << ": '" << text << "' read " << read
                          << " as " << x << " for " << v;
          }
        }
      }
    }
  }
}

// The members with a value keep it when the text is the value's own text,
// however near the text's number another value lies; a text far from the
// value is told apart without writing the value's text.
TEST_F(NumberReading, ShownTextKeepsTheValueItWasWrittenFor) {
  struct Format {
    TFloatFormat Type;
    int Precision;
    int Width;
  };
  std::mt19937_64 rng(1414);
  std::vector<Extended> values = {1.0L / 3, 0.125L, 2.5L, 999999.5L, LDBL_MAX, LDBL_TRUE_MIN};
  for (int k = 0; k < 1500; ++k) {
    const int exponent = k % 10 == 0 ? static_cast<int>(rng() % 32765) + 1
                                     : 16383 - 80 + static_cast<int>(rng() % 160);
    const auto signExponent = static_cast<uint16_t>(exponent | (rng() & 1) << 15);
    values.push_back(FromBits(rng() | uint64_t{1} << 63, signExponent));
  }
  const Format formats[] = {{ffGeneral, -1, 0}, {ffGeneral, 4, 8},  {ffExponent, 18, 0},
                            {ffFixed, 2, 0},    {ffNumber, 5, -12}, {ffExponent, 2, 0}};
  for (const Format& format : formats) {
    TNumStringFormat f;
    f.SetFormatType(format.Type);
    f.SetPressigion(static_cast<TPressigionRange>(format.Precision));
    f.SetWidth(static_cast<int8_t>(format.Width));
    for (const Extended v : values) {
      const std::string shown = f.NumString(v);
      std::string canonical = shown;
      Extended read = 0;
      const bool converts = f.CheckChars(canonical) && TryTextToFloat(canonical, read);
      for (const Extended held : {v, std::nextafter(v, 0.0L), v * (1 + 1E-17L), v * (1 + 1E-5L)}) {
        const bool same = TrimNumberText(f.NumString(held)) == TrimNumberText(shown);
        Extended value = held;
        ASSERT_EQ(f.CheckString(shown, value), same || converts) << "'" << shown << "'";
        const Extended expected = same || !converts ? held : read;
        ASSERT_TRUE(std::memcmp(&value, &expected, 10) == 0)
            << "'" << shown << "' with " << held << " gave " << value;
      }
    }
  }
}

// Arbitrary text, printable and 8-bit, must never crash anything and must
// keep the documented contracts.
TEST_F(NumberReading, ArbitraryTextKeepsTheContracts) {
  std::mt19937 rng(4711);
  const std::vector<std::string> pieces = {"0", "1", "7", "10", "+", "-",    ".",    ",",
                                           "_", "e", "E", "d",  "Q", "10**", "10^",  "*",
                                           "^", " ", "{", "}",  "x", "5000", "\xA0", "\t"};
  TNumStringFormat quiet;
  TNumStringFormat raising;
  raising.SetRaiseConvertError(true);
  raising.SetDecSeparator('x');
  for (int k = 0; k < 2500; ++k) {
    std::string s;
    const size_t length = rng() % 320;
    while (s.size() < length) {
      if (rng() % 3 == 0) {
        s += static_cast<char>(rng() % 256);
      } else {
        s += pieces[rng() % pieces.size()];
      }
    }
    for (const TNumStringFormat* f : {&quiet, &raising}) {
      // What CheckChars accepts is number text, which converts unless its
      // value is out of range.
      std::string t = s;
      if (f->CheckChars(t)) {
        ASSERT_TRUE(IsCanonical(t, DecimalSeparator)) << "'" << s << "' gave '" << t << "'";
      }
      for (int n = 0; n < 4; ++n) {
        const char typed = static_cast<char>(rng() % 256);
        const int pos = static_cast<int>(rng() % (s.size() + 10)) - 5;
        char c = typed;
        if (!f->NoCharAllowd(c, s, pos) && c != typed) {
          ASSERT_TRUE(c == 'E' || c == f->GetDecSeparator()) << int(typed);
        }
      }
      const bool good = f->CheckString(s);
      Extended v = 1;
      EXPECT_EQ(f->CheckString(s, v), good || f->NumString(1) == TrimNumberText(s));
      std::string u = s;
      EXPECT_EQ(f->CheckFormat(u), good);
      EXPECT_EQ(u, good ? s : "");
      u = s;
      v = 1;
      f->CheckFormat(u, v, true);
      u = s;
      f->CheckFormat(u, true);
      u = s;
      v = 1;
      try {
        f->FormatText(s, true);
        f->FormatText(s, v, false);
        f->NumStringValue(u, v, true);
        if (f == &raising) {
          EXPECT_TRUE(good) << "'" << s << "' raised nothing";
        }
      } catch (const EConvertError&) {
        EXPECT_TRUE(f == &raising && !good) << "'" << s << "'";
      }
    }
  }
}

}  // namespace korvane
