/*
 * Checks what a form description stores for the number format component, and that reading the text
 * back rebuilds the same state. The round trip tests build a tree under a root, write it with
 * WriteDescription, compare the whole text and recreate the tree through ReadBack. The fixture
 * registers the format properties before each test and holds a separator guard, so the expected
 * texts can rely on ',' as the decimal separator. The last test asks the property list of a bare
 * format object which entries it would store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SeparatorGuard.h"
#include "numstrct/NumStrCt.h"
#include "rtl/FormDescription.h"
#include "rtl/Separators.h"

using namespace korvane;

namespace {

// A system whose decimal separator is "," (and thousands separator ".").
class FormatStoring : public ::testing::Test {
 protected:
  void SetUp() override { RegisterFormatProperties(); }

  static std::unique_ptr<TComponent> ReadBack(const std::string& Text) {
    return std::unique_ptr<TComponent>(CreateFromDescription(Text, nullptr));
  }
  static TNumStrCt* Part(TComponent& Root, const char* Name) {
    return dynamic_cast<TNumStrCt*>(Root.FindComponent(Name));
  }

 private:
  // Being a member, the guard sets the separators before SetUp runs and before a test body creates
  // its components.
  korvane::testing::TSeparatorGuard FSeparators{',', '.'};
};

}  // namespace

TEST_F(FormatStoring, NewComponentStoresTheSystemSeparator) {
  TComponent root(nullptr);
  root.SetName("Root");
  (new TNumStrCt(&root))->SetName("Fmt");
  const std::string text = WriteDescription(root);
  // DecSeparator precedes DefaultDec, and reading needs that order: setting a separator turns
  // DefaultDec off, and the true that follows turns it on again.
  EXPECT_EQ(text,
            "korvane form 1\n"
            "TComponent Root {\n"
            "  TNumStrCt Fmt {\n"
            "    DecSeparator = ','\n"
            "    DefaultDec = true\n"
            "  }\n"
            "}\n");

  auto copy = ReadBack(text);
  TNumStrCt* fmt = Part(*copy, "Fmt");
  ASSERT_NE(fmt, nullptr);
  EXPECT_TRUE(fmt->DefaultDec());
  EXPECT_EQ(fmt->GetDecSeparator(), ',');
  EXPECT_EQ(fmt->NumStringFormat()->NumString(1.5), "1,5");
  // The default state, not an own ",": it follows the system setting.
  DecimalSeparator = '.';
  EXPECT_EQ(fmt->GetDecSeparator(), '.');
  EXPECT_EQ(fmt->NumStringFormat()->NumString(1.5), "1.5");
}

TEST_F(FormatStoring, OwnSeparatorAndOtherSettingsSurvive) {
  TComponent root(nullptr);
  root.SetName("Root");
  auto* fmt = new TNumStrCt(&root);
  fmt->SetName("Fmt");
  fmt->SetFormatType(ffFixed);
  fmt->SetPressigion(3);
  fmt->SetWidth(-8);
  fmt->SetDecSeparator('x');
  fmt->SetRaiseConvertError(true);
  auto* linked = new TNumStrCt(&root);
  linked->SetName("Linked");
  linked->SetFormatControl(fmt);

  const std::string text = WriteDescription(root);
  EXPECT_EQ(text,
            "korvane form 1\n"
            "TComponent Root {\n"
            "  TNumStrCt Fmt {\n"
            "    FormatType = ffFixed\n"
            "    Pressigion = 3\n"
            "    Width = -8\n"
            "    DecSeparator = 'x'\n"
            "    DefaultDec = false\n"
            "    RaiseConvertError = true\n"
            "  }\n"
            "  TNumStrCt Linked {\n"
            "    FormatControl = Fmt\n"
            "    FormatType = ffFixed\n"
            "    Pressigion = 3\n"
            "    Width = -8\n"
            "    DecSeparator = 'x'\n"
            "    DefaultDec = false\n"
            "    RaiseConvertError = true\n"
            "  }\n"
            "}\n");

  auto copy = ReadBack(text);
  TNumStrCt* f = Part(*copy, "Fmt");
  TNumStrCt* l = Part(*copy, "Linked");
  ASSERT_TRUE(f && l);
  // 1.5 with three decimals is 1.500, 'x' takes the place of the point, and width -8 pads the five
  // characters with three blanks on the right.
  EXPECT_EQ(f->NumStringFormat()->NumString(1.5), "1x500   ");
  EXPECT_FALSE(f->DefaultDec());
  EXPECT_TRUE(f->RaiseConvertError());
  EXPECT_EQ(l->FormatControl(), f);
  // The linked component hands out the very format object of Fmt, so this compares pointers, not
  // settings.
  EXPECT_EQ(l->NumStringFormat(), f->NumStringFormat());
  EXPECT_EQ(WriteDescription(*copy), text);
}

TEST_F(FormatStoring, FormatObjectPropertiesFollowTheirStoringRules) {
  // The format object's own list, as a nested object would store it.
  TNumStringFormat f;
  const TPropertyList& list = GetPropertyList(f);
  std::string stored;
  for (const TPropInfo* p : list.Properties()) {
    if (p->IsStored(f)) stored += p->Name() + " ";
  }
  EXPECT_EQ(stored, "DecSeparator DefaultDec ");
  // DecSeparator drops out of the stored list once it is '.', while DefaultDec stays in at its
  // true state.
  DecimalSeparator = '.';
  stored.clear();
  for (const TPropInfo* p : list.Properties()) {
    if (p->IsStored(f)) stored += p->Name() + " ";
  }
  EXPECT_EQ(stored, "DefaultDec ");
  EXPECT_EQ(list.Find("Pressigion")->MaxValue(), 18);
}
