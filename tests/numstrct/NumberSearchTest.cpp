// Number search in free text and number-by-number reading of text files.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "SeparatorGuard.h"
#include "TestFolder.h"
#include "numstrct/NumStrCt.h"
#include "rtl/Exceptions.h"
#include "rtl/TextFile.h"

namespace korvane {

using testing::SeparatorTest;
using NumberSearch = SeparatorTest;

TEST_F(NumberSearch, FindsTheFirstRealNumber) {
  struct Case {
    const char* Text;
    // A positive Len limits the characters read and 0 sets no limit. A negative Len hands over to
    // Width, where only a positive value limits: "12345" with -1 and 3 gives 123, with -1 and -3
    // the whole 12345.
    int Len, Width;
    Extended Value;
    const char* Found;
  };
  const Case cases[] = {
      {"x = -1,5e3 m", 0, 0, -1500, "-1,5e3"},
      {"abc", 0, 0, 0, ""},
      {"", 0, 0, 0, ""},
      {"1 234", 0, 0, 1, "1"},
      {"12345", 3, 0, 123, "123"},
      {"12345", -1, 3, 123, "123"},
      {"12345", -1, -3, 12345, "12345"},
      {"1.5.7", 0, 0, 1.5L, "1.5"},
      {"x10**3", 0, 0, 1000, "10**3"},
      {"2*10**3", 0, 0, 2000, "2*10**3"},
      {"v=-.5x", 0, 0, -0.5L, "-.5"},
      {"12-5", 0, 0, 12, "12"},
      {"1{000}.5;", 0, 0, 1000.5L, "1{000}.5"},
      // the limit counts from the first character, sign included
      {"-12345", 3, 0, -12, "-12"},
      // too large a candidate is shortened until it converts
      {"1E4999", 0, 0, 1E499L, "1E499"},
      // a grouping character before an exponent letter joins, as before a
      // digit; a start that does not read is left out
      {"_E5", 0, 0, 100000, "_E5"},
      {"a_E5 b", 0, 0, 100000, "_E5"},
      {"x.-5", 0, 0, -5, "-5"},
      // limits at the ends of their range
      {" 12.5", INT_MAX, 0, 12.5L, "12.5"},
      {" 12.5", INT_MAX - 1, 0, 12.5L, "12.5"},
      {"-12345", INT_MIN, 3, -12, "-12"},
  };
  for (const Case& c : cases) {
    TNumStringFormat f;
    f.SetWidth(static_cast<int8_t>(c.Width));
    // Starts at 7, a value no row expects, so a search that finds nothing must write 0 itself to
    // pass.
    Extended v = 7;
    EXPECT_EQ(f.FindNumberStr(c.Text, v, c.Len, false), c.Found) << c.Text;
    EXPECT_EQ(v, c.Value) << c.Text;
    EXPECT_EQ(f.FindNumber(c.Text, c.Len), c.Value) << c.Text;
  }
  TNumStringFormat f;
  Extended v = 0;
  // With true as the last argument the text comes back normalized, "1,5" as "1.5"; the table
  // passes false and keeps the comma of "-1,5e3".
  EXPECT_EQ(f.FindNumberStr("a 1,5 b", v, 0, true), "1.5");
  EXPECT_EQ(f.FindNumberStr("abc", v, 0, true), "");
}

// A sign counts only directly before a digit, so "a - 5" gives 5. Reading stops at a comma or
// point: "1,234" gives 1 and "2.5E3" gives 2.
TEST_F(NumberSearch, FindsTheFirstInteger) {
  struct Case {
    const char* Text;
    int Len, Width;
    int32_t Value;
    const char* Found;
  };
  const Case cases[] = {
      {"v-12.7", 0, 0, -12, "-12"},
      {"12345", 2, 0, 12, "12"},
      {"12345", -1, 2, 12, "12"},
      {"1,234", 0, 0, 1, "1"},
      {"2.5E3", 0, 0, 2, "2"},
      {"abc", 0, 0, 0, ""},
      {"a - 5", 0, 0, 5, "5"},
      {"+7", 0, 0, 7, "+7"},
      // the limit counts digits; the sign comes in addition
      {"-12345", 3, 0, -123, "-123"},
      {"-5", 1, 0, -5, "-5"},
      {"x2147483647", 0, 0, 2147483647, "2147483647"},
      {"-2147483648", 0, 0, INT32_MIN, "-2147483648"},
      {"99999999999", 9, 0, 999999999, "999999999"},
      {" -12", INT_MAX, 0, -12, "-12"},
      {"12345", INT_MIN, 2, 12, "12"},
  };
  for (const Case& c : cases) {
    TNumStringFormat f;
    f.SetWidth(static_cast<int8_t>(c.Width));
    int32_t v = 7;
    EXPECT_EQ(f.FindIntegerStr(c.Text, v, c.Len), c.Found) << c.Text;
    EXPECT_EQ(v, c.Value) << c.Text;
    EXPECT_EQ(f.FindInteger(c.Text, c.Len), c.Value) << c.Text;
  }
  TNumStringFormat f;
  // One value just past the largest int32_t, one far below the smallest. The real search shortens
  // 1E4999 to 1E499, but the integer search keeps all digits and throws, with sign and digits in
  // the message.
  for (const char* big : {"2147483648", "-99999999999"}) {
    try {
      f.FindInteger(big, 0);
      ADD_FAILURE() << big;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(big) + "' is not a valid integer value");
    }
  }
}

