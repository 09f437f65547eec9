#include <gtest/gtest.h>

#include "graph/axis/TidyExponent.h"

using korvane::TidyExponent;

TEST(TidyExponent, ShortensExponents) {
  struct {
    const char* In;
    const char* Format;
    const char* Out;
  } const Cases[] = {
      {"1,0E+006", "%.1e", "1E6"},
      {"1,0E+006", "%.1g", "1,0E6"},
      {"2,5E+006", "%.1e", "2,5E6"},
      {"1,0E-003", "%.1e", "1E-3"},
      {"2E005", "%g", "2E5"},
      {"1E-005", "%g", "1E-5"},
      {"1,0E+000", "%.1e", "1E0"},
      {"1.0E+006", "%.1e", "1.0E6"},  // "1,0" is meant literally
      {"-1,0E+012", "%.1e", "-1E12"},
      {"1,0E+010 x", "%.1e", "1E10 x"},
      {"1,5E+100", "%.1e", "1,5E100"},
      {"1,0E+", "%.1e", "1E"},
      {"1E-", "%g", "1E-"},
      {"5E0", "%g", "5E0"},
      {"0,5", "%.1f", "0,5"},  // no exponent
      {"INF", "%g", "INF"},
      {"1E", "%g", "1E"},  // "E" at the end
      {"Ln tEst 1E005", "%g", "Ln tEst 1E005"},  // the first E is followed by "s"
      {"E-05 title 1E005", "%g", "E-5 title 1E005"},  // the title's E is edited
  };
  for (const auto& C : Cases) EXPECT_EQ(TidyExponent(C.In, C.Format), C.Out) << C.In;
}
