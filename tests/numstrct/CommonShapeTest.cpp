// The reading's one-pass lane for texts of the common shape: which texts it
// takes, and that for every text it takes the scan of CheckChars finds the
// same number, under the settings that change what a character is.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "SeparatorGuard.h"
#include "numstrct/NumberTextParts.h"
#include "rtl/FloatText.h"

namespace korvane {
namespace {

using CommonShape = testing::SeparatorTest;

bool TakenByLane(const TNumStringFormat& F, const std::string& S) {
  TNumberScan scan;
  return TNumberTextReading::CommonShape(F, S, scan);
}

// A format whose own separator is a digit: made while the system separator
// was "5", then back to the system's.
struct TDigitSeparatorFormat {
  TDigitSeparatorFormat() {
    testing::TSeparatorGuard::Use('5', ',');
    F.SetDecSeparator('#');
    F.SetDefaultDec(true);
    testing::TSeparatorGuard::Use('.', ',');
  }
  TNumStringFormat F;
};

TEST_F(CommonShape, TakesTypedTextsAndLeavesTheRestToTheScan) {
  const TNumStringFormat f;
  for (const char* s : {"3.25", "-1,5E-3", "12345.678", "+7", ".5", "-.5", "5.", "1e5", "1D+3",
                        "2q-7", " 42 ", "\t-0.0e0\n", "1E", "1E-", "0000000000000000000000012.5"}) {
    EXPECT_TRUE(TakenByLane(f, s)) << s;
  }
  for (const char* s : {"", " ", "-", "E5", "- 5", "1 000", "1,000.5", "1_5", "10^5", "2*10**3",
                        "1.5.3", "1e5e3", "1 .5", "1\t5", "1-5", "1E5001", "1x"}) {
    EXPECT_FALSE(TakenByLane(f, s)) << s;
  }
  TNumStringFormat own;
  own.SetDecSeparator('_');
  EXPECT_TRUE(TakenByLane(own, "1_5"));
  // Where the own separator is a digit, a grouping character left of an
  // exponent may be grouping: the lane steps aside, and the scan decides.
  const TDigitSeparatorFormat digit;
  EXPECT_FALSE(TakenByLane(digit.F, "1,5E3"));
  Extended v = 0;
  ASSERT_TRUE(digit.F.CheckString("5,1E3", v));
  EXPECT_EQ(v, 51000.0L);
}

// Texts of the common shape and near it: the shape's parts at random, then
// now and then one character replaced or added, or blanks around.
std::vector<std::string> NearCommonShape(size_t Count) {
  std::mt19937_64 rng(4711);
  const auto pick = [&](size_t N) { return static_cast<size_t>(rng() % N); };
  const std::string others = "0123456789+-.,_ eEdDqQ*^{}x;#\t\xA0";
  const std::string points = ".,_;x#*";
  const auto digits = [&](std::string& S, size_t Most) {
    for (size_t n = pick(Most + 1); n > 0; --n) S += static_cast<char>('0' + pick(10));
  };
  std::vector<std::string> texts;
  while (texts.size() < Count) {
    std::string s;
    if (pick(3) == 0) s += "+-"[pick(2)];
    digits(s, pick(8) == 0 ? 30 : 6);
    if (pick(2) == 0) {
      s += points[pick(points.size())];
      digits(s, 6);
    }
    if (pick(3) == 0) {
      s += "eEdDqQ"[pick(6)];
      if (pick(2) == 0) s += "+-"[pick(2)];
      digits(s, 4);
    }
    switch (pick(4)) {
      case 0: break;
      case 1:
        if (!s.empty()) s[pick(s.size())] = others[pick(others.size())];
        break;
      case 2: s.insert(pick(s.size() + 1), 1, others[pick(others.size())]); break;
      default: s = " " + s + "\n"; break;
    }
    texts.push_back(s);
  }
  return texts;
}

// The first few texts on which the lane and the scan disagree.
std::string Disagreements(const TNumStringFormat& F, const std::vector<std::string>& Texts) {
  std::string found;
  int shown = 0;
  for (const std::string& t : Texts) {
    if (!TNumberTextReading::Agree(F, t) && shown++ < 5) found += "'" + t + "' ";
  }
  return found;
}

TEST_F(CommonShape, FindsTheNumberTheScanFinds) {
  struct Setting {
    char Decimal;
    char Thousand;
    char Own;  // 0: none
  };
  const Setting settings[] = {{'.', ',', 0},   {',', '.', 0},   {'.', '\xA0', 0}, {'.', ',', ';'},
                              {',', '.', '_'}, {'.', ',', '*'}, {'.', ',', '\t'}, {'_', ',', 0}};
  const std::vector<std::string> texts = NearCommonShape(20000);
  for (const Setting& s : settings) {
    UseSeparators(s.Decimal, s.Thousand);
    TNumStringFormat f;
    if (s.Own != 0) f.SetDecSeparator(s.Own);
    size_t taken = 0;
    for (const std::string& t : texts) taken += TakenByLane(f, t);
    // Most of the texts are of the shape: the comparison is not empty.
    EXPECT_GT(taken, texts.size() / 3) << s.Decimal;
    EXPECT_EQ(Disagreements(f, texts), "") << "under " << s.Decimal << " and own " << s.Own;
  }
  UseSeparators('.', ',');
  EXPECT_EQ(Disagreements(TDigitSeparatorFormat().F, texts), "");
}

}  // namespace
}  // namespace korvane
