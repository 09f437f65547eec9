/*
 * Checks that DateTimeToStr writes date, blank and time, and that the date stands alone when the
 * time is exactly midnight.
 */
#include <gtest/gtest.h>

#include "rtl/DateTimeText.h"

using namespace korvane;

TEST(DateTimeText, DateAndTimeWithTheTimeLeftOutAtMidnight) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 22;
  t.tm_hour = 13;
  t.tm_min = 5;
  t.tm_sec = 9;
  const std::string full = DateTimeToStr(t);
  t.tm_hour = t.tm_min = t.tm_sec = 0;
  const std::string midnight = DateTimeToStr(t);
  ASSERT_FALSE(midnight.empty());
  // The date comes first, then a blank and the time.
  EXPECT_EQ(full.substr(0, midnight.size() + 1), midnight + " ");
  // The date, 22 December 2026, holds no 05 or 09, so a match is the padded minute or second.
  EXPECT_NE(full.find("05"), std::string::npos);
  EXPECT_NE(full.find("09"), std::string::npos);
  EXPECT_EQ(midnight.find(' '), std::string::npos);
}
