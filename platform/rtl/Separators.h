// The process-wide decimal and thousands separators. They are read once from
// the user's regional settings (LC_NUMERIC) at start-up and may be assigned
// afterwards; tests switch them.
#pragma once

namespace korvane {

extern char DecimalSeparator;
extern char ThousandSeparator;

// Reads both separators from the regional settings again, without touching
// the process locale.
void ReadRegionalSeparators();

}  // namespace korvane
