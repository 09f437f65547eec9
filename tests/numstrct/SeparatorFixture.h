// Saves the process-wide separators, sets "." and "," for the test, and puts
// the saved ones back afterwards.
#pragma once

#include <gtest/gtest.h>

#include "rtl/Separators.h"

namespace korvane {

class SeparatorTest : public ::testing::Test {
 protected:
  void SetUp() override { UseSeparators('.', ','); }
  void TearDown() override {
    DecimalSeparator = FSavedDecimal;
    ThousandSeparator = FSavedThousand;
  }
  static void UseSeparators(char Decimal, char Thousand) {
    DecimalSeparator = Decimal;
    ThousandSeparator = Thousand;
  }

 private:
  char FSavedDecimal = DecimalSeparator;
  char FSavedThousand = ThousandSeparator;
};

}  // namespace korvane
