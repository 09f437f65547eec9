/*
 * Checks the conversion of 80-bit long double values to text and back, at fixed examples, at the
 * ends of the range and with random values. Expected results come from hand-written tables or from
 * the C library, whose 30 or more digits are rounded by hand because the formatter rounds halves
 * differently. Small helpers build values from raw bits and compare them by their ten bytes, so
 * the x87 layout is a precondition. The decimal separator is shared state that the fixture sets
 * before a test. Random generators have fixed seeds, so a failure comes back on the next run.
 */
#include <gtest/gtest.h>

#include <locale.h>
#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "SeparatorGuard.h"
#include "rtl/Exceptions.h"
#include "rtl/FloatText.h"
#include "rtl/Separators.h"

using namespace korvane;

namespace {

// The C library's conversions under a "C" locale give the reference digits
// and values; the library under test must not use them.
locale_t CLocale() {
  // Made on the first call and kept for the rest of the run, so the handle stays valid for all
  // later users.
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

// Prints V in scientific form with Precision digits after the point. The layout is fixed,
// "d.ddde+XX", so callers take the first digit from index 0 and the decimals from index 2.
std::string RefPrint(int Precision, long double V) {
  // snprintf takes no locale argument, so the calling thread's locale is switched for the two
  // calls and must be put back before returning.
  const locale_t old = uselocale(CLocale());
  // The first call writes nothing and only measures; with thousands of digits no fixed buffer
  // would be a sensible guess.
  const int n = std::snprintf(nullptr, 0, "%.*Le", Precision, V);
  std::string s(static_cast<size_t>(n), '\0');
  std::snprintf(s.data(), s.size() + 1, "%.*Le", Precision, V);
  uselocale(old);
  return s;
}

// strtold under the "C" locale; false when the result overflows.
bool RefParse(const std::string& S, long double& V) {
  // strtold sets errno on a range error but does not clear it on success, so a leftover ERANGE
  // would make a good value look like an overflow.
  errno = 0;
  char* end = nullptr;
  V = strtold_l(S.c_str(), &end, CLocale());
  // A text the C library reads only in part is no reference, so the parse must end at the
  // terminating null.
  EXPECT_EQ(*end, '\0') << S.substr(0, 80);
  // ERANGE can also stand for underflow, where the subnormal or zero result is still wanted; the
  // infinity test singles out overflow.
  return !(errno == ERANGE && std::isinf(V));
}

// Assembles a value from its 64-bit significand, whose top bit is the explicit integer bit, and a
// 16-bit word with the sign in bit 15 and the biased exponent below it. FromBits(1ull << 63,
// 0x3FFF) is 1.0, and 0xBFFF in place of 0x3FFF makes it -1.0.
long double FromBits(uint64_t Mant, unsigned SignExp) {
  long double v = 0;
  std::memcpy(&v, &Mant, 8);
  const auto se = static_cast<uint16_t>(SignExp);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &se, 2);
  return v;
}

// Compares just the ten bytes that carry the value, as the padding behind them is indeterminate.
// Unlike ==, it tells -0 from 0.
bool SameBits(long double A, long double B) { return std::memcmp(&A, &B, 10) == 0; }

// Shows sign and exponent, then the significand, for failure messages: 1.0 gives
// 3fff:8000000000000000.
std::string Hex(long double V) {
  uint64_t m;
  uint16_t se;
  std::memcpy(&m, &V, 8);
  std::memcpy(&se, reinterpret_cast<const char*>(&V) + 8, 2);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04x:%016llx", se, static_cast<unsigned long long>(m));
  return buf;
}

// The value's 18 significant digits, rounded half away from zero from the
// exact expansion, and the exponent of the first digit.
struct Dec18 {
  // The digits stand without a point and the value is d.ddd... times ten to Exp: 12.5 has
  // "125000000000000000" and Exp 1.
  std::string Digits;
  int Exp = 0;
};

// Takes 30 digits from the C library and rounds them to 18 by hand. For 2^-27 they begin
// 7450580596923828125, digit 19 is 5, and the result is 745058059692382813 with Exp -9.
Dec18 Reference18(long double V) {
  std::string s = RefPrint(29, std::fabs(V));
  std::string digits = s.substr(0, 1) + s.substr(2, 29);
  // The 30 digits are themselves rounded. That matters when digits 19 to 30 read exactly 5 and
  // eleven zeros, since the true value may lie a little below the half and must then round down.
  if (digits.compare(18, 12, "500000000000") == 0) {
    // Digit 19 may come from a carry: take the exact expansion, which has
    // no more digits than the integer part and the binary places below it.
    const int lsb = std::ilogb(V) - 63;
    // A binary place below the point adds at most one decimal place, and 31/100 is just above
    // log10(2), which covers the integer part. For 2^-27, lsb is -90 and the sum 130. The cap of
    // 12000 still suffices, as the longest subnormals have about 11,500 significant digits.
    const int digits10 = 40 + std::max(0, -lsb) + std::max(0, std::ilogb(V) * 31 / 100);
    s = RefPrint(std::min(digits10, 12000), std::fabs(V));
    digits = s.substr(0, 1) + s.substr(2, 29);
  }
  Dec18 r;
  r.Exp = std::atoi(s.c_str() + s.find('e') + 1);
  r.Digits = digits.substr(0, 18);
  // The digits are those of the absolute value, so rounding up here is rounding away from zero for
  // both signs.
  if (digits[18] >= '5') {
    // Carries through trailing nines. If all 18 are nines the loop leaves only zeros, and the
    // value becomes 1 followed by zeros with the exponent one higher.
    int i = 17;
    while (i >= 0 && r.Digits[i] == '9') r.Digits[i--] = '0';
    if (i < 0) {
      r.Digits[0] = '1';
      ++r.Exp;
    } else {
      ++r.Digits[i];
    }
  }
  return r;
}

class FloatText : public ::testing::Test {
 protected:
  // The expected texts are written with a point, so a test that wants another separator sets it in
  // its own body.
  void SetUp() override { DecimalSeparator = '.'; }

