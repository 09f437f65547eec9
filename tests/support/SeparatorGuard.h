// The process-wide decimal and thousands separators, switched for a test
// and put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include "rtl/Separators.h"

namespace korvane::testing {

// Keeps the separators in force when it is made and puts them back when it
// goes, whatever the test assigned in between.
class TSeparatorGuard {
 public:
  TSeparatorGuard() = default;
  TSeparatorGuard(char Decimal, char Thousand) { Use(Decimal, Thousand); }
  ~TSeparatorGuard() {
    DecimalSeparator = FDecimal;
    ThousandSeparator = FThousand;
  }
  TSeparatorGuard(const TSeparatorGuard&) = delete;
  TSeparatorGuard& operator=(const TSeparatorGuard&) = delete;

  static void Use(char Decimal, char Thousand) {
    DecimalSeparator = Decimal;
    ThousandSeparator = Thousand;
  }

 private:
  char FDecimal = DecimalSeparator;
  char FThousand = ThousandSeparator;
};

// A test with "." and "," as the system separators.
class SeparatorTest : public ::testing::Test {
 protected:
  static void UseSeparators(char Decimal, char Thousand) {
    TSeparatorGuard::Use(Decimal, Thousand);
  }

 private:
  TSeparatorGuard FSeparators{'.', ','};
};

}  // namespace korvane::testing
