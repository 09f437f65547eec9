// What an input of the number-text target describes: the separators, the
// settings of the format object, a search limit, a caret position, a typed
// character and the text. Shared by the target and the recorder of
// readings, so that both take the same text from the same bytes.
#pragma once

#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "rtl/Types.h"

namespace korvane::fuzz {

struct TNumberTextCase {
  char Decimal = '.';
  char Thousand = ',';
  TFloatFormat Type = ffGeneral;
  int Precision = -1;
  int8_t Width = 0;
  bool OwnSeparator = false;
  char Own = 0;
  bool Raise = false;
  bool Reformat = false;
  int32_t Len = 0;
  int32_t Pos = 0;
  char Typed = 0;
  std::string Text;
};

inline TNumberTextCase ReadNumberTextCase(TFuzzInput& In) {
  TNumberTextCase c;
  const uint8_t settings = In.Byte();
  c.Decimal = (settings & 1) != 0 ? ',' : '.';
  c.Thousand = (settings & 2) != 0 ? '.' : ((settings & 4) != 0 ? '\xA0' : ',');
  c.Type = static_cast<TFloatFormat>(In.Byte() % 5);
  c.Precision = static_cast<int>(In.Byte() % 20) - 1;
  c.Width = In.Take<int8_t>();
  c.OwnSeparator = (settings & 8) != 0;
  if (c.OwnSeparator) c.Own = static_cast<char>(In.Byte());
  c.Raise = (settings & 16) != 0;
  c.Reformat = (settings & 32) != 0;
  c.Len = In.Take<int32_t>();
  c.Pos = In.Take<int32_t>();
  c.Typed = static_cast<char>(In.Byte());
  c.Text = In.Rest();
  return c;
}

}  // namespace korvane::fuzz