 private:
  korvane::testing::TSeparatorGuard FSeparators;
};

struct FormatCase {
  const char* Template;
  long double Value;
  const char* Text;  // with "." as the point
};

const long double kInf = std::numeric_limits<long double>::infinity();

// The rows fix rules that differ from printf. With "e" the precision counts all digits kept, so
// 12.375 under "%.4e" is 1.238E+001. A precision of 0 or 1 still keeps two digits with "g", as
// 1234 giving 1.2E003 shows. Halves move away from zero, so 2.5 and -2.5 under "%.0f" give 3 and
// -3. Negative zero loses its sign, while -0.001 under "%.2f" keeps it.
const FormatCase kFormatCases[] = {
    // general
    {"%g", 0.1L, "0.1"},
    {"%g", 1.0L / 3, "0.333333333333333"},
    {"%g", 1E20L, "1E020"},
    {"%g", 0.00001L, "1E-005"},
    {"%g", 0.0001L, "0.0001"},
    {"%g", 0.001L, "0.001"},
    {"%g", 1E14L, "100000000000000"},
    {"%g", 1E15L, "1E015"},
    {"%g", 123456789012345678.0L, "1.23456789012346E017"},
    {"%g", -2.5L, "-2.5"},
    {"%g", 0.0L, "0"},
    {"%g", -0.0L, "0"},
    {"%.4g", 123.456L, "123.5"},
    {"%.2g", 100.0L, "1E002"},
    {"%.0g", 1234.0L, "1.2E003"},
    {"%.1g", 0.96L, "0.96"},
    {"%.2g", 0.125L, "0.13"},
    {"%.2g", -0.125L, "-0.13"},
    {"%.3g", 9.9999L, "10"},
    {"%.20g", 1E19L, "10000000000000000000"},
    {"%g", LDBL_MAX, "1.18973149535723E4932"},
    {"%g", LDBL_MIN, "3.36210314311209E-4932"},
    {"%g", LDBL_TRUE_MIN, "3.64519953188247E-4951"},
    {"%g", -LDBL_TRUE_MIN, "-3.64519953188247E-4951"},
    // exponent
    {"%.4e", 12.375L, "1.238E+001"},
    {"%.4e", 0.0L, "0.000E+000"},
    {"%.4e", -0.0L, "0.000E+000"},
    {"%.3e", -0.375L, "-3.75E-001"},
    {"%e", 1.0L, "1.00000000000000E+000"},
    {"%.0e", 2.5L, "2.5E+000"},
    {"%.17e", 2.0L / 3, "6.6666666666666667E-001"},
    {"%.17g", 1.0L / 3, "0.33333333333333333"},
    {"%.18e", 1.0L / 3, "3.33333333333333333E-001"},
    {"%.20e", 0.1L, "1.0000000000000000000E-001"},
    {"%.4e", 9.9996L, "1.000E+001"},
    {"%.4e", 1E-100L, "1.000E-100"},
    {"%.4e", 1E1000L, "1.000E+1000"},
    // fixed
    {"%.0f", 2.5L, "3"},
    {"%.0f", -2.5L, "-3"},
    {"%.0f", 0.5L, "1"},
    {"%.0f", 0.49L, "0"},
    {"%10f", 1234.5L, "   1234.50"},
    {"%f", 0.0L, "0.00"},
    {"%f", -0.0L, "0.00"},
    {"%.2f", 0.004L, "0.00"},
    {"%.2f", 0.005L, "0.01"},
    {"%.2f", -0.001L, "-0.00"},
    {"%.2f", 9.996L, "10.00"},
    {"%.3f", 0.0001L, "0.000"},
    {"%.5f", 0.0001L, "0.00010"},
    {"%.1f", 123456789012345678.0L, "123456789012345678.0"},
    {"%f", 1234567890123456789.0L, "1.23456789012345679E18"},
    {"%f", 1E20L, "1E20"},
    {"%.0f", 1E20L, "1E20"},
    {"%.4f", 1.5E25L, "1.5E0025"},
    {"%.5f", 1.5E25L, "1.5E25"},
    {"%.20f", 1.0L / 3, "0.33333333333333333300"},
    // non-finite values and widths
    {"%g", kInf, "INF"},
    {"%8g", -kInf, "    -INF"},
    {"%-5e", std::numeric_limits<long double>::quiet_NaN(), "NAN  "},
    {"%.2f", -std::numeric_limits<long double>::quiet_NaN(), "NAN"},
    {"%-6g", 1.5L, "1.5   "},
    {"%3g", 12345.0L, "12345"},
    {"%-3.1f", -12345.0L, "-12345.0"},
    {"%12.4e", -12.375L, " -1.238E+001"},
    // letters in either case; anything else is the plain "g" form
    {"%.3E", 1.5L, "1.50E+000"},
    {"%G", 1.5L, "1.5"},
    {"%10.4q", 1.5L, "1.5"},
    {"abc", 1.5L, "1.5"},
    {"%5g ", 1.5L, "1.5"},
    {"", -1.5L, "-1.5"},
    {"%.1000f", 1.5L, "1.5"},
};

// The table is run once per separator, with the points in the expected text replaced, which also
// shows that the separator changes nothing else in the output.
TEST_F(FloatText, FormatsTableWithEitherSeparator) {
  for (char sep : {'.', ','}) {
    DecimalSeparator = sep;
    for (const FormatCase& c : kFormatCases) {
      std::string expected = c.Text;
      for (char& ch : expected) {
        if (ch == '.') ch = sep;
      }
      EXPECT_EQ(FormatFloat(c.Template, c.Value), expected) << c.Template << " " << Hex(c.Value);
    }
  }
}

TEST_F(FloatText, BufferVariantWritesTheSameText) {
  char buf[FloatTextMaxLength];
  for (const FormatCase& c : kFormatCases) {
    // The string is built from the returned length, so the test does not depend on a terminating
    // null in the buffer.
    const size_t n = FormatFloatBuf(buf, c.Template, c.Value);
    EXPECT_EQ(std::string(buf, n), FormatFloat(c.Template, c.Value));
  }
  // The longest texts fit.
  EXPECT_EQ(FormatFloatBuf(buf, "%-999.999f", -0.5L), 999u + 3);
  // 1E998 has 999 digits and needs neither point nor exponent. The call above it counts a sign, a
  // zero and a point besides its 999 decimals.
  EXPECT_EQ(FormatFloatBuf(buf, "%.999g", 1E998L), 999u);
  // 1007 is the sign, the first digit, the point, 998 decimals and the six characters of E-4951.
  EXPECT_EQ(FormatFloatBuf(buf, "%.999e", -LDBL_TRUE_MIN), 1007u);
}

// Digit 19 of the exact value is 5 (with or without more digits behind it):
// the 18 digits round away from zero, where the C library rounds to even.
TEST_F(FloatText, HalvesAtDigit19RoundAwayFromZero) {
  // 1234567890123456785 is held exactly and its 19th digit is the final 5. Rounding to even would
  // keep ...678; the expected text steps to ...679.
  const FormatCase cases[] = {
      {"%.18e", 1234567890123456785.0L, "1.23456789012345679E+018"},
      {"%.18e", -1234567890123456785.0L, "-1.23456789012345679E+018"},
      {"%.18e", 12345678901234567850.0L, "1.23456789012345679E+019"},
      {"%.18e", 123456789012345678.5L, "1.23456789012345679E+017"},
      {"%.18e", 0x1p-27L, "7.45058059692382813E-009"},
      {"%.18e", 9999999999999999995.0L, "1.00000000000000000E+019"},
      {"%.1f", 123456789012345678.5L, "123456789012345679.0"},
      // Rounded to 18 digits first, then to the digits kept: just below
      // 0.125 the 18 digits are 125000000000000000.
      {"%.2g", std::nextafter(0.125L, 0.0L), "0.13"},
      {"%.18e", std::nextafter(0.125L, 0.0L), "1.25000000000000000E-001"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatFloat(c.Template, c.Value), c.Text) << c.Template << " " << Hex(c.Value);
  }
}

// Takes the "%.18e" text apart into digits and exponent and compares both with Reference18. A
// failed ASSERT leaves this helper alone, so the calling loop goes on with its next value.
void ExpectExact18(long double V) {
  const std::string text = FormatFloat("%.18e", V);
  const Dec18 ref = Reference18(V);
  const bool neg = std::signbit(V);
  // Stops a short text here, before the fixed positions below are cut out of it.
  ASSERT_GE(text.size(), 23u) << Hex(V);
  // A minus sign shifts the digits by one place.
  const size_t o = neg ? 1 : 0;
  EXPECT_EQ(text[0] == '-', neg) << Hex(V);
  const std::string digits = text.substr(o, 1) + text.substr(o + 2, 17);
  const int exp = std::atoi(text.c_str() + text.find('E') + 1);
  EXPECT_TRUE(digits == ref.Digits && exp == ref.Exp)
      << Hex(V) << ": " << text << " expected " << ref.Digits << " E" << ref.Exp;
}

// Every finite 80-bit value: random bit patterns over the whole exponent
// range, subnormals, the extremes and values whose digit 19 is an exact 5.
TEST_F(FloatText, EighteenDigitsAreExactForRandomBitPatterns) {
  std::mt19937_64 rng(20240611);
  for (int i = 0; i < 60000; ++i) {
    const uint64_t mant = rng();
    unsigned exp;
    // One sixth of the rounds asks for subnormals, one sixth for the lowest or highest normal
    // exponent, one sixth for values between about 2^-200 and 2^200, and the rest for the whole
    // range. Exponent 32767 is left out because it encodes infinities and NaNs.
    switch (i % 6) {
      case 0: exp = 0; break;  // subnormal
      case 1: exp = static_cast<unsigned>(rng() % 3) == 0 ? 1 : 32766; break;
      case 2: exp = 16383 - 200 + static_cast<unsigned>(rng() % 400); break;  // ordinary
      default: exp = static_cast<unsigned>(rng() % 32767); break;
    }
    // The integer bit must be clear for exponent 0 and set for the others, or the pattern is not a
    // normal encoding. The varying shift also yields subnormals with few significant bits.
    const uint64_t m = exp == 0 ? mant >> (1 + rng() % 63) : mant | (1ull << 63);
    // The shift can leave nothing. A negative zero is written without its sign, which the sign
    // check in ExpectExact18 would reject.
    if (m == 0) continue;
    ExpectExact18(FromBits(m, exp | (i & 1 ? 0x8000u : 0u)));
  }
  for (long double v : {LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, std::nextafter(LDBL_MIN, 0.0L),
                        FromBits(~0ull, 0x7FFE), FromBits(1ull << 63, 0)}) {
    ExpectExact18(v);
  }
  // Exact halves at digit 19 and integers and decimal fractions near them.
  for (int i = 0; i < 5000; ++i) {
    // q has exactly 18 digits, so q * 10 + 5 puts a 5 at digit 19. It stays below 2^64 and is
    // therefore held without rounding; q + 0.5 fits as well, since q is below 2^60.
    const uint64_t q = 100000000000000000ull + rng() % 900000000000000000ull;
    ExpectExact18(static_cast<long double>(q * 10 + 5));
    ExpectExact18(static_cast<long double>(q) + 0.5L);
    // One unit below the half, so the 18 digits must stay as they are.
    ExpectExact18(static_cast<long double>(q * 10 + 4));
    ExpectExact18(static_cast<long double>(q % 1844674407370955161ull) * 10.0L + 5 * (i % 2));
    ExpectExact18(static_cast<long double>(rng() % 1000000) / 1000.0L);
  }
  // 2^-26 and 2^-27 have exactly 19 significant digits ending in 5, so both are true ties.
  for (int k = -60; k <= 60; ++k) ExpectExact18(std::ldexp(1.0L, k));
}

struct ParseCase {
  const char* Text;
  bool Valid;
  long double Value;
};

// A lone point and an exponent without digits are accepted, and outer spaces are skipped, but tabs
// are not. 1E-4999 quietly becomes zero, while 1E-50000 is refused for its exponent. At the top,
// texts up to 1.18973149535723177E4932 give LDBL_MAX although that number lies beyond it; anything
// larger is refused.
const ParseCase kParseCases[] = {
    {"1.5", true, 1.5L},
    {"  -1.25E2  ", true, -125.0L},
    {"+2", true, 2.0L},
    {"-.5", true, -0.5L},
    {".", true, 0.0L},
    {"1.", true, 1.0L},
    {".E5", true, 0.0L},
    {"1E", true, 1.0L},
    {"1e+", true, 1.0L},
    {"2e-3", true, 0.002L},
    {"00012.500", true, 12.5L},
    {"1E0005", true, 1E5L},
    {"1E499", true, 1E499L},
    {"1E-4999", true, 0.0L},
    {"0E4999", true, 0.0L},
    {"1E4932", true, 1E4932L},
    {"0.1", true, 0.1L},
    {"", false, 0},
    {"   ", false, 0},
    {"+", false, 0},
    {"-", false, 0},
    {"E5", false, 0},
    {"-E5", false, 0},
    {"1 2", false, 0},
    {"1..2", false, 0},
    {"1.2.3", false, 0},
    {"1E5E3", false, 0},
    {"1E2.5", false, 0},
    {"1E--2", false, 0},
    {"\t1", false, 0},
    {"1\t", false, 0},
    {"1,5", false, 0},
    {"0x10", false, 0},
    {"INF", false, 0},
    {"1E50000", false, 0},
    {"1E-50000", false, 0},
    {"1E4999", false, 0},
    {"1E4933", false, 0},
    {"-1E4933", false, 0},
    // The largest value as written with 18 digits reads back as itself.
    {"1.18973149535723177E4932", true, LDBL_MAX},
    {"1.18973149535723176506E4932", true, LDBL_MAX},
    {"-1.189731495357231765E4932", true, -LDBL_MAX},
    {"1.189731495357231770000E4932", true, LDBL_MAX},
    {"1.1897314953572317700001E4932", false, 0},
    {"1.18973149535723178E4932", false, 0},
};

TEST_F(FloatText, ReadsValidAndRejectsInvalidText) {
  for (const ParseCase& c : kParseCases) {
    // 42 is a marker: a rejected text must leave the caller's variable untouched.
    long double v = 42;
    EXPECT_EQ(TryTextToFloat(c.Text, v), c.Valid) << "'" << c.Text << "'";
    if (c.Valid) {
      EXPECT_TRUE(SameBits(v, c.Value)) << "'" << c.Text << "' gives " << Hex(v);
    } else {
      EXPECT_EQ(v, 42) << "'" << c.Text << "' changed the value";
    }
  }
  long double v = 0;
  EXPECT_TRUE(TryTextToFloat("-0", v));
  // An ordinary comparison would accept +0 here, so the sign bit is looked at.
  EXPECT_TRUE(std::signbit(v));
}

TEST_F(FloatText, ReadsTheSystemSeparatorOnly) {
  DecimalSeparator = ',';
  long double v = 0;
  EXPECT_TRUE(TryTextToFloat("-1,25", v));
  EXPECT_EQ(v, -1.25L);
  EXPECT_TRUE(TryTextToFloat(",", v));
  EXPECT_EQ(v, 0.0L);
  EXPECT_FALSE(TryTextToFloat("1.25", v));
  // The formatter writes a comma here and the reader takes it back; four digits turn 12.375 into
  // 12.38.
  EXPECT_EQ(TextToFloat(FormatFloat("%.4e", 12.375L)), 12.38L);
}

TEST_F(FloatText, TextToFloatRaisesConvertError) {
  EXPECT_EQ(TextToFloat(" 2.5E1"), 25.0L);
  try {
    TextToFloat("1E4999");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'1E4999' is not a valid floating point value");
  }
  EXPECT_THROW(TextToFloat(""), EConvertError);
}

// Compares validity first and the bits when both sides accept the text. The text must use a point
// and be one that strtold reads to its end.
void ExpectAsReference(const std::string& S) {
  long double ref = 0;
  const bool refValid = RefParse(S, ref);
  long double v = 0;
  const bool valid = TryTextToFloat(S, v);
  EXPECT_EQ(valid, refValid) << S.substr(0, 100);
  if (valid && refValid) {
    EXPECT_TRUE(SameBits(v, ref)) << S.substr(0, 100) << " (" << S.size() << " chars): " << Hex(v)
                                  << " expected " << Hex(ref);
  }
}

// Exact ties go to the even neighbour; near the ends of the range overflow
// is invalid and underflow gives the nearest subnormal or zero.
TEST_F(FloatText, ReadsNearestValueAtTiesAndRangeEnds) {
  // 18446744073709551617 is 2^64 + 1, where neighbours are 2 apart, so it ties and goes down to
  // 2^64; 2^64 + 3 ties as well and goes up to 2^64 + 4. The pair 1.8225997659412373012E-4951 and
  // ...013E-4951 lies on either side of half the smallest subnormal, giving zero and that
  // subnormal.
  for (const char* s :
       {"18446744073709551617", "18446744073709551619", "9223372036854775808.5",
        "9223372036854775809.5", "1.8446744073709551617E19", "1.18973149535723176502E4932",
        "1.18973149535723176505E4932", "1.2E4932", "3.6451995318824746025E-4951",
        "1.8225997659412373012E-4951", "1.8225997659412373013E-4951", "1E-4951",
        "3.3621031431120935063E-4932", "3.3621031431120935062E-4932", "-5E-4950", "2.5E-4950",
        "0.000000000000000000000000000000000001E-4915"}) {
    ExpectAsReference(s);
  }
}

TEST_F(FloatText, ReadsNearestValueForRandomDigitStrings) {
  std::mt19937_64 rng(77);
  for (int i = 0; i < 40000; ++i) {
    const int ndigits = 1 + static_cast<int>(rng() % (i % 4 == 0 ? 60 : 22));
    std::string s;
    if (rng() % 2) s += '-';
    // 0 puts the point in front of the first digit; ndigits is not reached by the loop, so the
    // text then has no point.
    const int point = static_cast<int>(rng() % (ndigits + 1));
    for (int k = 0; k < ndigits; ++k) {
      if (k == point) s += '.';
      s += static_cast<char>('0' + rng() % 10);
    }
    int exp;
    // The exponents are small, spread over the whole range, or gathered near the two ends, where
    // overflow and underflow begin.
    switch (i % 3) {
      case 0: exp = static_cast<int>(rng() % 60) - 30; break;
      case 1: exp = static_cast<int>(rng() % 9880) - 4950; break;
      default: exp = (rng() % 2 ? 4900 : -4980) + static_cast<int>(rng() % 40); break;
    }
    s += 'E' + std::to_string(exp);
    ExpectAsReference(s);
  }
}

// Up to 19 digits with a power of ten up to 10^27 either way are read by
// one multiplication or division; the same digits followed by twenty zeros
// are read by the product and, where it cannot decide, exact integers.
// Both give the same value, also at the edges of the short way, at exact
// ties (3700000000000000001E1 lies halfway between two extended values),
// with the top bit of the digits set, and under other rounding modes,
// where the short way must stand aside.
TEST_F(FloatText, ShortTextsReadAsTheLongWayReadsThem) {
  // 10^27 is the last power of ten that an extended value holds exactly, since 5^27 fits in 64
  // bits and 5^28 does not. That is why 27 and 28 both appear.
  std::vector<std::string> texts = {"9999999999999999999E27",
                                    "9999999999999999999E-27",
                                    "1E27",
                                    "1E-27",
                                    "1E28",
                                    "1E-28",
                                    "9223372036854775808",
                                    "9223372036854775809E-3",
                                    "3700000000000000001E1",
                                    "3700000000000000003E1",
                                    "7378697629483820645E1",
                                    "0.000123E-20",
                                    "-5E-1"};
  std::mt19937_64 rng(1619);
  for (int i = 0; i < 20000; ++i) {
    std::string digits = std::to_string(rng() % 9 + 1);
    const size_t n = 1 + rng() % 19;
    while (digits.size() < n) digits += static_cast<char>('0' + rng() % 10);
    // From -30 to 30, so some exponents fall outside the short way.
    const int exponent = static_cast<int>(rng() % 61) - 30;
    texts.push_back((rng() % 2 ? "-" : "") + digits + "E" + std::to_string(exponent));
  }
  // Adds twenty zeros behind the digits without changing the value: 1E27 becomes
  // 1.00000000000000000000E27. A point is inserted if there is none, as the zeros would otherwise
  // multiply the number.
  const auto padded = [](const std::string& T) {
    const size_t e = T.find('E');
    const std::string mantissa = T.substr(0, e);
    const std::string point = mantissa.find('.') == std::string::npos ? "." : "";
    return mantissa + point + std::string(20, '0') + (e == std::string::npos ? "" : T.substr(e));
  };
  // A failed ASSERT returns from the middle of the loop; the destructor still restores the
  // rounding mode for the tests that follow.
  struct RestoreRounding {
    ~RestoreRounding() { std::fesetround(FE_TONEAREST); }
  } restore;
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    for (const std::string& t : texts) {
      long double shortWay = 0;
      long double longWay = 0;
      ASSERT_TRUE(TryTextToFloat(t, shortWay)) << t;
      ASSERT_TRUE(TryTextToFloat(padded(t), longWay)) << padded(t);
      EXPECT_TRUE(SameBits(shortWay, longWay))
          << t << " gives " << Hex(shortWay) << ", the long way " << Hex(longWay)
          << " (rounding mode " << mode << ")";
    }
  }
  // The C library's conversion may follow the current rounding mode, so the mode is reset before
  // the reference is taken.
  std::fesetround(FE_TONEAREST);
  // Against the C library too.
  for (const char* t :
       {"3700000000000000001E1", "7378697629483820645E1", "9223372036854775809E-3"}) {
    ExpectAsReference(t);
  }
}

