/*
 * Fills message templates in a single pass, so a "%s" inside an argument is copied as plain text.
 */
#include "rtl/Exceptions.h"

namespace korvane {

std::string FormatMsg(const std::string& Fmt, std::initializer_list<std::string> Args) {
  std::string out;
  out.reserve(Fmt.size() + 32);
  auto arg = Args.begin();
  for (size_t i = 0; i < Fmt.size(); ++i) {
    // Once the arguments run out, further markers stay as they are.
    if (Fmt[i] == '%' && i + 1 < Fmt.size() && Fmt[i + 1] == 's' && arg != Args.end()) {
      out += *arg++;
      ++i;
    } else {
      out += Fmt[i];
    }
  }
  return out;
}

}  // namespace korvane
