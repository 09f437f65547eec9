/*
 * Decodes a text's bytes and makes each character showable: PlotCharacters takes a whole sequence
 * where Utf8Sequence accepts one, else a single byte, and passes the result through
 * ShownCharacter. PlotTextLatin1 narrows those characters to bytes.
 */
#include "graph/layout/PlotText.h"

namespace korvane {

namespace {

bool Continuation(unsigned char B) { return (B & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at Text[At] and its code
// point, or 0 when the bytes there are not one (the ranges of the Unicode
// standard's table of well-formed sequences: no overlong forms, no
// surrogates, nothing beyond U+10FFFF).
size_t Utf8Sequence(std::string_view Text, size_t At, char32_t& C) {
  const auto B0 = static_cast<unsigned char>(Text[At]);
  auto Byte = [&](size_t K) {
    // Past the end this gives 0, which is no continuation byte, so a sequence cut off by the end
    // of Text is refused.
    return At + K < Text.size() ? static_cast<unsigned char>(Text[At + K]) : 0;
  };
  if (B0 >= 0xC2 && B0 <= 0xDF && Continuation(Byte(1))) {
    C = (char32_t{B0} & 0x1F) << 6 | (Byte(1) & 0x3F);
    return 2;
  }
  if (B0 >= 0xE0 && B0 <= 0xEF) {
    // ED A0 80 would decode to the surrogate U+D800, so after ED the second byte stops at 9F.
    const unsigned char Low = B0 == 0xE0 ? 0xA0 : 0x80;
    const unsigned char High = B0 == 0xED ? 0x9F : 0xBF;
    if (Byte(1) < Low || Byte(1) > High || !Continuation(Byte(2))) return 0;
    C = (char32_t{B0} & 0x0F) << 12 | char32_t{Byte(1) & 0x3Fu} << 6 | (Byte(2) & 0x3F);
    return 3;
  }
  if (B0 >= 0xF0 && B0 <= 0xF4) {
    const unsigned char Low = B0 == 0xF0 ? 0x90 : 0x80;
    const unsigned char High = B0 == 0xF4 ? 0x8F : 0xBF;
    if (Byte(1) < Low || Byte(1) > High || !Continuation(Byte(2)) || !Continuation(Byte(3)))
      return 0;
    C = (char32_t{B0} & 0x07) << 18 | char32_t{Byte(1) & 0x3Fu} << 12 |
        char32_t{Byte(2) & 0x3Fu} << 6 | (Byte(3) & 0x3F);
    return 4;
  }
  return 0;
}

}  // namespace

char32_t ShownCharacter(char32_t C) {
  if (C == U'\t' || C == U'\n' || C == U'\r') return U' ';
  if (C < 0x20 || C == 0xFFFE || C == 0xFFFF || (C >= 0xD800 && C <= 0xDFFF) || C > 0x10FFFF)
    return ReplacementCharacter;
  return C;
}

std::u32string PlotCharacters(std::string_view Text, TTextEncoding Encoding) {
  std::u32string Out;
  Out.reserve(Text.size());
  for (size_t At = 0; At < Text.size();) {
    char32_t C = static_cast<unsigned char>(Text[At]);
    // Stays 1 when decoding fails, so reading resumes at the very next byte: E2 82 41 gives
    // U+00E2, U+0082 and A.
    size_t Length = 1;
    if (Encoding == TTextEncoding::Utf8 && C >= 0x80) {
      char32_t Decoded = 0;
      if (const size_t N = Utf8Sequence(Text, At, Decoded); N != 0) {
        C = Decoded;
        Length = N;
      }
    }
    Out.push_back(ShownCharacter(C));
    At += Length;
  }
  return Out;
}

std::string PlotTextLatin1(std::string_view Text, TTextEncoding Encoding) {
  std::string Out;
  Out.reserve(Text.size());
  // Under UTF-8 the bytes C3 A9 become the one byte E9, while E2 82 AC (U+20AC) becomes a question
  // mark.
  for (const char32_t C : PlotCharacters(Text, Encoding))
    Out.push_back(C <= 0xFF ? static_cast<char>(C) : Latin1Replacement);
  return Out;
}

}  // namespace korvane
