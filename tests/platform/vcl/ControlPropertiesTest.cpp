/*
 * Checks which published properties the control classes list, in which order, and what a form
 * description stores of them. The first two tests look up the list of a type and compare its names
 * with an expected sequence. The other two build controls on a form, write the form as text, read
 * the text into a second form and expect the second writing to match the first. Each test
 * registers the control properties first, because the lookups by type and by class name depend on
 * it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rtl/ClassRegistry.h"
#include "rtl/FormDescription.h"
#include "rtl/RunOnce.h"
#include "vcl/ControlProperties.h"

namespace korvane {
namespace {

// Keeps the order of the list, so comparing two results checks the order as well as the names.
std::vector<std::string> Names(const TPropertyList& List) {
  std::vector<std::string> names;
  for (const TPropInfo* p : List.Properties()) names.push_back(p->Name());
  return names;
}

// A is taken by value, so the shared lists passed as the first argument stay unchanged and can be
// used for several cases.
std::vector<std::string> Concat(std::vector<std::string> A, const std::vector<std::string>& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

// These five names come first in each expected list, ahead of what the class itself adds. The
// expected lists below therefore start after them.
const std::vector<std::string> kControl = {"Left", "Top", "Width", "Height", "Hint"};

// A panel of two edits publishes the panel properties after its own.
class TPairPanel : public TCustomPanel {
  KORVANE_CLASS(TPairPanel)
 public:
  using TCustomPanel::TCustomPanel;
  bool Flag() const { return FFlag; }
  void SetFlag(bool V) { FFlag = V; }

 private:
  bool FFlag = false;
};

TEST(PublishedProperties, EditAndPanelListsAreInTheirOrder) {
  // The tests may run together in one process, so this has to tolerate being called more than
  // once.
  RegisterControlProperties();
  // Properties come first and events after them, but the order is not strictly alphabetical: here
  // ParentCtl3d stands before ParentColor, while the panel has them the other way round. Sorting
  // these names would break the comparison.
  const std::vector<std::string> edit = {
      "Anchors",     "AutoSelect",     "AutoSize",      "BorderStyle", "CharCase",    "Color",
      "Constraints", "Ctl3D",          "DragCursor",    "DragKind",    "DragMode",    "Enabled",
      "Font",        "HelpContext",    "HideSelection", "MaxLength",   "ParentCtl3d", "ParentColor",
      "ParentFont",  "ParentShowHint", "PopupMenu",     "ReadOnly",    "ShowHint",    "TabOrder",
      "TabStop",     "Text",           "Visible",       "OnChange",    "OnClick",     "OnDblClick",
      "OnDragDrop",  "OnDragOver",     "OnEndDock",     "OnEndDrag",   "OnEnter",     "OnExit",
      "OnKeyDown",   "OnKeyPress",     "OnKeyUp",       "OnMouseDown", "OnMouseMove", "OnMouseUp",
      "OnStartDock", "OnStartDrag"};
  EXPECT_EQ(Names(*FindPropertyList(typeid(TEdit))), Concat(kControl, edit));

  RunOnce([] {
    auto p = Published<TPairPanel, TCustomPanel>();
    // Added before the panel's properties, so Flag follows directly after the five common names.
    // With the two calls exchanged it would come last.
    p.Add<bool>("Flag", &TPairPanel::Flag, &TPairPanel::SetFlag).Default(false);
    AddCustomPanelProperties(p);
  });
  const std::vector<std::string> panel = {
      "Flag",           "Anchors",     "BevelInner",  "BevelOuter",
      "BevelWidth",     "Color",       "Constraints", "Ctl3D",
      "Enabled",        "Font",        "FullRepaint", "HelpContext",
      "ParentCtl3d",    "ParentColor", "ParentFont",  "ParentShowHint",
      "PopupMenu",      "ShowHint",    "TabOrder",    "TabStop",
      "Visible",        "OnCanResize", "OnClick",     "OnConstrainedResize",
      "OnContextPopup", "OnDblClick",  "OnEnter",     "OnExit",
      "OnMouseDown",    "OnMouseMove", "OnMouseUp"};
  EXPECT_EQ(Names(*FindPropertyList(typeid(TPairPanel))), Concat(kControl, panel));

  auto bad = Published<TPairPanel, TCustomPanel>();
  // Kind is published by TBitBtn but unknown to a custom panel. Asking for it throws instead of
  // leaving the name out, so a wrong name in a list shows up while the list is being built.
  EXPECT_THROW(AddProperties(bad, {"Kind"}), std::logic_error);  // not a panel property
}

// Descriptions store the properties in these orders.
TEST(PublishedProperties, ControlListsAreInTheirOrder) {
  RegisterControlProperties();
  // Shared by two cases: TButton has exactly this list, and TBitBtn appends its six names after
  // the events instead of sorting them in.
  const std::vector<std::string> button = {
      "Anchors",        "Cancel",      "Caption",        "Constraints", "Default",     "DragCursor",
      "DragKind",       "DragMode",    "Enabled",        "Font",        "ModalResult", "ParentFont",
      "ParentShowHint", "PopupMenu",   "ShowHint",       "TabOrder",    "TabStop",     "Visible",
      "WordWrap",       "OnClick",     "OnContextPopup", "OnDragDrop",  "OnDragOver",  "OnEndDock",
      "OnEndDrag",      "OnEnter",     "OnExit",         "OnKeyDown",   "OnKeyPress",  "OnKeyUp",
      "OnMouseDown",    "OnMouseMove", "OnMouseUp",      "OnStartDock", "OnStartDrag"};
  // The sequences are written out by hand because several break the alphabet: TForm has ParentFont
  // before Font, and TPanel has FullRepaint before Font. A type_index lets the class be a value in
  // the table that is looked up at run time.
  const struct {
    std::type_index Type;
    std::vector<std::string> Names;  // after the control's own
  } cases[] = {
      {typeid(TPanel),
       {"Align",
        "Alignment",
        "Anchors",
        "BevelInner",
        "BevelOuter",
        "BevelWidth",
        "BorderWidth",
        "Caption",
        "Color",
        "Constraints",
        "Ctl3D",
        "DragCursor",
        "DragKind",
        "DragMode",
        "Enabled",
        "FullRepaint",
        "Font",
        "ParentColor",
        "ParentCtl3d",
        "ParentFont",
        "ParentShowHint",
        "PopupMenu",
        "ShowHint",
        "TabOrder",
        "TabStop",
        "Visible",
        "OnCanResize",
        "OnClick",
        "OnConstrainedResize",
        "OnContextPopup",
        "OnDblClick",
        "OnDragDrop",
        "OnDragOver",
        "OnEndDock",
        "OnEndDrag",
        "OnEnter",
        "OnExit",
        "OnMouseDown",
        "OnMouseMove",
        "OnMouseUp",
        "OnResize",
        "OnStartDock",
        "OnStartDrag"}},
      {typeid(TImage), {"Align",          "Anchors",        "Constraints", "DragCursor",
                        "DragKind",       "DragMode",       "Enabled",     "IncrementalDisplay",
                        "ParentShowHint", "PopupMenu",      "ShowHint",    "Visible",
                        "OnClick",        "OnContextPopup", "OnDblClick",  "OnDragDrop",
                        "OnDragOver",     "OnEndDock",      "OnEndDrag",   "OnMouseDown",
                        "OnMouseMove",    "OnMouseUp",      "OnStartDock", "OnStartDrag"}},
      {typeid(TSpeedButton),
       {"Align", "Anchors", "Caption", "Constraints", "Enabled", "Flat", "Font", "Glyph",
        "NumGlyphs", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Visible", "OnClick",
        "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"}},
      {typeid(TFrame), {"Align",          "Anchors",
                        "Color",          "Constraints",
                        "Ctl3D",          "DragCursor",
                        "DragKind",       "DragMode",
                        "Enabled",        "Font",
                        "ParentColor",    "ParentCtl3d",
                        "ParentFont",     "ParentShowHint",
                        "PopupMenu",      "ShowHint",
                        "TabOrder",       "TabStop",
                        "Visible",        "OnCanResize",
                        "OnClick",        "OnConstrainedResize",
                        "OnContextPopup", "OnDblClick",
                        "OnDragDrop",     "OnDragOver",
                        "OnEndDock",      "OnEndDrag",
                        "OnEnter",        "OnExit",
                        "OnMouseDown",    "OnMouseMove",
                        "OnMouseUp",      "OnResize",
                        "OnStartDock",    "OnStartDrag"}},
      {typeid(TForm),
       {"ActiveControl",
        "AutoScroll",
        "BorderIcons",
        "BorderStyle",
        "Caption",
        "ClientHeight",
        "ClientWidth",
        "Color",
        "Constraints",
        "Ctl3D",
        "DragKind",
        "DragMode",
        "Enabled",
        "ParentFont",
        "Font",
        "FormStyle",
        "KeyPreview",
        "PopupMenu",
        "Position",
        "PrintScale",
        "ShowHint",
        "Visible",
        "WindowState",
        "OnActivate",
        "OnCanResize",
        "OnClick",
        "OnClose",
        "OnCloseQuery",
        "OnConstrainedResize",
        "OnContextPopup",
        "OnCreate",
        "OnDblClick",
        "OnDeactivate",
        "OnDragDrop",
        "OnDragOver",
        "OnEndDock",
        "OnHide",
        "OnKeyDown",
        "OnKeyPress",
        "OnKeyUp",
        "OnMouseDown",
        "OnMouseMove",
        "OnMouseUp",
        "OnResize",
        "OnShow",
        "OnStartDock"}},
      {typeid(TButton), button},
      {typeid(TBitBtn),
       Concat(button, {"Glyph", "Kind", "Layout", "Margin", "NumGlyphs", "Spacing"})},
      {typeid(TSpinEdit),
       {"Anchors",     "AutoSelect",  "AutoSize",    "Color",          "Constraints",
        "Ctl3D",       "DragCursor",  "DragMode",    "Enabled",        "EditorEnabled",
        "Font",        "Increment",   "MaxLength",   "MaxValue",       "MinValue",
        "ParentColor", "ParentCtl3d", "ParentFont",  "ParentShowHint", "PopupMenu",
        "ReadOnly",    "ShowHint",    "TabOrder",    "TabStop",        "Value",
        "Visible",     "OnChange",    "OnClick",     "OnDblClick",     "OnDragDrop",
        "OnDragOver",  "OnEndDrag",   "OnEnter",     "OnExit",         "OnKeyDown",
        "OnKeyPress",  "OnKeyUp",     "OnMouseDown", "OnMouseMove",    "OnMouseUp",
        "OnStartDrag"}},
  };
  for (const auto& c : cases) {
    const TPropertyList* list = FindPropertyList(c.Type);
    // Ends the test before the null pointer is used, and names the type for which no list is
    // registered.
    ASSERT_NE(list, nullptr) << c.Type.name();
    EXPECT_EQ(Names(*list), Concat(kControl, c.Names)) << list->ClassName();
  }
}

// What each class stores when it is new (named X on a form), and after a
// few changes.
TEST(PublishedProperties, ControlsStoreOnlyNonDefaults) {
  RegisterControlProperties();
  struct TCase {
    const char* Class;
    // Left empty for a control that is stored as created. Otherwise it runs once the control has
    // its name and parent, so a change that depends on the parent, such as an alignment, takes
    // effect at once.
    std::function<void(TControl*)> Change;
    const char* Stored;  // the block of X, indented as in the form
  };
  // Left, Top, Width and Height are stored even for an untouched control, and so are TabOrder and
  // the three values of a spin edit, although they are 0. TImage and TSpeedButton have no TabOrder
  // in their lists, so their blocks end after Height. The remaining properties appear once they
  // differ from the default.
  const TCase cases[] = {
      {"TEdit", nullptr,
       "  TEdit X {\n    Left = 0\n    Top = 0\n    Width = 121\n    Height = 21\n"
       "    TabOrder = 0\n  }\n"},
      {"TEdit",
       [](TControl* C) {
         // The cast is not checked; it relies on the class name in the same row of the table.
         auto* e = static_cast<TEdit*>(C);
         e->SetColor(clYellow);
         e->SetVisible(false);
         e->SetAnchors(TAnchors{akTop, akRight});
         e->SetCharCase(ecUpperCase);
         // Setting the value directly also stops the control from following its parent, so the
         // stored block gains ParentShowHint = false besides ShowHint = true.
         e->SetShowHint(true);
         e->SetHint("Tip");
       },
       "  TEdit X {\n    Left = 0\n    Top = 0\n    Width = 121\n    Height = 21\n"
       "    Hint = \"Tip\"\n    Anchors = [akTop, akRight]\n    CharCase = ecUpperCase\n"
       "    Color = clYellow\n    ParentShowHint = false\n    ShowHint = true\n"
       "    TabOrder = 0\n    Visible = false\n  }\n"},
      {"TPanel", nullptr,
       "  TPanel X {\n    Left = 0\n    Top = 0\n    Width = 185\n    Height = 41\n"
       "    TabOrder = 0\n  }\n"},
      {"TPanel",
       [](TControl* C) {
         auto* p = static_cast<TPanel*>(C);
         // The panel takes the client width of the form, so 400 is stored instead of 185, while
         // its height of 41 stays.
         p->SetAlign(alTop);
         p->SetBevelOuter(bvNone);
         p->SetCaption("Bar");
         // This value has no colour name, so it is stored as eight hex digits, 0x00123456;
         // clYellow in the case above is stored by name.
         p->SetColor(0x123456);
       },
       "  TPanel X {\n    Left = 0\n    Top = 0\n    Width = 400\n    Height = 41\n"
       "    Align = alTop\n    BevelOuter = bvNone\n    Caption = \"Bar\"\n"
       "    Color = 0x00123456\n    TabOrder = 0\n  }\n"},
      {"TButton", nullptr,
       "  TButton X {\n    Left = 0\n    Top = 0\n    Width = 75\n    Height = 25\n"
       "    TabOrder = 0\n  }\n"},
      {"TSpinEdit", nullptr,
       "  TSpinEdit X {\n    Left = 0\n    Top = 0\n    Width = 121\n    Height = 22\n"
       "    MaxValue = 0\n    MinValue = 0\n    TabOrder = 0\n    Value = 0\n  }\n"},
      {"TImage", nullptr,
       "  TImage X {\n    Left = 0\n    Top = 0\n    Width = 105\n    Height = 105\n  }\n"},
      {"TSpeedButton", nullptr,
       "  TSpeedButton X {\n    Left = 0\n    Top = 0\n    Width = 23\n    Height = 22\n  }\n"},
      {"TFrame", nullptr,
       "  TFrame X {\n    Left = 0\n    Top = 0\n    Width = 320\n    Height = 240\n"
       "    TabOrder = 0\n  }\n"},
  };
  for (const TCase& c : cases) {
    // A new form for each case keeps the name X free and lets the tab order start at 0 again.
    TForm form(nullptr);
    // Fixes the width that the panel aligned to the top takes over; the expected 400 comes from
    // here.
    form.SetClientWidth(400);
    // Creates the control by its class name, as reading a description has to do. The form becomes
    // the owner and deletes it, so there is no delete here.
    auto* control = static_cast<TControl*>(FindClassFactory(c.Class)(&form));
    control->SetName("X");
    control->SetParent(&form);
    if (c.Change) c.Change(control);
    const std::string text = WriteDescription(form);
    // The two leading spaces match the indentation of a component directly inside the form.
    const size_t at = text.find("  " + std::string(c.Class) + " X {");
    ASSERT_NE(at, std::string::npos) << text;
    // X is the only component on the form, so its block reaches up to the form's own closing
    // brace. Leaving out the last two characters drops that brace and its line break.
    EXPECT_EQ(text.substr(at, text.size() - at - 2), c.Stored) << c.Class;
    // And it reads back to the same text.
    TForm again(nullptr);
    // The second form starts without X, so the reader has to create the control from the class
    // name in the text before it sets the properties.
    ReadDescription(text, again);
    EXPECT_EQ(WriteDescription(again), text);
  }
}

TEST(PublishedProperties, DialogsGlyphsAndReferences) {
  RegisterControlProperties();
  TForm form(nullptr);
  form.SetName("F");
  // A dialog is not a control: it has the form as its owner and needs no parent.
  auto* save = new TSaveDialog(&form);
  save->SetName("SaveDialog");
  save->SetDefaultExt("BMP");
  save->SetFilter("Picture Bitmap (BMP)|*.BMP|JPEG Image|*.JPG");
  save->SetOptions(TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofEnableSizing});
  auto* print = new TPrintDialog(&form);
  print->SetName("PrintDialog");

  // A picture of its own goes into the description as text.
  auto* speed = new TSpeedButton(&form);
  speed->SetName("Speed");
  speed->SetParent(&form);
  QImage glyph(8, 4, QImage::Format_RGB32);
  glyph.fill(Qt::white);
  // One red pixel tells a picture that was really carried over from a plain white one. It also
  // shows a flip: in an 8 x 4 picture, (1, 1) would move to column 6 or row 2.
  glyph.setPixel(1, 1, qRgb(255, 0, 0));
  speed->SetGlyph(glyph);
  speed->SetNumGlyphs(2);
  speed->SetHint("Save PS|Save Graph Image to PostScript file");

  // A reference to another component of the form, let go of when it goes.
  auto* edit = new TEdit(&form);
  edit->SetName("Edit");
  edit->SetParent(&form);
  // PopupMenu accepts a plain component, which is enough to check a reference that is stored by
  // name.
  auto* menu = new TComponent(&form);
  menu->SetName("Menu");
  edit->SetPopupMenu(menu);

  const std::string text = WriteDescription(form);
  // The block is compared as a whole, so an additional property in it fails the test too. The bars
  // in the filter are written unchanged, and the options as a list of names in brackets.
  EXPECT_NE(text.find("  TSaveDialog SaveDialog {\n    DefaultExt = \"BMP\"\n"
                      "    Filter = \"Picture Bitmap (BMP)|*.BMP|JPEG Image|*.JPG\"\n"
                      "    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]\n  }\n"),
            std::string::npos)
      << text;
  // A component without changes still gets a block, though an empty one. Without it the dialog
  // would be absent from the form that is read back.
  EXPECT_NE(text.find("  TPrintDialog PrintDialog {\n  }\n"), std::string::npos) << text;
  // A reference is written as the bare name of the component, without the quotes of a string.
  EXPECT_NE(text.find("    PopupMenu = Menu\n"), std::string::npos) << text;

  // The text now contains a block of class TComponent for Menu, and reading it needs a factory
  // under that name.
  RegisterClass("TComponent", ComponentFactory<TComponent>());
  TForm again(nullptr);
  ReadDescription(text, again);
  auto* speed2 = As<TSpeedButton>(again.FindComponent("Speed"));
  // Stops the test before the pointer is used if the button was lost or came back as another
  // class.
  ASSERT_NE(speed2, nullptr);
  // Comparing two images also compares their pixel formats, and the format after reading may
  // differ, so it is converted to that of the original first.
  EXPECT_EQ(speed2->Glyph().convertToFormat(QImage::Format_RGB32), glyph);
  EXPECT_EQ(speed2->NumGlyphs(), 2);
  EXPECT_EQ(speed2->Hint(), "Save PS|Save Graph Image to PostScript file");
  auto* save2 = As<TSaveDialog>(again.FindComponent("SaveDialog"));
  ASSERT_NE(save2, nullptr);
  EXPECT_TRUE(save2->Options().Contains(ofOverwritePrompt));
  // Comparing the complete text also covers what is not looked at singly, such as the menu
  // reference and the print dialog.
  EXPECT_EQ(WriteDescription(again), text);

  // The edit holds only a reference, and the form is the owner. Deleting the menu has to clear
  // that reference, or the edit would keep a pointer to a destroyed component.
  delete menu;
  EXPECT_EQ(edit->PopupMenu(), nullptr);
  // Text that holds no picture is reported as a conversion error and does not turn into an empty
  // glyph.
  EXPECT_THROW(TextToGlyph("not a picture"), EConvertError);
}

}  // namespace
}  // namespace korvane
