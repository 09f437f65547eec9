/*
 * Converts single values between memory and their text form, in pairs: Quote and Unquote,
 * FloatText and ParseFloat, Hex32 and ParseHex32. The writing half yields text that its partner
 * reads back. The parsers accept a token only as a whole and answer nullopt otherwise, so a caller
 * can tell bad text from a zero or an empty string.
 */
#include "rtl/DescriptionText.h"

#include <locale.h>

#include <charconv>
#include <clocale>
#include <cstdlib>

namespace korvane::desc {

namespace {

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr char kHex[] = "0123456789ABCDEF";

// The "C" numeric locale, made once; conversions never use the process
// locale, which a GUI toolkit sets from the environment.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

bool IsIdent(std::string_view S) {
  if (S.empty() || !IsIdentStart(S[0])) return false;
  for (char c : S) {
    if (!IsIdentChar(c)) return false;
  }
  return true;
}

std::string Quote(std::string_view S, char Quote) {
  std::string out;
  out.reserve(S.size() + 2);
  out += Quote;
  for (char ch : S) {
    // Unsigned, so that a byte above 0x7F gives a table index of 0 to 15 when shifted, not a
    // negative one: byte 0xE9 becomes \xE9.
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '\\' || ch == '"' || ch == '\'') {
      // Only the delimiter in use and the backslash need escaping; the other kind of quote stands
      // bare.
      if (ch == Quote || ch == '\\') out += '\\';
      out += ch;
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (c >= 0x20 && c <= 0x7E) {
      out += ch;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  out += Quote;
  return out;
}

std::optional<std::string> Unquote(std::string_view Token, char Quote) {
  if (Token.size() < 2 || Token.front() != Quote || Token.back() != Quote) return std::nullopt;
  std::string out;
  const size_t end = Token.size() - 1;
  for (size_t i = 1; i < end; ++i) {
    const char ch = Token[i];
    if (ch == Quote) return std::nullopt;  // a quote that is not escaped ends the text early
    if (ch != '\\') {
      out += ch;
      continue;
    }
    // A backslash right before the closing quote has nothing to escape, so the token is refused.
    if (++i >= end) return std::nullopt;
    switch (Token[i]) {
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case '\'': out += '\''; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        // Both digits must lie before the closing quote; i stands on the x here.
        if (i + 2 >= end) return std::nullopt;
        const int hi = HexDigit(Token[i + 1]);
        const int lo = HexDigit(Token[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

std::string FloatText(Extended Value, bool AsDouble) {
  char buf[64];
  // Narrowing first keeps the text short: the double nearest 0.1 gives "0.1", while the same value
  // printed as Extended needs more digits.
  const auto r = AsDouble ? std::to_chars(buf, buf + sizeof buf, static_cast<double>(Value))
                          : std::to_chars(buf, buf + sizeof buf, Value);
  return std::string(buf, r.ptr);
}

std::optional<Extended> ParseFloat(std::string_view S, bool AsDouble) {
  if (S.empty() || S.size() > 200) return std::nullopt;
  const char c0 = S[0];
  // The letters i and n let through "inf" and "nan", which to_chars writes for such values.
  if (!(c0 == '-' || c0 == '+' || c0 == '.' || (c0 >= '0' && c0 <= '9') || c0 == 'i' || c0 == 'I' ||
        c0 == 'n' || c0 == 'N')) {
    return std::nullopt;  // strtold would skip blanks; a description value has none
  }
  const std::string text(S);
  char* end = nullptr;
  const Extended v =
      AsDouble ? strtod_l(text.c_str(), &end, CLocale()) : strtold_l(text.c_str(), &end, CLocale());
  // Refuses trailing characters, as in "1.5x", and a zero byte inside the text, where the
  // conversion stops early.
  if (end != text.c_str() + text.size()) return std::nullopt;
  return v;
}

std::optional<int64_t> ParseInteger(std::string_view S) {
  // from_chars takes a leading minus but no plus, so the plus is dropped first.
  if (!S.empty() && S[0] == '+') S.remove_prefix(1);
  if (S.empty() || S[0] == '+') return std::nullopt;
  int64_t v = 0;
  const auto r = std::from_chars(S.data(), S.data() + S.size(), v);
  if (r.ec != std::errc() || r.ptr != S.data() + S.size()) return std::nullopt;
  return v;
}

std::optional<uint32_t> ParseHex32(std::string_view S) {
  // At most ten characters means at most eight digits, so v cannot overflow below.
  if (S.size() < 3 || S.size() > 10 || S[0] != '0' || (S[1] != 'x' && S[1] != 'X')) {
    return std::nullopt;
  }
  uint32_t v = 0;
  for (size_t i = 2; i < S.size(); ++i) {
    const int d = HexDigit(S[i]);
    if (d < 0) return std::nullopt;
    v = v * 16 + static_cast<uint32_t>(d);
  }
  return v;
}

std::string Hex32(uint32_t Value) {
  std::string s = "0x";
  // Highest digit first, with leading zeros kept: 255 gives 0x000000FF.
  for (int shift = 28; shift >= 0; shift -= 4) s += kHex[(Value >> shift) & 15];
  return s;
}

}  // namespace korvane::desc
