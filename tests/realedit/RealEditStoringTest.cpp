// Number edits in form descriptions: the published properties, their
// storing rules, and links written and read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RealEditTestSupport.h"
#include "numstrct/FormatComponent.h"
#include "rtl/ClassRegistry.h"
#include "rtl/FormDescription.h"
#include "rtl/Properties.h"
#include "rtl/RunOnce.h"

namespace korvane {
namespace {

using testing::RealEditTest;
using RealEditStoring = RealEditTest;

// A root for descriptions, with a method for events to be bound to.
class TEditTestForm : public TComponent {
  KORVANE_CLASS(TEditTestForm)
 public:
  using TComponent::TComponent;
  // Published by name in RegisterTestForm, so a stored event can be bound to it again. It keeps
  // the sender, which lets a test tell which edit fired.
  void EditEnter(TObject* Sender) { Entered.push_back(Sender); }
  std::vector<TObject*> Entered;
};

// Tests call this at their start, in whatever order they run; RunOnce keeps a second call from
// registering the method and the class again.
void RegisterTestForm() {
  RunOnce([] {
    Published<TEditTestForm, TComponent>().Method("EditEnter", &TEditTestForm::EditEnter);
    RegisterClass<TEditTestForm>();
  });
}

// A missing name or a wrong class gives null and a non-fatal failure, so the test runs on. Callers
// must check the result before using it.
template <class T>
T* Find(TComponent& Root, const char* Name) {
  T* c = dynamic_cast<T*>(Root.FindComponent(Name));
  EXPECT_NE(c, nullptr) << Name;
  return c;
}

TEST_F(RealEditStoring, PublishedPropertiesInTheirOrder) {
  RegisterRealEditProperties();
  ASSERT_NE(FindClassFactory("TRealEdit"), nullptr);
  TRealEdit e(nullptr);
  std::vector<std::string> names;
  for (const TPropInfo* p : GetPropertyList(e).Properties()) names.push_back(p->Name());
  // The vectors are compared element by element, so moving a property fails the test just as
  // adding or dropping one does.
  const std::vector<std::string> expected = {
      // the control's own
      "Left", "Top", "Width", "Height", "Hint",
      // the number edit's own
      "Value", "FormatControl", "StringFormat", "ValueFormat", "RaiseConvertError", "NextOnEnter",
      "OnConvertError", "OnEnterPress",
      // inherited ones the number edit publishes
      "Anchors", "AutoSelect", "AutoSize", "BorderStyle", "CharCase", "Color", "Constraints",
      "Ctl3D", "DragCursor", "DragKind", "DragMode", "Enabled", "Font", "HelpContext",
      "HideSelection", "MaxLength", "ParentCtl3d", "ParentColor", "ParentFont", "ParentShowHint",
      "PopupMenu", "ReadOnly", "ShowHint", "TabOrder", "TabStop", "Text", "Visible", "OnChange",
      "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag", "OnEnter",
      "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp",
      "OnStartDock", "OnStartDrag"};
  EXPECT_EQ(names, expected);
  // The link accepts more than number edits: the class recorded for the reference is TWinControl.
  EXPECT_EQ(FindProperty(e, "NextOnEnter")->ReferenceClassName(), "TWinControl");
}

TEST_F(RealEditStoring, WhatANewEditStores) {
  RegisterTestForm();
  TEditTestForm form(nullptr);
  form.SetName("Form1");
  auto* e = new TRealEdit(&form);
  e->SetName("Edit1");
  // CharCase appears although nobody set it: a new number edit starts with ecUpperCase, and the
  // value left out is ecNormal. The empty Text is left out as well.
  EXPECT_EQ(WriteDescription(form),
            "korvane form 1\n"
            "TEditTestForm Form1 {\n"
            "  TRealEdit Edit1 {\n"
            "    Left = 0\n"
            "    Top = 0\n"
            "    Width = 121\n"
            "    Height = 21\n"
            "    StringFormat = {\n"
            "      DefaultDec = true\n"
            "    }\n"
            "    CharCase = ecUpperCase\n"
            "  }\n"
            "}\n");
  // A value of 0, an empty link, the default switches and unassigned events
  // are not stored; anything else is.
  e->SetValue(-2.5L);
  e->SetValueFormat(true);
  // This also switches on the flag in the edit's own format object, which is why a line nested
  // under StringFormat is expected too.
  e->SetRaiseConvertError(true);
  e->SetCharCase(ecNormal);
  const std::string text = WriteDescription(form);
  for (const char* line :
       {"    Value = -2.5\n", "    ValueFormat = true\n", "    RaiseConvertError = true\n",
        "      RaiseConvertError = true\n", "    Text = \"-2.5\"\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  }
  EXPECT_EQ(text.find("CharCase"), std::string::npos) << text;
  EXPECT_EQ(text.find("FormatControl"), std::string::npos) << text;
}

TEST_F(RealEditStoring, LinkedEditsReadBackAsWritten) {
  RegisterTestForm();
  TEditTestForm form(nullptr);
  form.SetName("Form1");
  auto* n = new TNumStrCt(&form);
  // References are written as component names (FormatControl = Format1), so each component that is
  // linked to needs one.
  n->SetName("Format1");
  auto* a = new TRealEdit(&form);
  a->SetName("EditA");
  auto* b = new TRealEdit(&form);
  b->SetName("EditB");
  auto* c = new TRealEdit(&form);
  c->SetName("EditC");
  auto* m = new TNumStrCt(&form);
  m->SetName("Format2");

  n->SetPressigion(3);
  n->SetDecSeparator(',');
  a->SetFormatControl(n);
  b->SetFormatControl(a);  // stored as the root controller
  a->SetValue(1.0L / 3);
  a->SetValueFormat(true);
  a->SetNextOnEnter(b);
  // The name must be one that RegisterTestForm published; the description stores that name as the
  // event's value.
  a->SetOnEnterPress(BindMethod<TNotifyEvent>(form, "EditEnter"));
  b->SetValue(2.5L);
  // b shares n's format object, so this raises the flag in n as well; the check on n2 below relies
  // on it.
  b->SetRaiseConvertError(true);
  TNumStringFormat f;
  f.SetFormatType(ffExponent);
  f.SetPressigion(5);
  c->SetStringFormat(&f);
  c->SetValue(-1e-300L);
  m->SetFormatControl(c);  // a format component linked to an edit

  const std::string written = WriteDescription(form);
  EXPECT_NE(written.find("FormatControl = Format1"), std::string::npos) << written;
  EXPECT_NE(written.find("OnEnterPress = EditEnter"), std::string::npos) << written;

  // The copy has no owner, so the unique_ptr must delete it. The pointers found below belong to
  // the copy and are not to be deleted separately.
  std::unique_ptr<TComponent> copy(CreateFromDescription(written, nullptr));
  ASSERT_NE(copy, nullptr);
  auto* form2 = dynamic_cast<TEditTestForm*>(copy.get());
  ASSERT_NE(form2, nullptr);
  auto* n2 = Find<TNumStrCt>(*form2, "Format1");
  auto* a2 = Find<TRealEdit>(*form2, "EditA");
  auto* b2 = Find<TRealEdit>(*form2, "EditB");
  auto* c2 = Find<TRealEdit>(*form2, "EditC");
  auto* m2 = Find<TNumStrCt>(*form2, "Format2");
  // Find does not stop the test, so this must come before the first dereference.
  ASSERT_TRUE(n2 && a2 && b2 && c2 && m2);

  EXPECT_EQ(a2->FormatControl(), n2);
  EXPECT_EQ(b2->FormatControl(), n2);
  // These compare pointers: after reading, the edits must hold the very object of Format1, not
  // equal copies of it.
  EXPECT_EQ(a2->StringFormat(), n2->NumStringFormat());
  EXPECT_EQ(b2->StringFormat(), n2->NumStringFormat());
  EXPECT_EQ(n2->Pressigion(), 3);
  EXPECT_EQ(n2->DecSeparator(), ',');
  EXPECT_EQ(a2->Text(), "0,333");
  // The stored Text is only "0,333" and comes after Value in the property list, so taking it over
  // must not cut the value to 0.333.
  EXPECT_EQ(a2->Value(), 1.0L / 3);  // every bit of the value
  EXPECT_TRUE(a2->ValueFormat());
  EXPECT_EQ(a2->NextOnEnter(), b2);
  ASSERT_TRUE(static_cast<bool>(a2->OnEnterPress()));
  // Calling the event shows where it is bound: the sender must land in the copy's Entered list,
  // not in that of the original form.
  a2->OnEnterPress()(a2);
  EXPECT_EQ(form2->Entered, std::vector<TObject*>{a2});
  EXPECT_EQ(b2->Value(), 2.5L);
  EXPECT_TRUE(b2->RaiseConvertError());
  EXPECT_TRUE(n2->RaiseConvertError());

  EXPECT_EQ(m2->FormatControl(), c2);
  EXPECT_EQ(m2->NumStringFormat(), c2->StringFormat());
  EXPECT_EQ(c2->FormatControl(), nullptr);
  // c2 has no controller and holds its own format, so the settings are compared through the format
  // string instead of by pointer.
  EXPECT_EQ(c2->StringFormat()->FormatString(), c->StringFormat()->FormatString());
  EXPECT_EQ(c2->Value(), -1e-300L);
  EXPECT_EQ(c2->Text(), c->Text());

  // Writing the copy must give the same text again, which also covers properties not checked one
  // by one above.
  EXPECT_EQ(WriteDescription(*form2), written);
}

}  // namespace
}  // namespace korvane