// 21 significant digits identify every 80-bit value.
TEST_F(FloatText, TwentyOneDigitsRoundTrip) {
  std::mt19937_64 rng(5);
  for (int i = 0; i < 20000; ++i) {
    const unsigned exp = i % 5 == 0 ? 0 : static_cast<unsigned>(rng() % 32767);
    // The shift clears the integer bit, as exponent 0 requires.
    const uint64_t m = exp == 0 ? rng() >> 1 : rng() | (1ull << 63);
    const long double v = FromBits(m, exp | (i & 1 ? 0x8000u : 0u));
    // Precision 20 gives 21 digits, counting the one before the point.
    const std::string text = RefPrint(20, v);
    long double back = 0;
    ASSERT_TRUE(TryTextToFloat(text, back)) << text;
    EXPECT_TRUE(SameBits(back, v)) << text << " gives " << Hex(back) << " expected " << Hex(v);
  }
}

// Sums two digit strings of the same length (most significant first).
std::string AddDigits(const std::string& A, const std::string& B) {
  // A carry out of the first place makes the result one digit longer: "99" and "01" give "100".
  std::string r(A.size(), '0');
  int carry = 0;
  for (size_t i = A.size(); i-- > 0;) {
    const int d = (A[i] - '0') + (B[i] - '0') + carry;
    r[i] = static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  return carry ? "1" + r : r;
}

// Multiplies a digit string by five. The carry is at most 4, since 9 * 5 + 4 is 49, so one extra
// leading digit is enough: "25" gives "125".
std::string TimesFive(const std::string& A) {
  std::string r(A.size(), '0');
  int carry = 0;
  for (size_t i = A.size(); i-- > 0;) {
    const int d = (A[i] - '0') * 5 + carry;
    r[i] = static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  return carry ? std::string(1, static_cast<char>('0' + carry)) + r : r;
}

// Borrows through trailing zeros and keeps the length: "1000" gives "0999". At least one digit
// must be nonzero, or the index would run past the front.
std::string MinusOne(std::string A) {
  size_t i = A.size();
  while (A[--i] == '0') A[i] = '9';
  --A[i];
  return A;
}

// Texts of many thousand digits at, just below and just above the halfway
// point between neighbouring values, down to the subnormals.
TEST_F(FloatText, ReadsLongTextsNearHalfwayPoints) {
  // More than the longest exact expansion, so both neighbours print without rounding and the
  // halfway point is exact.
  constexpr int kPrec = 12000;
  std::mt19937_64 rng(99);
  int tested = 0;
  // Skipped pairs do not count, so the loop runs on past 40 rounds until 20 pairs have been
  // tested.
  for (int i = 0; i < 40 || tested < 20; ++i) {
    unsigned exp;
    switch (i % 4) {
      case 0: exp = 0; break;
      case 1: exp = 1 + static_cast<unsigned>(rng() % 60); break;
      case 2: exp = 16383 - 64 + static_cast<unsigned>(rng() % 128); break;
      // Stops at 32765, which keeps the upper neighbour finite.
      default: exp = 1 + static_cast<unsigned>(rng() % 32765); break;
    }
    // For exponent 0, shifting by two leaves room for the neighbour to be subnormal too.
    const uint64_t m = exp == 0 ? rng() >> 2 : rng() | (1ull << 63);
    const long double a = FromBits(m, exp);
    const long double b = std::nextafter(a, LDBL_MAX);
    const std::string ta = RefPrint(kPrec, a);
    const std::string tb = RefPrint(kPrec, b);
    const std::string ea = ta.substr(ta.find('e') + 1);
    // The digit strings can be added place by place only if both have the same exponent.
    if (ea != tb.substr(tb.find('e') + 1)) continue;
    ++tested;
    const std::string da = ta.substr(0, 1) + ta.substr(2, kPrec);
    const std::string db = tb.substr(0, 1) + tb.substr(2, kPrec);
    // (a + b) / 2 = (da + db) * 5 * 10^(e - kPrec - 1)
    const std::string half = TimesFive(AddDigits(da, db));
    // Written as d.ddd...E<x>: the exponent of the first digit stays in range.
    const int e = std::atoi(ea.c_str()) - kPrec - 1 + static_cast<int>(half.size()) - 1;
    const auto text = [e](const std::string& Digits) {
      return Digits.substr(0, 1) + "." + Digits.substr(1) + "E" + std::to_string(e);
    };
    ExpectAsReference(text(half));
    ExpectAsReference(text(MinusOne(half)));
    // Digits added at the end lie below the last place, so the exponent stays and the value is
    // just above the tie.
    ExpectAsReference(text(half + "0000001"));
    // The same number as the exact tie, with the point one place further left and the exponent
    // raised by one.
    ExpectAsReference("0." + half + "E" + std::to_string(e + 1));
  }
}

TEST_F(FloatText, ReadsLongDigitStrings) {
  long double v = 0;
  ASSERT_TRUE(TryTextToFloat("0." + std::string(200, '3'), v));
  EXPECT_TRUE(SameBits(v, 1.0L / 3));
  ASSERT_TRUE(TryTextToFloat(std::string(100000, '0') + "1." + std::string(50000, '0'), v));
  EXPECT_EQ(v, 1.0L);
  // The 1 stands at decimal place 4001, so the exponent cancels it exactly. Neither the digits nor
  // the exponent may be judged alone.
  ASSERT_TRUE(TryTextToFloat("0." + std::string(4000, '0') + "1E4001", v));
  EXPECT_EQ(v, 1.0L);
  // The last digit lies far below the precision, yet the result must match the C library's.
  ExpectAsReference("1." + std::string(30000, '0') + "1");
  ExpectAsReference("2." + std::string(30000, '0') + "1E-4950");
  ExpectAsReference("0." + std::string(20000, '9') + "E-4940");
}

}  // namespace
