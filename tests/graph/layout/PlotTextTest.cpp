/*
 * Checks how the bytes of a text become the characters a plot shows, in either encoding, and how
 * they are narrowed to Latin-1. Each TDecodeCase becomes a test of its own that compares
 * PlotCharacters with the expected characters; PlotTextLatin1 is tested separately.
 */
#include <gtest/gtest.h>

#include <string>

#include "graph/layout/PlotText.h"

namespace korvane {
namespace {

struct TDecodeCase {
  // Becomes part of the test's name, so it must be unique and hold no blanks or punctuation.
  const char* Name;
  std::string Bytes;
  TTextEncoding Encoding;
  std::u32string Shown;
};

class PlotCharactersOf : public ::testing::TestWithParam<TDecodeCase> {};

TEST_P(PlotCharactersOf, Text) {
  EXPECT_EQ(PlotCharacters(GetParam().Bytes, GetParam().Encoding), GetParam().Shown);
}

constexpr auto L1 = TTextEncoding::Latin1;
constexpr auto U8 = TTextEncoding::Utf8;

// Some literals are split because a hex escape would take in a following digit: "\xA05" is one
// escape. The text with a zero byte gives its length, or it would end there.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlotCharactersOf,
    ::testing::Values(
        TDecodeCase{"Latin1ByteForByte",
                    "R\xE9sum\xE9 \xA0"
                    "5",
                    L1, U"R\u00E9sum\u00E9 \u00A05"},
        TDecodeCase{"Latin1ReadsUtf8AsBytes", "\xCE\xA9", L1, U"\u00CE\u00A9"},
        TDecodeCase{"Utf8OfEveryLength", "\x41\xCE\xA9\xE2\x86\x92\xF0\x9D\x9B\x89", U8,
                    U"A\u03A9\u2192\U0001D6C9"},
        // A Latin-1 decimal separator among UTF-8 stays itself.
        TDecodeCase{"StrayBytesAsLatin1",
                    "0\xA0"
                    "5 \xFF\xC3",
                    U8, U"0\u00A05 \u00FF\u00C3"},
        TDecodeCase{"OverlongFormsAsBytes", "\xC0\xAF\xE0\x80\xAF", U8,
                    U"\u00C0\u00AF\u00E0\u0080\u00AF"},
        TDecodeCase{"EncodedSurrogatesAsBytes", "\xED\xA0\x80", U8, U"\u00ED\u00A0\u0080"},
        TDecodeCase{"BeyondTheLastPlaneAsBytes", "\xF4\x90\x80\x80", U8,
                    U"\u00F4\u0090\u0080\u0080"},
        TDecodeCase{"TruncatedSequenceAsBytes", "\xE2\x86", U8, U"\u00E2\u0086"},
        TDecodeCase{"ControlsReplaced", std::string("a\x01\x1F\0b", 5), L1,
                    U"a\uFFFD\uFFFD\uFFFDb"},
        TDecodeCase{"LineBreaksAndTabsBlank", "a\tb\r\nc", U8, U"a b  c"},
        TDecodeCase{"NoncharactersReplaced", "\xEF\xBF\xBE\xEF\xBF\xBF", U8, U"\uFFFD\uFFFD"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(PlotTextLatin1, KeepsLatin1AndReplacesTheRest) {
  // A character outside Latin-1 gives one question mark, however many bytes encode it: the three
  // of the arrow become one.
  EXPECT_EQ(PlotTextLatin1("\xCE\xA9 = 5 \xC2\xB5m \xE2\x86\x92", U8), "? = 5 \xB5m ?");
  EXPECT_EQ(PlotTextLatin1(std::string("x\x01y", 3), U8), "x?y");
  EXPECT_EQ(PlotTextLatin1("\xB5m (a)", L1), "\xB5m (a)");
}

}  // namespace
}  // namespace korvane
