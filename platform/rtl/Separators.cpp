/*
 * Takes both 8-bit separators from the environment's numeric locale. The globals are filled during
 * static initialisation, and ReadRegionalSeparators later replaces the pair from one fresh read;
 * both paths go through ReadRegional, which reduces each locale text with ToEightBit.
 */
#include "rtl/Separators.h"

#include <langinfo.h>
#include <locale.h>
#include <clocale>
#include <cstdint>

#include <string_view>

namespace korvane {

namespace {

// Turns a locale's separator text (UTF-8 or a single byte) into one 8-bit
// character. A separator without an 8-bit form becomes the no-break space.
char ToEightBit(std::string_view s, char fallback) {
  if (s.empty()) return fallback;
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (s.size() == 1) return static_cast<char>(b0);
  uint32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0 && s.size() >= 2) {
    cp = ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(s[1]) & 0x3Fu);
  } else if ((b0 & 0xF0) == 0xE0 && s.size() >= 3) {
    // U+202F, the bytes E2 80 AF, gives 0x202F here, which exceeds 0xFF and so ends as A0.
    cp = ((b0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[1]) & 0x3Fu) << 6) |
         (static_cast<unsigned char>(s[2]) & 0x3Fu);
  } else {
    return '\xA0';
  }
  if (cp <= 0xFF) return static_cast<char>(cp);
  return '\xA0';
}

struct Regional {
  char Decimal = '.';
  char Thousand = ',';
};

Regional ReadRegional() {
  Regional r;
  locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (loc == static_cast<locale_t>(nullptr)) return r;
  r.Decimal = ToEightBit(nl_langinfo_l(RADIXCHAR, loc), '.');
  // A locale without a thousands separator gets one that differs from its decimal separator.
  r.Thousand = ToEightBit(nl_langinfo_l(THOUSEP, loc), r.Decimal == ',' ? '.' : ',');
  // Freed only after both texts are converted, since they belong to loc.
  freelocale(loc);
  return r;
}

}  // namespace

char DecimalSeparator = ReadRegional().Decimal;
char ThousandSeparator = ReadRegional().Thousand;

void ReadRegionalSeparators() {
  const Regional r = ReadRegional();
  DecimalSeparator = r.Decimal;
  ThousandSeparator = r.Thousand;
}

}  // namespace korvane
