/*
 * Checks the conversion of text to 32-bit integers and of 64-bit integers to text. Blanks around
 * the number, a sign and leading zeros are accepted, while a refused text raises EConvertError
 * with the text quoted in its message.
 */
#include <gtest/gtest.h>

#include <string>

#include "rtl/Exceptions.h"
#include "rtl/IntText.h"

using namespace korvane;

TEST(IntText, AcceptedTexts) {
  const struct {
    const char* Text;
    int32_t Value;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"+7", 7},
      {"-12", -12},
      {"  15", 15},
      {"15\t ", 15},
      {" -3 ", -3},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"000000000000000000001", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrToInt(c.Text), c.Value) << c.Text;
  }
}

TEST(IntText, RefusedTextsNameTheText) {
  // The two ten-digit numbers lie one past either end of the range.
  for (const char* text : {"", "   ", "+", "-", "1 2", "12a", "0x10", "1.0", "+-1", "2147483648",
                           "-2147483649", "99999999999999999999", "1e3"}) {
    // An unusual starting value shows that a refused text leaves the output untouched.
    int32_t v = 99;
    EXPECT_FALSE(TryStrToInt(text, v)) << text;
    EXPECT_EQ(v, 99);
    try {
      StrToInt(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + text + "' is not a valid integer value");
    }
  }
}

TEST(IntText, IntToStr) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-2147483648LL), "-2147483648");
  EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
}