// Extraction removes the number and everything before it, so repeated calls on one string walk
// through its numbers. Without a number the result is 0 and the string stays whole, which tells
// this case from a real 0.
TEST_F(NumberSearch, ExtractCutsUpToTheEndOfTheNumber) {
  TNumStringFormat f;
  std::string s = "a 1.5 b 2.5";
  EXPECT_EQ(f.ExtractNumber(s, 0), 1.5L);
  EXPECT_EQ(s, " b 2.5");
  EXPECT_EQ(f.ExtractNumber(s, 0), 2.5L);
  EXPECT_EQ(s, "");
  s = "no digits";
  EXPECT_EQ(f.ExtractNumber(s, 0), 0);
  EXPECT_EQ(s, "no digits");

  s = "x -3 y 4;";
  EXPECT_EQ(f.ExtractInteger(s, 0), -3);
  EXPECT_EQ(s, " y 4;");
  EXPECT_EQ(f.ExtractInteger(s, 0), 4);
  EXPECT_EQ(s, ";");
  EXPECT_EQ(f.ExtractInteger(s, 0), 0);
  EXPECT_EQ(s, ";");
}

class NumberFile : public SeparatorTest {
 protected:
  void SetUp() override {
    testing::WriteFile(FFolder.File("numbers.txt"), "1 2\n\n3\n");
    FFile.AssignFile(FFolder.File("numbers.txt"));
    FFile.Reset();
  }
  void TearDown() override {
    if (FFile.IsOpen()) FFile.CloseFile();
  }
  testing::TTempFolder FFolder;
  TTextFile FFile;
};

TEST_F(NumberFile, ReadsNumbersAcrossLinesThenZero) {
  TNumStringFormat f;
  // Carries the unread rest of a line from call to call: the first line holds 1 and 2, so a fresh
  // buffer for the second read would lose the 2.
  std::string buffer;
  for (Extended expected : {1.0L, 2.0L, 3.0L, 0.0L, 0.0L})
    EXPECT_EQ(f.FReadValue(FFile, buffer, 0), expected);
  EXPECT_TRUE(FFile.Eof());
  EXPECT_EQ(buffer, "");
}

TEST_F(NumberFile, ReadsIntegersAcrossLinesThenZero) {
  TNumStringFormat f;
  std::string buffer;
  for (int32_t expected : {1, 2, 3, 0}) EXPECT_EQ(f.FReadInteger(FFile, buffer, 0), expected);
}

TEST_F(NumberFile, ReadErrorReachesTheCallerAndKeepsTheBuffer) {
  TNumStringFormat f;
  // Text without digits is never skipped: the caller decides when to stop.
  std::string buffer = "no number";
  // The file still holds 1, yet the result is 0: text left in the buffer is searched first and no
  // line is fetched.
  EXPECT_EQ(f.FReadValue(FFile, buffer, 0), 0);
  EXPECT_EQ(buffer, "no number");

  FFile.CloseFile();
  // Blanks count as used up, so the reader turns to the closed file and throws. The buffer must
  // come out unchanged and then serves the integer read as well.
  buffer = "  ";
  EXPECT_THROW(f.FReadValue(FFile, buffer, 0), EInOutError);
  EXPECT_EQ(buffer, "  ");
  EXPECT_THROW(f.FReadInteger(FFile, buffer, 0), EInOutError);
}

}  // namespace korvane
