// Value and text of a number edit: reading converts, writing formats, the
// conversion-error rules, and the writers' side effects.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "RealEditTestSupport.h"
#include "rtl/Exceptions.h"

namespace korvane {
namespace {

using testing::RealEditTest;
using RealEditValue = RealEditTest;

TEST_F(RealEditValue, NewEditIsEmptyUpperCaseAndReadsZero) {
  TRealEdit e(nullptr);
  EXPECT_EQ(e.Text(), "");
  EXPECT_EQ(e.CharCase(), ecUpperCase);
  EXPECT_EQ(e.Value(), 0);
  EXPECT_EQ(e.Text(), "");
  EXPECT_EQ(e.FormatControl(), nullptr);
  ASSERT_NE(e.StringFormat(), nullptr);
  EXPECT_FALSE(e.StringFormat()->RaiseConvertError());
}

TEST_F(RealEditValue, ReadingReformatsOnlyWithValueFormat) {
  TRealEdit e(nullptr);
  e.SetValue(2);
  EXPECT_EQ(e.Text(), "2");
  e.SetText("1,50");  // any change of the text counts, also from code
  EXPECT_EQ(e.Value(), 1.5L);
  EXPECT_EQ(e.Text(), "1,50");

  e.SetValueFormat(true);  // switching it on shows the value formatted
  EXPECT_EQ(e.Text(), "1.5");
  e.SetText("2 500");
  EXPECT_EQ(e.Value(), 2500);
  EXPECT_EQ(e.Text(), "2500");

  // An OnChange handler still sees the value before the change.
  Extended inside = -1;
  e.OnChange = [&](TObject*) { inside = e.Value(); };
  e.SetText("7");
  EXPECT_EQ(inside, 2500);
  EXPECT_EQ(e.Value(), 7);
}

// Reading Value with a bad text, for each combination that the writers
// leave possible: the format's RaiseConvertError, an OnConvertError handler
// and the edit's RaiseConvertError.
TEST_F(RealEditValue, BadTextOnReadingFollowsTheErrorSettings) {
  struct Row {
    bool FormatRaises;
    bool Handler;
    bool EditRaises;
    // What reading does.
    bool Reverts;  // text := formatted value, no longer counted as changed
    int Calls;  // of the handler, per read
    bool Throws;
  };
  const Row rows[] = {
      // clang-format off
      {false, true, false, true, 0, false},  {false, false, true, true, 0, false},
      {false, false, false, true, 0, false}, {true, true, false, false, 1, false},
      {true, false, true, false, 0, true},   {true, false, false, false, 0, false},
      // clang-format on
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "format raises " << r.FormatRaises << ", handler "
                                      << r.Handler << ", edit raises " << r.EditRaises);
    TRealEdit e(nullptr);
    e.SetValue(2);
    int calls = 0;
    if (r.EditRaises) e.SetRaiseConvertError(true);
    if (r.Handler) {
      e.SetOnConvertError([&](TObject* Sender) {
        EXPECT_EQ(Sender, &e);
        ++calls;
      });
    }
    e.StringFormat()->SetRaiseConvertError(r.FormatRaises);
    ASSERT_EQ(e.RaiseConvertError(), r.EditRaises);
    ASSERT_EQ(static_cast<bool>(e.OnConvertError()), r.Handler);

    e.SetText("1.2.3");
    for (int read = 1; read <= 2; ++read) {
      Extended v = -1;
      if (r.Throws) {
        EXPECT_THROW(v = e.Value(), EConvertError);
      } else {
        EXPECT_NO_THROW(v = e.Value());
        EXPECT_EQ(v, 2);  // the last good value
      }
      EXPECT_EQ(e.Text(), r.Reverts ? "2" : "1.2.3");
      EXPECT_EQ(calls, r.Calls * read);  // every read reports again
    }
    // A kept text still counts as changed: with the format quiet, the next
    // read reverts it.
    e.StringFormat()->SetRaiseConvertError(false);
    EXPECT_EQ(e.Value(), 2);
    EXPECT_EQ(e.Text(), "2");
  }
}

TEST_F(RealEditValue, ErrorWritersExcludeEachOther) {
  TRealEdit e(nullptr);
  e.SetRaiseConvertError(true);
  EXPECT_TRUE(e.StringFormat()->RaiseConvertError());
  int calls = 0;
  e.SetOnConvertError([&](TObject*) { ++calls; });
  EXPECT_FALSE(e.RaiseConvertError());
  e.SetRaiseConvertError(true);
  EXPECT_FALSE(static_cast<bool>(e.OnConvertError()));
  e.SetRaiseConvertError(false);  // leaves the format as it is
  EXPECT_TRUE(e.StringFormat()->RaiseConvertError());
  e.SetOnConvertError(nullptr);
  EXPECT_TRUE(e.StringFormat()->RaiseConvertError());

  try {
    e.SetRaiseConvertError(true);
    e.SetText("abc");
    (void)e.Value();
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& E) {
    EXPECT_NE(std::string(E.what()).find("is not a valid floating point value"), std::string::npos)
        << E.what();
  }
  EXPECT_EQ(calls, 0);
}

TEST_F(RealEditValue, FormatWritersReformatTheShownValue) {
  TRealEdit e(nullptr);
  e.SetValue(1.26L);
  TNumStringFormat f;
  f.SetFormatType(ffFixed);
  f.SetPressigion(1);
  e.SetText("9");  // an edited text is replaced without being read
  e.SetStringFormat(&f);
  EXPECT_EQ(e.StringFormat()->FormatString(), f.FormatString());
  EXPECT_NE(e.StringFormat(), &f);  // the settings are copied
  EXPECT_EQ(e.Text(), "1.3");
  EXPECT_EQ(e.Value(), 1.26L);  // the value keeps its digits

  e.SetText("9");
  e.SetStringFormat(nullptr);  // nothing to copy: nothing changes
  e.SetStringFormat(e.StringFormat());
  EXPECT_EQ(e.Text(), "9");
  EXPECT_EQ(e.Value(), 9);
}

TEST_F(RealEditValue, ShownDigitsDoNotCutTheValueAlsoWhenTypedOverIt) {
  TRealEdit e(nullptr);
  TNumStringFormat f;
  f.SetPressigion(4);
  e.SetStringFormat(&f);
  const Extended third = 1.0L / 3;
  e.SetValue(third);
  EXPECT_EQ(e.Text(), "0.3333");
  EXPECT_EQ(e.Value(), third);

  e.SelectAll();
  Type(&e, "0,3333");
  ASSERT_EQ(e.Text(), "0.3333");
  EXPECT_EQ(e.Value(), third);
  e.SelectAll();
  Type(&e, "0.3333");
  QTest::keyClick(W(&e), Qt::Key_Return);
  EXPECT_EQ(e.Value(), third);

  e.SelectAll();
  Type(&e, "0.33333");
  EXPECT_EQ(e.Value(), 0.33333L);
}

}  // namespace
}  // namespace korvane
