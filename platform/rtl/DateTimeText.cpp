/*
 * Formats a broken-down time with the date and time patterns of a cached locale; NowText feeds the
 * current time through the same path.
 */
#include "rtl/DateTimeText.h"

#include <langinfo.h>
#include <locale.h>

namespace korvane {

namespace {

// The user's LC_TIME settings, opened once; the process locale is left alone.
locale_t TimeLocale() {
  static const locale_t loc = [] {
    locale_t l = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    // newlocale fails when the environment names a locale that is not installed; "C" then supplies
    // the patterns.
    if (l == static_cast<locale_t>(nullptr))
      l = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    return l;
  }();
  return loc;
}

std::string Format(const char* Pattern, const std::tm& T, locale_t Loc) {
  char buf[256];
  const size_t n = strftime_l(buf, sizeof buf, Pattern, &T, Loc);
  // strftime_l returns 0 when the text does not fit, leaving buf unspecified; building from n
  // gives an empty string then.
  return std::string(buf, n);
}

}  // namespace

std::string DateTimeToStr(const std::tm& LocalTime) {
  const locale_t loc = TimeLocale();
  std::string text = Format(nl_langinfo_l(D_FMT, loc), LocalTime, loc);
  if (LocalTime.tm_hour != 0 || LocalTime.tm_min != 0 || LocalTime.tm_sec != 0) {
    text += ' ';
    text += Format(nl_langinfo_l(T_FMT, loc), LocalTime, loc);
  }
  return text;
}

std::string NowText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateTimeToStr(local);
}

}  // namespace korvane
