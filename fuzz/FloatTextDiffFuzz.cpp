// Text-to-float reading against the C library's strtold_l on plain decimal
// texts ([-]digits[.digits][e[-]digits]): where both give a value (no range
// error from the C library), the two must be the same extended value, bit
// for bit.
#include <locale.h>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzInput.h"
#include "rtl/FloatText.h"
#include "rtl/Separators.h"

using namespace korvane;

namespace {

std::string Digits(fuzz::TFuzzInput& In, size_t Max) {
  std::string s;
  const size_t n = In.Byte() % (Max + 1);
  for (size_t i = 0; i < n; ++i) s += static_cast<char>('0' + In.Byte() % 10);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  fuzz::TFuzzInput in(Data, Size);
  const uint8_t shape = in.Byte();
  std::string text;
  if ((shape & 1) != 0) text += '-';
  text += Digits(in, 60);
  if ((shape & 2) != 0) text += '.' + Digits(in, 60);
  if ((shape & 4) != 0) {
    text += (shape & 8) != 0 ? 'E' : 'e';
    if ((shape & 16) != 0) text += '-';
    text += Digits(in, 5);
  }
  DecimalSeparator = '.';
  Extended ours = 0;
  const bool accepted = TryTextToFloat(text, ours);

  errno = 0;
  char* end = nullptr;
  const Extended theirs = strtold_l(text.c_str(), &end, c);
  const bool defined = errno == 0 && end == text.c_str() + text.size() && !text.empty();
  if (accepted && defined && std::memcmp(&ours, &theirs, 10) != 0) {
    fuzz::Fail("'" + text + "' reads differently from strtold_l");
  }
  return 0;
}
