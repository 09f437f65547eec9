/*
 * Checks that SameText and UpperCase fold only ASCII letters and leave other bytes alone.
 */
#include <gtest/gtest.h>

#include "rtl/TextCase.h"

using namespace korvane;

TEST(TextCase, OnlyAsciiLettersHaveACase) {
  const struct {
    const char* A;
    const char* B;
    bool Same;
  } cases[] = {
      // clang-format off
      {"TRealEdit", "trealedit", true}, {"Form1", "FORM1", true},   {"", "", true},
      {"Edit", "Edit1", false},         {"Edit1", "Edit", false},    {"a_b", "A_B", true},
      {"[", "{", false},                {"@", "`", false},           {"\xe9t\xe9", "\xc9T\xc9", false},
      // clang-format on
  };
  for (const auto& c : cases) EXPECT_EQ(SameText(c.A, c.B), c.Same) << c.A << " " << c.B;
  EXPECT_EQ(UpperCase("TNumStrCt_2\xe9"), "TNUMSTRCT_2\xe9");
}
