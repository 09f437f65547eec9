/*
 * Converts between integers and decimal text: StrToInt turns a false from TryStrToInt into an
 * exception, and IntToStr also covers 64-bit values.
 */
#include "rtl/IntText.h"

#include <charconv>

#include "rtl/Exceptions.h"

namespace korvane {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool TryStrToInt(std::string_view S, int32_t& Value) {
  size_t b = 0, e = S.size();
  while (b < e && IsBlank(S[b])) ++b;
  while (e > b && IsBlank(S[e - 1])) --e;
  if (b == e) return false;
  bool negative = false;
  if (S[b] == '+' || S[b] == '-') {
    negative = S[b] == '-';
    ++b;
  }
  if (b == e) return false;
  // Accumulate the magnitude in 64 bits; more than ten significant digits
  // can never fit, so the loop stops early on overlong text.
  uint64_t magnitude = 0;
  for (size_t i = b; i < e; ++i) {
    const char c = S[i];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    // The limit is the magnitude of the lowest int32_t, which only a negative number may reach.
    // Testing after each digit keeps the 64-bit product from overflowing, while leading zeros pass
    // at any length.
    if (magnitude > 2147483648ull) return false;
  }
  if (!negative && magnitude > 2147483647ull) return false;
  // Negating in 64 bits lets 2147483648 become -2147483648; a 32-bit int could not hold the
  // positive value first.
  Value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                   : static_cast<int32_t>(magnitude);
  return true;
}

int32_t StrToInt(const std::string& S) {
  int32_t value = 0;
  if (!TryStrToInt(S, value)) {
    throw EConvertError(FormatMsg("'%s' is not a valid integer value", {S}));
  }
  return value;
}

std::string IntToStr(int64_t Value) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, Value);
  return std::string(buf, r.ptr);
}

}  // namespace korvane
