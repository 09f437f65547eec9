// The run-time layer's default date-time text: the short date, a blank and
// the long time, in the user's regional settings (LC_TIME); the time is left
// out when it is exactly midnight.
#pragma once

#include <ctime>
#include <string>

namespace korvane {

// The default text of a local date and time.
std::string DateTimeToStr(const std::tm& LocalTime);
// The default text of the current local date and time.
std::string NowText();

}  // namespace korvane
