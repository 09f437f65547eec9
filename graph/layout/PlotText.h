// The characters of a plot's texts (titles, labels, series names). The
// layouts hold texts as bytes; how the bytes read is the plot's encoding,
// which its text metrics and painters honour alike. The frame's texts are
// Latin-1, one character a byte, as everywhere at the controls layer; a
// plot whose texts come from Unicode strings (the widget) holds UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

enum class TTextEncoding : uint8_t { Latin1, Utf8 };

// The character painted for one that a plot's text cannot show: the
// C0 control characters (NUL to U+001F), the noncharacters U+FFFE and
// U+FFFF and surrogate halves, which no XML text may hold.
inline constexpr char32_t ReplacementCharacter = U'\uFFFD';
// The byte written for a character that Latin-1 cannot hold, in a file of
// 8-bit text (EPS).
inline constexpr char Latin1Replacement = '?';

// The characters of Text as a plot shows it, one text on one line: under
// Latin-1 each byte is its character; under UTF-8 each well-formed sequence
// is its character and every other byte is read as Latin-1 (so that a
// Latin-1 decimal separator in a label stays itself). Tab, line feed and
// carriage return become a blank; the characters above become
// ReplacementCharacter.
std::u32string PlotCharacters(std::string_view Text, TTextEncoding Encoding);

// A character as a plot shows it (the rule of PlotCharacters for one).
char32_t ShownCharacter(char32_t C);

// The Latin-1 bytes of Text as a plot shows it, for a file of 8-bit text:
// PlotCharacters, with Latin1Replacement for every character beyond U+00FF
// (the replacement character included).
std::string PlotTextLatin1(std::string_view Text, TTextEncoding Encoding);

}  // namespace korvane
