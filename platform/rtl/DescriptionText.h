// The value texts of form descriptions: quoting and escaping of characters
// and texts, exact real numbers, integers and identifiers. Used by the
// description reader and writer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/Types.h"

namespace korvane::desc {

// A name: a letter or "_", then letters, digits and "_".
bool IsIdent(std::string_view S);

// S between Quote characters; printable ASCII stands as it is except the
// backslash and the quote, every other byte is escaped (\n \r \t \xHH).
std::string Quote(std::string_view S, char Quote);
// The text of a quoted token (the whole token, quotes included), or nullopt
// when the token is not exactly one well-formed quoted text.
std::optional<std::string> Unquote(std::string_view Token, char Quote);

// The shortest decimal text ("C" form) that reads back as the same value:
// of the Extended value, or of the double value when AsDouble is set.
std::string FloatText(Extended Value, bool AsDouble);
// The value of a real text (never the C library's locale), or nullopt.
std::optional<Extended> ParseFloat(std::string_view S, bool AsDouble);

// A decimal integer with an optional sign, or nullopt (also on overflow of
// 64 bits).
std::optional<int64_t> ParseInteger(std::string_view S);
// "0x" and one to eight hexadecimal digits, as the 32-bit pattern, or
// nullopt.
std::optional<uint32_t> ParseHex32(std::string_view S);
// "0x" and eight hexadecimal digits (capitals).
std::string Hex32(uint32_t Value);

}  // namespace korvane::desc
