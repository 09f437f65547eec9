// Integer-to-text and text-to-integer conversion of the run-time layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

// Converts decimal integer text: blanks (spaces and tabs) before and after,
// an optional "+" or "-", then one or more digits "0" to "9", within the
// signed 32-bit range. Returns false for anything else, leaving Value as it
// was.
bool TryStrToInt(std::string_view S, int32_t& Value);

// As TryStrToInt, raising EConvertError "'<S>' is not a valid integer value"
// for text it does not accept.
int32_t StrToInt(const std::string& S);

// The decimal text of Value ("-" for a negative value, no padding).
std::string IntToStr(int64_t Value);

}  // namespace korvane
