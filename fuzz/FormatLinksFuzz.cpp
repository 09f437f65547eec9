// Random link, unlink, re-own and destroy sequences of format holders (see
// FormatLinkScript.h).
#include <cstdlib>

#include "FormatLinkScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  korvane::fuzz::RunFormatLinkScript({Data, Size});
  return 0;
}
