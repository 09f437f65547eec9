// The format object's writing side: template, setters, separator policy,
// NumString and assignment.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "SeparatorGuard.h"
#include "numstrct/NumStrCt.h"
#include "rtl/Exceptions.h"

namespace korvane {
namespace {

using NumStringFormat = testing::SeparatorTest;

// Width is narrowed to int8_t, so a case has to keep it within -128 .. 127; a larger one would
// arrive as another number.
std::unique_ptr<TNumStringFormat> Make(TFloatFormat Type, int Precision, int Width) {
  auto f = std::make_unique<TNumStringFormat>();
  f->SetFormatType(Type);
  f->SetPressigion(static_cast<TPressigionRange>(Precision));
  f->SetWidth(static_cast<int8_t>(Width));
  return f;
}

}  // namespace

TEST_F(NumStringFormat, StartsFromTheSystemSeparators) {
  // The separators are switched before the object is made because its character sets take them in
  // at construction: that is how the apostrophe gets among the ignored characters below.
  UseSeparators(',', '\'');
  TNumStringFormat f;
  EXPECT_EQ(f.FormatType(), ffGeneral);
  EXPECT_EQ(f.Pressigion(), -1);
  EXPECT_EQ(f.Width(), 0);
  EXPECT_EQ(f.FormatString(), "%g");
  EXPECT_TRUE(f.DefaultDec());
  EXPECT_FALSE(f.RaiseConvertError());
  EXPECT_EQ(f.DecSeparator(), ',');

  // Lists a set in ascending character code, so the expected strings below must be sorted that
  // way: blank, apostrophe, comma, then "_" and the braces. The counter is an int, since an
  // unsigned char could not reach 256 and the loop would not end.
  auto members = [](const TCharSet& s) {
    std::string m;
    for (int c = 0; c < 256; ++c) {
      if (s.test(static_cast<size_t>(c))) m += static_cast<char>(c);
    }
    return m;
  };
  EXPECT_EQ(members(f.SeparatorChars()), ",._");
  // "," and "_" are in both sets: whether one is the point or mere grouping depends on its place
  // in the text. The allowed characters below are the union of the number characters and these.
  EXPECT_EQ(members(f.IgnoredChars()), " ',_{}");
  EXPECT_EQ(members(f.NumberChars()), "+,-.0123456789DEQ_deq");
  EXPECT_EQ(members(f.AllowedChars()), " '+,-.0123456789DEQ_deq{}");
}

TEST_F(NumStringFormat, TemplateFollowsTypePrecisionAndWidth) {
  struct Case {
    TFloatFormat Type;
    int Precision, Width;
    const char* Template;
  };
  // Precision -1 and width 0 leave their part out of the template, while precision 0 is written as
  // ".0". A negative width puts the text at the left. ffNumber has no letter of its own and
  // borrows "e".
  const Case cases[] = {
      // clang-format off
      {ffGeneral, -1, 0, "%g"},    {ffExponent, 4, 10, "%10.4e"}, {ffFixed, 2, -8, "%-8.2f"},
      {ffNumber, 3, 0, "%.3e"},    {ffGeneral, 0, 0, "%.0g"},     {ffFixed, -1, 12, "%12f"},
      // clang-format on
      {ffExponent, 18, -128, "%-128.18e"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Make(c.Type, c.Precision, c.Width)->FormatString(), c.Template) << c.Template;
  }
  // A type change keeps width and precision; ffCurrency is never stored.
  auto f = Make(ffFixed, 2, -8);
  f->SetFormatType(ffCurrency);
  EXPECT_EQ(f->FormatType(), ffFixed);
  EXPECT_EQ(f->FormatString(), "%-8.2f");
  f->SetFormatType(ffExponent);
  EXPECT_EQ(f->FormatString(), "%-8.2e");
  f->SetPressigion(-1);
  f->SetWidth(0);
  EXPECT_EQ(f->FormatString(), "%e");
}

TEST_F(NumStringFormat, WritesValuesUnderEveryFormatType) {
  struct Case {
    Extended Value;
    TFloatFormat Type;
    int Precision, Width;
    const char* Text;
  };
  const Extended inf = std::numeric_limits<Extended>::infinity();
  // In ffExponent the precision counts all mantissa digits: 12.375 with 4 gives 1.238. In ffNumber
  // they all follow the point, so 1.2375E1 becomes .1238E+02 with the exponent one higher, and a
  // blank holds the place of a minus sign. 9.9996 rounds up to 10 at four digits, hence .1000E+02.
  // A fixed 2.5 without decimals rounds away from zero, and fixed precision -1 writes two
  // decimals.
  const Case cases[] = {
      {0.1L, ffGeneral, -1, 0, "0.1"},
      {1.0L / 3, ffGeneral, -1, 0, "0.333333333333333"},
      {1E20L, ffGeneral, -1, 0, "1E020"},
      {0.00001L, ffGeneral, -1, 0, "1E-005"},
      {123.456L, ffGeneral, 4, 0, "123.5"},
      {12.375L, ffExponent, 4, 0, "1.238E+001"},
      {2.5L, ffFixed, 0, 0, "3"},
      {1234.5L, ffFixed, -1, 10, "   1234.50"},
      {12.375L, ffNumber, 4, 0, " .1238E+02"},
      {-0.375L, ffNumber, 3, 0, "-.375E+00"},
      {0, ffNumber, 4, 0, " .0000E+00"},
      // trailing zeros dropped; exponent 3 exceeds the 2 digits
      {100, ffGeneral, 2, 0, "1E002"},
      {1234, ffGeneral, 0, 0, "1.2E003"},
      {1.5L, ffGeneral, -1, -6, "1.5   "},
      // ffNumber: padding after the rewrite, exponents of any size
      {12.375L, ffNumber, 4, 12, "   .1238E+02"},
      {12.375L, ffNumber, 4, -12, " .1238E+02  "},
      {0.5L, ffNumber, 4, 0, " .5000E+00"},
      {-1E-300L, ffNumber, 3, 0, "-.100E-299"},
      {9.9996L, ffNumber, 4, 0, " .1000E+02"},
      {inf, ffNumber, 4, 0, "INF"},
      {-inf, ffNumber, 4, 0, "-INF"},
      {std::numeric_limits<Extended>::quiet_NaN(), ffNumber, 4, 0, "NAN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Make(c.Type, c.Precision, c.Width)->NumString(c.Value), c.Text)
        << "type " << int(c.Type) << " precision " << c.Precision << " width " << c.Width;
  }
}

TEST_F(NumStringFormat, OwnSeparatorIsWrittenUntilDefaultDecReturns) {
  TNumStringFormat f;
  // Setting a separator also turns DefaultDec off.
  f.SetDecSeparator(',');
  EXPECT_EQ(f.NumString(1.5L), "1,5");
  EXPECT_EQ(f.DecSeparator(), ',');
  EXPECT_FALSE(f.DefaultDec());
  f.SetDefaultDec(true);
  EXPECT_EQ(f.NumString(1.5L), "1.5");
  EXPECT_EQ(f.DecSeparator(), '.');

  // The system separator as own separator: DefaultDec goes off, output stays.
  TNumStringFormat g;
  // DefaultDec tells whether a separator was set, not whether it differs from the system's.
  g.SetDecSeparator('.');
  EXPECT_FALSE(g.DefaultDec());
  EXPECT_EQ(g.NumString(1.5L), "1.5");

  // In ffNumber the point of a non-zero value stays "."; zero shows the
  // separator in force.
  auto n = Make(ffNumber, 4, 0);
  n->SetDecSeparator(',');
  EXPECT_EQ(n->NumString(12.375L), " .1238E+02");
  EXPECT_EQ(n->NumString(0), " ,0000E+00");
}

TEST_F(NumStringFormat, NewSeparatorCharacterStaysForTheObjectsLife) {
  TNumStringFormat f;
  // Checked first, so that finding 'x' in the sets later can only come from SetDecSeparator.
  EXPECT_FALSE(InSet(f.SeparatorChars(), 'x'));
  f.SetDecSeparator('x');
  EXPECT_EQ(f.NumString(1.5L), "1x5");
  f.SetDefaultDec(true);
  EXPECT_EQ(f.NumString(1.5L), "1.5");
  for (const TCharSet* s : {&f.SeparatorChars(), &f.NumberChars(), &f.AllowedChars()}) {
    EXPECT_TRUE(InSet(*s, 'x'));
  }
  // As an ignored character 'x' could be dropped as grouping; it has to read as a point, as in
  // "2x25" below, even with "." in force again.
  EXPECT_FALSE(InSet(f.IgnoredChars(), 'x'));
  Extended v = 0;
  EXPECT_TRUE(f.CheckString("2x25", v));
  EXPECT_EQ(v, 2.25L);
}

TEST_F(NumStringFormat, RefusesSeparatorsWithAnotherRole) {
  UseSeparators('.', '\'');
  TNumStringFormat f;
  // A valid separator other than the system's comes first, so that a refusal which fell back to
  // "." would show.
  f.SetDecSeparator(';');
  for (char c : {'5', ' ', 'E', 'q', '+', '{', '\''}) {
    f.SetDecSeparator(c);
    EXPECT_EQ(f.DecSeparator(), ';') << c;
    EXPECT_FALSE(f.DefaultDec()) << c;
    EXPECT_EQ(f.NumString(1.5L), "1;5") << c;
  }
  TNumStringFormat d;
  // A refused character leaves DefaultDec as it was, here still on.
  d.SetDecSeparator('E');
  EXPECT_TRUE(d.DefaultDec());
  EXPECT_EQ(d.NumString(1.5L), "1.5");

  // "," is a separator character from the start, also where it is the
  // thousands separator.
  UseSeparators('.', ',');
  TNumStringFormat g;
  g.SetDecSeparator(',');
  EXPECT_EQ(g.NumString(1.5L), "1,5");
}

TEST_F(NumStringFormat, DefaultStateFollowsTheSystemSeparator) {
  UseSeparators(',', '.');
  TNumStringFormat f;
  EXPECT_EQ(f.NumString(1.5L), "1,5");
  // What a form description stores for it (DecSeparator ",", DefaultDec
  // True), read back in property order, restores the default state.
  f.SetDecSeparator(f.DecSeparator());
  // Setting the separator turned the flag off, so DefaultDec has to be restored after
  // DecSeparator; in the other order the comma would stay fixed.
  EXPECT_FALSE(f.DefaultDec());
  f.SetDefaultDec(true);
  // Changed after construction: with DefaultDec on, the separator is looked up at each use, not
  // kept from the start.
  UseSeparators('.', ',');
  EXPECT_EQ(f.DecSeparator(), '.');
  EXPECT_EQ(f.NumString(1.5L), "1.5");
}

TEST_F(NumStringFormat, AssignCopiesFormatAndSeparatorPolicyOnly) {
  auto src = Make(ffExponent, 4, 12);
  src->SetRaiseConvertError(true);
  TNumStringFormat dst;
  // Gives the target a policy of its own, so that the assignment has something to replace.
  dst.SetDecSeparator(',');
  dst.Assign(src.get());
  EXPECT_EQ(dst.FormatType(), ffExponent);
  EXPECT_EQ(dst.Pressigion(), 4);
  EXPECT_EQ(dst.Width(), 12);
  EXPECT_EQ(dst.FormatString(), "%12.4e");
  EXPECT_FALSE(dst.RaiseConvertError());
  // src has DefaultDec on: the copy writes the system separator again.
  EXPECT_TRUE(dst.DefaultDec());
  // Four digits make ten characters, and the copied width of 12 adds two blanks in front.
  EXPECT_EQ(dst.NumString(1.5L), "  1.500E+000");

  TNumStringFormat own;
  own.SetDecSeparator('x');
  TNumStringFormat target;
  own.AssignTo(&target);
  EXPECT_FALSE(target.DefaultDec());
  EXPECT_EQ(target.NumString(1.5L), "1x5");
  // The separator joins the target's character sets too, so the target can read what it writes.
  EXPECT_TRUE(InSet(target.SeparatorChars(), 'x'));
}

TEST_F(NumStringFormat, AssignWithAnUnrelatedClassFails) {
  class TOther : public TPersistent {
    // Supplies the class name that the error messages below quote.
    KORVANE_CLASS(TOther)
  };
  TNumStringFormat f;
  TOther other;
  try {
    // Both directions name the source first and the target second, whichever object the call was
    // made on.
    f.Assign(&other);
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TOther to a TNumStringFormat");
  }
  try {
    f.AssignTo(&other);
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TNumStringFormat to a TOther");
  }
}

}  // namespace korvane
