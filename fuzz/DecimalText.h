// The decimal texts of the text-to-float target: [-]digits[.digits][e[-]digits]
// with up to 60 digits on each side of the point and up to 5 exponent
// digits, shaped by the input's bytes. Shared by the target and the
// recorder of readings.
#pragma once

#include <cstddef>
#include <string>

#include "FuzzInput.h"

namespace korvane::fuzz {

inline std::string DecimalDigits(TFuzzInput& In, size_t Max) {
  std::string s;
  const size_t n = In.Byte() % (Max + 1);
  for (size_t i = 0; i < n; ++i) s += static_cast<char>('0' + In.Byte() % 10);
  return s;
}

inline std::string ReadDecimalText(TFuzzInput& In) {
  const uint8_t shape = In.Byte();
  std::string text;
  if ((shape & 1) != 0) text += '-';
  text += DecimalDigits(In, 60);
  if ((shape & 2) != 0) text += '.' + DecimalDigits(In, 60);
  if ((shape & 4) != 0) {
    text += (shape & 8) != 0 ? 'E' : 'e';
    if ((shape & 16) != 0) text += '-';
    text += DecimalDigits(In, 5);
  }
  return text;
}

}  // namespace korvane::fuzz
