/*
 * Writes trees of components to the text form, reads them back and compares the two, then feeds
 * the reader faulty texts and checks the message, the line number and the cleanup. The small
 * classes here publish properties of many kinds, and registration has to come before reading or
 * writing, which the fixture sees to. Two globals make behaviour visible: setters and Loaded leave
 * entries in a journal, and gadgets are counted as they are made and destroyed. A failed read is
 * held to bring that count back to where it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "rtl/ClassRegistry.h"
#include "rtl/DescriptionText.h"
#include "rtl/FormDescription.h"
#include "rtl/Properties.h"
#include "rtl/RunOnce.h"

using namespace korvane;

namespace {

// A set type of the shape the property lists take (bit i for value i).
template <class E>
class TSmallSet {
 public:
  // Starts empty, which is the value written as [].
  TSmallSet() = default;
  TSmallSet(std::initializer_list<E> Items) {
    // {sdTop, sdBottom} gives 1 << 1 | 1 << 3, that is 10. The byte has room for the values 0 to
    // 7, and a repeated item changes nothing.
    for (E e : Items) FBits = static_cast<uint8_t>(FBits | 1u << e);
  }
  static TSmallSet FromBits(uint8_t Bits) {
    TSmallSet s;
    s.FBits = Bits;
    return s;
  }
  uint8_t Bits() const { return FBits; }
  friend bool operator==(TSmallSet, TSmallSet) = default;

 private:
  uint8_t FBits = 0;
};

enum TShape { shCircle, shSquare, shStar };
enum TSide { sdLeft, sdTop, sdRight, sdBottom };
using TSides = TSmallSet<TSide>;

constexpr TColor clBlack = 0x000000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clWindowText = static_cast<TColor>(0x80000008u);
constexpr TColor clBtnFace = static_cast<TColor>(0x8000000Fu);
using TValueEvent = std::function<void(TObject*, int32_t)>;

// Not reset between tests, so it is compared with a value taken earlier in the same test.
int LiveGadgets = 0;
// Holds setter and Loaded entries in the order they happened; the fixture empties it before a
// test.
std::vector<std::string> Journal;

// A persistent object that is no component: it has no name or owner and is stored as a block
// inside the gadget that contains it.
class TPen : public TPersistent {
  KORVANE_CLASS(TPen)
 public:
  // These initial values have to agree with the Default values registered for the same properties.
  // A value at its default gets no line, so after reading it is whatever the constructor left.
  TColor Color = clBlack;
  int32_t Width = 1;
  std::string Style;
};

// Carries one property of nearly every kind. Count, Caption, Link and Checked go through setters,
// so that order, loading state and errors can be observed; the others are plain members. As in
// TPen, initial values and registered defaults must match.
class TGadget : public TComponent {
  KORVANE_CLASS(TGadget)
 public:
  // The constructor and destructor keep the count that the leak checks rely on.
  explicit TGadget(TComponent* AOwner) : TComponent(AOwner) { ++LiveGadgets; }
  ~TGadget() override { --LiveGadgets; }

  Extended Value = 0;
  double Ratio = 0;
  int8_t Small = 0;
  bool Active = false;
  char Sep = '.';
  TShape Shape = shCircle;
  TSides Sides{sdLeft, sdTop};
  TColor Color = clBtnFace;
  bool Visible = true;
  TGadget* Buddy = nullptr;
  TNotifyEvent OnClick;
  TValueEvent OnValue;
  // Hands out the address of a member, so the pen lives and dies with the gadget. Reading a Pen
  // block changes this object and does not replace it.
  TPen* Pen() { return &FPen; }

  int32_t Count() const { return FCount; }
  // The journal entry comes before the assignment, and tests can tell from it when the reader
  // called the setter.
  void SetCount(int32_t V) {
    Note("Count");
    FCount = V;
  }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& V) {
    Note("Caption");
    FCaption = V;
  }
  TComponent* Link() const { return FLink; }
  // The old link is let go before the new one is registered, and null on either side skips its
  // call. Without the registration, the destruction of a component under another owner could leave
  // FLink dangling.
  void SetLink(TComponent* V) {
    Note("Link");
    if (FLink != nullptr) RemoveFreeNotification(FLink);
    FLink = V;
    if (V != nullptr) FreeNotification(V);
  }
  int32_t Checked() const { return FChecked; }
  void SetChecked(int32_t V) {
    // Thrown before the assignment, so FChecked keeps its old value. The reader is expected to
    // turn this into a read error that names the property and the line.
    if (V < 0) throw EConvertError("negative");
    FChecked = V;
  }

  // Records what Link points to at this moment, which shows whether references were resolved
  // before Loaded ran. The special caption lets a test make loading fail at this late stage.
  void Loaded() override {
    TComponent::Loaded();
    Journal.push_back(Name() + " loaded, link " + (FLink != nullptr ? FLink->Name() : "nil"));
    if (FCaption == "fail when loaded") throw EConvertError("cannot load");
  }
  // Clears both references before the call is passed on, so neither outlives the component that is
  // going away.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation == opRemove && AComponent == FLink) FLink = nullptr;
    if (Operation == opRemove && AComponent == Buddy) Buddy = nullptr;
    TComponent::Notification(AComponent, Operation);
  }

 private:
  void Note(const char* Prop) {
    // An entry without the suffix proves that csLoading was set when the setter ran.
    Journal.push_back(Name() + "." + Prop + (HasState(csLoading) ? "" : " (not loading)"));
  }

  int32_t FCount = 0;
  std::string FCaption;
  TComponent* FLink = nullptr;
  int32_t FChecked = 0;
  TPen FPen;
};

// Makes its own part, which is not stored with it.
class TCompound : public TComponent {
  KORVANE_CLASS(TCompound)
 public:
  // The part is owned by the compound itself, so it is destroyed with it and needs no code here.
  // Its name makes it reachable from a description as Box.Part.
  explicit TCompound(TComponent* AOwner) : TComponent(AOwner), FPart(new TGadget(this)) {
    FPart->SetName("Part");
  }
  TGadget* Part() const { return FPart; }

 private:
  TGadget* FPart;
};

// Serves as the root of the descriptions. ButtonClick fits TNotifyEvent and ValueChanged fits
// TValueEvent, and a text that binds the wrong one must be refused.
class TTestForm : public TComponent {
  KORVANE_CLASS(TTestForm)
 public:
  using TComponent::TComponent;
  std::string Caption;
  TNotifyEvent OnCreate;
  std::vector<TObject*> Clicks;
  int32_t LastValue = 0;
  void ButtonClick(TObject* Sender) { Clicks.push_back(Sender); }
  void ValueChanged(TObject*, int32_t V) { LastValue = V; }
};

// Deliberately left out of RegisterTestClasses, so that the writer and the class lookup meet a
// class they do not know.
class TUnregistered : public TComponent {
  KORVANE_CLASS(TUnregistered)
 public:
  using TComponent::TComponent;
};

// The fixture calls this before a test, so the registrations sit inside RunOnce. The order of the
// Add calls is also the order in which the writer is expected to put out the properties.
void RegisterTestClasses() {
  RunOnce([] {
    RegisterColorIdents({{clBlack, "clBlack"},
                         {clRed, "clRed"},
                         {clWindowText, "clWindowText"},
                         {clBtnFace, "clBtnFace"}});
    // The names stand in the order of the enum values, shStar being 2; changing an enum means
    // changing its list as well.
    RegisterEnumNames<TShape>({"shCircle", "shSquare", "shStar"});
    RegisterEnumNames<TSide>({"sdLeft", "sdTop", "sdRight", "sdBottom"});

    // The pen gets properties but no RegisterClass call, since it is made by its gadget and not by
    // class name from a text.
    auto pen = Published<TPen, TPersistent>();
    pen.AddColor("Color", &TPen::Color, &TPen::Color).Default(clBlack);
    pen.Add<int32_t>("Width", &TPen::Width, &TPen::Width).Default(1);
    pen.Add<std::string>("Style", &TPen::Style, &TPen::Style);

    auto g = Published<TGadget, TComponent>();
    g.Add<Extended>("Value", &TGadget::Value, &TGadget::Value);
    g.Add<double>("Ratio", &TGadget::Ratio, &TGadget::Ratio);
    g.Add<int32_t>("Count", &TGadget::Count, &TGadget::SetCount).Default(0);
    // Narrower than int8_t allows: 18 is accepted, and 19 must be refused with these two bounds in
    // the message.
    g.Add<int8_t>("Small", &TGadget::Small, &TGadget::Small).Range(-1, 18).Default(0);
    g.Add<bool>("Active", &TGadget::Active, &TGadget::Active).Default(false);
    g.Add<char>("Sep", &TGadget::Sep, &TGadget::Sep).Default('.');
    g.Add<TShape>("Shape", &TGadget::Shape, &TGadget::Shape).Default(shCircle);
    g.Add<TSides>("Sides", &TGadget::Sides, &TGadget::Sides).Default(TSides{sdLeft, sdTop});
    g.Add<std::string>("Caption", &TGadget::Caption, &TGadget::SetCaption);
    g.AddColor("Color", &TGadget::Color, &TGadget::Color).Default(clBtnFace);
    // Written even when it still has its initial value, which is why the expected texts contain
    // "Visible = true".
    g.Add<bool>("Visible", &TGadget::Visible, &TGadget::Visible).AlwaysStored();
    g.Add<int32_t>("Checked", &TGadget::Checked, &TGadget::SetChecked).Default(0);
    // Link takes any component. Buddy takes only a gadget, and naming the form there is one of the
    // error cases.
    g.Add<TComponent*>("Link", &TGadget::Link, &TGadget::SetLink);
    g.Add<TGadget*>("Buddy", &TGadget::Buddy, &TGadget::Buddy);
    g.Add<TNotifyEvent>("OnClick", &TGadget::OnClick, &TGadget::OnClick);
    g.Add<TValueEvent>("OnValue", &TGadget::OnValue, &TGadget::OnValue);
    // Only a getter is given, because the block is read into the object it returns.
    g.AddObject("Pen", &TGadget::Pen);
    RegisterClass<TGadget>();

    auto c = Published<TCompound, TComponent>();
    // Stands for the Count of the inner part, which has no block of its own in the text.
    c.Add<int32_t>(
         "PartCount", [](TCompound& C) { return C.Part()->Count(); },
         [](TCompound& C, int32_t V) { C.Part()->SetCount(V); })
        .Default(0);
    // Keeps the part out of the description. The constructor makes it anew, so a stored block
    // would describe something that is already there.
    c.OwnedComponentsStored(false);
    RegisterClass<TCompound>();

    auto f = Published<TTestForm, TComponent>();
    f.Add<std::string>("Caption", &TTestForm::Caption, &TTestForm::Caption);
    f.Add<TNotifyEvent>("OnCreate", &TTestForm::OnCreate, &TTestForm::OnCreate);
    // The name given here is the one that descriptions and BindMethod use for the method.
    f.Method("ButtonClick", &TTestForm::ButtonClick);
    f.Method("ValueChanged", &TTestForm::ValueChanged);
    RegisterClass<TTestForm>();
  });
}

class FormDescription : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    Journal.clear();
  }
};

// Reads a description without an owner and hands the root to the caller as a T. With another class
// the expectation fails, the tree is destroyed and null comes back; read errors pass through as
// exceptions.
template <class T>
std::unique_ptr<T> Create(std::string_view Text) {
  std::unique_ptr<TComponent> c(CreateFromDescription(Text, nullptr));
  T* t = dynamic_cast<T*>(c.get());
  EXPECT_NE(t, nullptr);
  if (t == nullptr) return nullptr;
  // Released only after the cast has succeeded, so the tree has an owner at each step.
  c.release();
  return std::unique_ptr<T>(t);
}

// The exact text expected for the form built in the first test. Checked is still 0 and the pen's
// Width still 1, so neither has a line. Box shows PartCount but no block for its part, and G1
// refers to Box and G2 before they appear.
const char kFull[] =
    "korvane form 1\n"
    "TTestForm Form1 {\n"
    "  Caption = \"Main \\\"form\\\"\"\n"
    "  OnCreate = ButtonClick\n"
    "  TGadget G1 {\n"
    "    Value = 0.33333333333333333334\n"
    "    Ratio = 0.1\n"
    "    Count = -7\n"
    "    Small = 18\n"
    "    Active = true\n"
    "    Sep = '\\''\n"
    "    Shape = shStar\n"
    "    Sides = []\n"
    "    Caption = \"tab\\there\\nend \\x01\\xFF\\\\\"\n"
    "    Color = 0x00102030\n"
    "    Visible = false\n"
    "    Link = Box.Part\n"
    "    Buddy = G2\n"
    "    OnClick = ButtonClick\n"
    "    OnValue = ValueChanged\n"
    "    Pen = {\n"
    "      Color = clRed\n"
    "      Style = \"dash\"\n"
    "    }\n"
    "  }\n"
    "  TGadget G2 {\n"
    "    Sides = [sdTop, sdBottom]\n"
    "    Color = clWindowText\n"
    "    Visible = true\n"
    "    Link = Form1\n"
    "    TGadget Inner {\n"
    "      Value = -1e-4940\n"
    "      Visible = true\n"
    "    }\n"
    "  }\n"
    "  TCompound Box {\n"
    "    PartCount = 5\n"
    "  }\n"
    "}\n";

}  // namespace

TEST_F(FormDescription, WritesEveryKindAndReadsItBack) {
  TTestForm form(nullptr);
  form.SetName("Form1");
  form.Caption = "Main \"form\"";
  form.OnCreate = BindMethod<TNotifyEvent>(form, "ButtonClick");
  auto* g1 = new TGadget(&form);
  g1->SetName("G1");
  auto* g2 = new TGadget(&form);
  g2->SetName("G2");
  // Owned by G2 and not by the form, so its block must be nested inside that of G2.
  auto* inner = new TGadget(g2);
  inner->SetName("Inner");
  auto* box = new TCompound(&form);
  box->SetName("Box");
  box->Part()->SetCount(5);

  g1->Value = 1.0L / 3;
  g1->Ratio = 0.1;
  g1->SetCount(-7);
  g1->Small = 18;
  g1->Active = true;
  g1->Sep = '\'';
  g1->Shape = shStar;
  g1->Sides = {};
  g1->SetCaption("tab\there\nend \x01\xFF\\");
  g1->Color = 0x00102030;
  g1->Visible = false;
  g1->SetLink(box->Part());
  g1->Buddy = g2;
  g1->OnClick = BindMethod<TNotifyEvent>(form, "ButtonClick");
  g1->OnValue = BindMethod<TValueEvent>(form, "ValueChanged");
  g1->Pen()->Color = clRed;
  g1->Pen()->Style = "dash";
  g2->Sides = {sdTop, sdBottom};
  g2->Color = clWindowText;
  g2->SetLink(&form);
  // A subnormal extended value, far below what a double can hold.
  inner->Value = -1e-4940L;

  const std::string text = WriteDescription(form);
  EXPECT_EQ(text, kFull);

  const int before = LiveGadgets;
  auto copy = Create<TTestForm>(text);
  ASSERT_NE(copy, nullptr);
  // Four more gadgets: G1, G2, Inner and the part made by the constructor of Box.
  EXPECT_EQ(LiveGadgets, before + 4);
  // Writing the copy must give the same text again, which also covers properties not compared one
  // by one below.
  EXPECT_EQ(WriteDescription(*copy), text);

  auto* c1 = dynamic_cast<TGadget*>(copy->FindComponent("G1"));
  auto* c2 = dynamic_cast<TGadget*>(copy->FindComponent("G2"));
  auto* cbox = dynamic_cast<TCompound*>(copy->FindComponent("Box"));
  ASSERT_TRUE(c1 && c2 && cbox);
  EXPECT_EQ(cbox->ComponentCount(), 1);  // its part was made by its constructor, not read
  // The reference has to lead to the part inside the copy, not to the one in the form that was
  // written.
  EXPECT_EQ(c1->Link(), cbox->Part());
  EXPECT_EQ(c1->Buddy, c2);
  EXPECT_EQ(c2->Link(), copy.get());
  // Ten bytes carry the value; the padding after them may differ.
  EXPECT_EQ(std::memcmp(&c1->Value, &g1->Value, 10), 0);
  auto* cinner = dynamic_cast<TGadget*>(c2->FindComponent("Inner"));
  ASSERT_NE(cinner, nullptr);
  EXPECT_EQ(cinner->Owner(), c2);
  EXPECT_EQ(cinner->Value, -1e-4940L);

  // Events call the methods of the new root.
  c1->OnClick(c1);
  c1->OnValue(c1, 42);
  copy->OnCreate(copy.get());
  EXPECT_EQ(copy->Clicks, (std::vector<TObject*>{c1, copy.get()}));
  EXPECT_EQ(copy->LastValue, 42);
  // The handlers were found by name in the copy, so the form that was written must not have been
  // called.
  EXPECT_TRUE(form.Clicks.empty());
}

TEST_F(FormDescription, PropertiesAtTheirStoringDefaultAreNotWritten) {
  TTestForm form(nullptr);
  form.SetName("F");
  auto* g = new TGadget(&form);
  g->SetName("G");
  // Without a name the block starts with the class alone, as "TGadget {".
  auto* unnamed = new TGadget(&form);
  unnamed->OnClick = [](TObject*) {};  // not a method of the root: not stored
  EXPECT_EQ(WriteDescription(form),
            "korvane form 1\n"
            "TTestForm F {\n"
            "  TGadget G {\n"
            "    Visible = true\n"
            "  }\n"
            "  TGadget {\n"
            "    Visible = true\n"
            "  }\n"
            "}\n");
}

TEST_F(FormDescription, ValueTextsSurviveExactly) {
  // Every byte, as a character and inside a text.
  std::string all;
  for (int c = 0; c < 256; ++c) {
    const std::string one(1, static_cast<char>(c));
    // The quote character is passed in, so a single quote has to be escaped here and a double
    // quote in the longer text below.
    EXPECT_EQ(desc::Unquote(desc::Quote(one, '\''), '\''), one) << c;
    all += one;
  }
  EXPECT_EQ(desc::Unquote(desc::Quote(all, '"'), '"'), all);

  // Extended values, bit for bit: random patterns of every exponent, and the edges.
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    // Zeroed because the whole of v, padding included, is copied from it further down.
    unsigned char raw[16] = {};
    // Canonical encodings only: the integer bit is set exactly when the
    // exponent is not 0 (every third value is subnormal).
    const auto exponent = static_cast<uint16_t>(i % 3 == 0 ? rng() & 0x8000 : rng());
    uint64_t mantissa = rng();
    // The random exponents can be 0 too, so the test looks at the exponent and not at i.
    if ((exponent & 0x7FFF) == 0) {
      mantissa &= ~0x8000000000000000ull;
    } else {
      mantissa |= 0x8000000000000000ull;
    }
    std::memcpy(raw, &mantissa, 8);
    std::memcpy(raw + 8, &exponent, 2);
    Extended v;
    std::memcpy(&v, raw, sizeof v);
    // A NaN would need its payload kept to match bit for bit; reading "nan" has its own check
    // below.
    if (std::isnan(v)) continue;
    const auto back = desc::ParseFloat(desc::FloatText(v, false), false);
    ASSERT_TRUE(back.has_value()) << desc::FloatText(v, false);
    ASSERT_EQ(std::memcmp(&*back, &v, 10), 0) << desc::FloatText(v, false);
  }
  EXPECT_EQ(desc::FloatText(0.1, true), "0.1");  // a double is written as a double
  EXPECT_EQ(desc::FloatText(-0.0L, false), "-0");
  EXPECT_TRUE(std::isnan(*desc::ParseFloat("nan", false)));
  EXPECT_EQ(*desc::ParseFloat("-inf", false), -HUGE_VALL);
  // Stricter than TryTextToFloat, which accepts outer spaces and "1e".
  for (const char* bad : {"", " 1", "1 ", "1,5", "1e", "x"}) {
    EXPECT_FALSE(desc::ParseFloat(bad, false).has_value()) << bad;
  }

  // Through a property: a character of every code.
  TTestForm form(nullptr);
  auto* g = new TGadget(&form);
  g->SetName("G");
  // The point is the registered default of Sep, so for that character no line is written and the
  // constructor supplies it.
  for (int c = 0; c < 256; ++c) {
    g->Sep = static_cast<char>(c);
    auto copy = Create<TTestForm>(WriteDescription(form));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(dynamic_cast<TGadget*>(copy->FindComponent("G"))->Sep, static_cast<char>(c));
  }
}

// Also shows that blank lines, comment lines and tabs are skipped, and that "count" finds the
// property Count.
TEST_F(FormDescription, PropertiesAreAppliedInTextOrderWhileLoading) {
  auto form = Create<TTestForm>(
      "korvane form 1\n"
      "\n"
      "# properties out of list order, a reference to a later component\n"
      "TTestForm F {\n"
      "\tTGadget A {\n"
      "    Caption = \"c\"\n"
      "    Link = B\n"
      "    Count = 1\n"
      "  }\n"
      "  TGadget B {\n"
      "    count = 2\n"
      "  }\n"
      "}\n");
  ASSERT_NE(form, nullptr);
  // Plain values are set in text order. The link follows after both gadgets have been read, since
  // B does not exist when the line is met, and the Loaded calls come last, when the link can be
  // used. No entry says "(not loading)".
  EXPECT_EQ(Journal, (std::vector<std::string>{"A.Caption", "A.Count", "B.Count", "A.Link",
                                               "A loaded, link B", "B loaded, link nil"}));
  for (int i = 0; i < form->ComponentCount(); ++i) {
    // Both flags must be gone from the children and from the root once reading has ended.
    EXPECT_EQ(form->Components(i)->ComponentState() & (csLoading | csReading), 0u);
  }
  EXPECT_EQ(form->ComponentState() & (csLoading | csReading), 0u);
}

TEST_F(FormDescription, ReadsIntoAnExistingRootAndFillsExistingParts) {
  TTestForm form(nullptr);
  auto* existing = new TGadget(&form);
  existing->SetName("Existing");
  ReadDescription(
      "korvane form 1\n"
      "TTestForm Main {\n"
      "  Caption = \"hello\"\n"
      "  TGadget Existing {\n"
      "    Count = 9\n"
      "  }\n"
      "  TGadget Added {\n"
      "    Buddy = Existing\n"
      "  }\n"
      "}\n",
      form);
  // The root had no name before and takes the one in the text.
  EXPECT_EQ(form.Name(), "Main");
  EXPECT_EQ(form.Caption, "hello");
  // Existing was found by name and filled, so only Added is new.
  ASSERT_EQ(form.ComponentCount(), 2);
  EXPECT_EQ(form.Components(0), existing);
  EXPECT_EQ(existing->Count(), 9);
  EXPECT_EQ(dynamic_cast<TGadget*>(form.Components(1))->Buddy, existing);

  // A failing read leaves what was there and takes away what it made.
  const int live = LiveGadgets;
  // The missing name is found out after More has been created, so the reader has something to take
  // away again. Existing must survive because this read did not make it.
  EXPECT_THROW(ReadDescription("korvane form 1\n"
                               "TTestForm Main {\n"
                               "  TGadget Existing {\n"
                               "    Count = 10\n"
                               "  }\n"
                               "  TGadget More {\n"
                               "    Link = Missing\n"
                               "  }\n"
                               "}\n",
                               form),
               EReadError);
  EXPECT_EQ(LiveGadgets, live);
  EXPECT_EQ(form.ComponentCount(), 2);
  EXPECT_EQ(existing->ComponentState() & (csLoading | csReading), 0u);
  EXPECT_EQ(form.ComponentState() & (csLoading | csReading), 0u);

  try {
    // The class of the root is checked against the object passed in, and a mismatch is reported at
    // the line of the root block.
    ReadDescription("korvane form 1\nTGadget G {\n}\n", form);
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Line 2: The description is of a TGadget, not of a TTestForm");
  }
}

TEST_F(FormDescription, ErrorsNameTheLineAndLeaveNothingBehind) {
  const std::string head = "korvane form 1\nTTestForm F {\n  TGadget G {\n";
  const std::string tail = "  }\n}\n";
  // Unknown references are reported at the line of the property, although they are looked up
  // later. 2147483648 is one above the largest int32_t and must be called out of range, not
  // malformed. An unclosed block is reported at the line that opened it.
  const struct {
    std::string Text;
    const char* Message;
  } cases[] = {
      {"", "Not a component description: the text is empty"},
      {"hello\n", "Line 1: Not a component description: the first line must be 'korvane form 1'"},
      {"korvane form 2\n", "Line 1: Unsupported description version 2"},
      {"korvane form 1\n# only a comment\n", "Line 2: The description holds no component"},
      {"korvane form 1\nTNoSuch X {\n}\n", "Line 2: Class TNoSuch not found"},
      {head + "    TNoSuch X {\n    }\n" + tail, "Line 4: Class TNoSuch not found"},
      {head + "    Bogus = 1\n" + tail, "Line 4: Property Bogus does not exist in TGadget"},
      {head + "    Count = 1.5\n" + tail,
       "Line 4: Invalid value 1.5 for property F.G.Count (expected an integer)"},
      {head + "    Count = 2147483648\n" + tail,
       "Line 4: Value 2147483648 is out of range for property F.G.Count (-2147483648 to "
       "2147483647)"},
      {head + "    Small = 19\n" + tail,
       "Line 4: Value 19 is out of range for property F.G.Small (-1 to 18)"},
      {head + "    Active = yes\n" + tail,
       "Line 4: Invalid value yes for property F.G.Active (expected true or false)"},
      {head + "    Sep = 'ab'\n" + tail,
       "Line 4: Invalid value 'ab' for property F.G.Sep (expected a quoted character)"},
      {head + "    Shape = shOval\n" + tail,
       "Line 4: Invalid value shOval for property F.G.Shape (no such value name)"},
      {head + "    Sides = [sdLeft, sdMiddle]\n" + tail,
       "Line 4: Invalid element 'sdMiddle' in the value of property F.G.Sides"},
      {head + "    Caption = \"open\n" + tail,
       "Line 4: Invalid value \"open for property F.G.Caption (expected a quoted text)"},
      {head + "    Value = 1,5\n" + tail,
       "Line 4: Invalid value 1,5 for property F.G.Value (expected a real number)"},
      {head + "    Color = clPink\n" + tail,
       "Line 4: Invalid value clPink for property F.G.Color (expected a colour)"},
      {head + "    Checked = -1\n" + tail, "Line 4: Error setting F.G.Checked: negative"},
      {head + "    Count =\n" + tail, "Line 4: Property Count has no value"},
      {head + "    Count = {\n    }\n" + tail,
       "Line 4: Property F.G.Count takes a value, not a block"},
      {head + "    Pen = 3\n" + tail,
       "Line 4: Property F.G.Pen is an object: its properties stand in a block 'Pen = {'"},
      {head + "    Pen = {\n      TGadget X {\n      }\n    }\n" + tail,
       "Line 5: A component cannot stand in the property block Pen"},
      {head + "    Pen = {\n      Size = 1\n    }\n" + tail,
       "Line 5: Property Size does not exist in TPen"},
      {head + "    Link = Nobody\n" + tail,
       "Line 4: Component Nobody referenced by F.G.Link not found"},
      {head + "    Link = G.Nobody\n" + tail,
       "Line 4: Component G.Nobody referenced by F.G.Link not found"},
      {head + "    Link = 3\n" + tail,
       "Line 4: Invalid value 3 for property F.G.Link (expected a component name)"},
      {head + "    Buddy = F\n" + tail,
       "Line 4: Property F.G.Buddy takes a TGadget; F is a TTestForm"},
      {head + "    OnClick = Nope\n" + tail,
       "Line 4: Method Nope referenced by F.G.OnClick not found in TTestForm"},
      {head + "    OnClick = ValueChanged\n" + tail,
       "Line 4: Method ValueChanged does not fit the event F.G.OnClick"},
      {head + "  }\n  TGadget G {\n" + tail, "Line 5: Component G is described twice"},
      {head + "    Count = 1\n  }\n", "Line 2: The block of TTestForm F is not closed"},
      {head + "    Count = 1\n}\n", "Line 3: The block of TGadget G is not closed"},
      {head + "    Pen = {\n" + tail, "Line 4: The block of property Pen is not closed"},
      {head + tail + "}\n", "Line 6: '}' without an open block"},
      {head + tail + "TTestForm Other {\n}\n", "Line 6: Text after the end of the root component"},
      {"korvane form 1\nCount = 1\n", "Line 2: A property outside of a component block"},
      {head + "    Count 1\n" + tail,
       "Line 4: Expected 'Property = value' or 'Class Name {', found 'Count 1'"},
      {head + "    1 = 2\n" + tail, "Line 4: Unexpected text '1 = 2'"},
      // A sibling block after the badly indented "}" must not disturb the
      // report about the block that is left open.
      {"korvane form 1\nTTestForm A {\n  TGadget B {\n }\n  TGadget C {\n  }\n"
       "  TGadget D {\n  }\n  TGadget E {\n  }\n",
       "Line 3: The block of TGadget B is not closed"},
  };
  const int live = LiveGadgets;
  for (const auto& c : cases) {
    try {
      // Should a faulty text be accepted, the result is destroyed here and does not upset the
      // count for the next case.
      std::unique_ptr<TComponent> made(CreateFromDescription(c.Text, nullptr));
      ADD_FAILURE() << "accepted:\n" << c.Text;
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), c.Message) << c.Text;
    }
    // In many cases G already exists when the error is found, so an equal count shows that it was
    // destroyed.
    EXPECT_EQ(LiveGadgets, live) << c.Text;
  }
}

TEST_F(FormDescription, NestingHasALimitThatNoFormReaches) {
  // Blocks nested to the limit read; one more level, or a runaway text of
  // open blocks, is refused at the line that passes the limit.
  auto nested = [](int Levels, const char* Line) {
    // The root is the first level, which is why the loops start at 1: three levels give the root,
    // two inner lines and three closing braces.
    std::string text = "korvane form 1\nTTestForm F {\n";
    for (int i = 1; i < Levels; ++i) text += Line;
    for (int i = 1; i < Levels; ++i) text += "}\n";
    return text + "}\n";
  };
  const int live = LiveGadgets;
  const auto deep = Create<TTestForm>(nested(DescriptionNestingLimit, "TGadget {\n"));
  int depth = 1;
  // Follows the first child down to the innermost gadget, with the root counted as 1.
  for (TComponent* c = deep.get(); c->ComponentCount() > 0; c = c->Components(0)) ++depth;
  EXPECT_EQ(depth, DescriptionNestingLimit);

  const std::string message = "Line " + std::to_string(DescriptionNestingLimit + 2) +
                              ": Blocks are nested deeper than " +
                              std::to_string(DescriptionNestingLimit) + " levels";
  // TTestForm publishes no Pen, yet the nesting message is expected, so the depth has to be
  // refused before the property is looked up. The long texts also make sure that reading stops at
  // the limit and does not go a million blocks deep.
  for (const std::string& text : {nested(DescriptionNestingLimit + 1, "TGadget {\n"),
                                  nested(100000, "  Pen = {\n"), nested(1000000, "Pen = {\n")}) {
    try {
      std::unique_ptr<TComponent> made(CreateFromDescription(text, nullptr));
      ADD_FAILURE() << "accepted";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), message);
    }
  }
  // The accepted tree is still alive and holds one gadget for each level below the root.
  EXPECT_EQ(LiveGadgets, live + DescriptionNestingLimit - 1);
}

// B throws from Loaded, after the whole tree has been built. The exception arrives with its own
// type, where an error from a setter becomes an EReadError, and the given owner must end up empty.
TEST_F(FormDescription, AFailingLoadedTakesEverythingAway) {
  const int live = LiveGadgets;
  TComponent owner(nullptr);
  EXPECT_THROW(CreateFromDescription("korvane form 1\n"
                                     "TTestForm F {\n"
                                     "  TGadget A {\n  }\n"
                                     "  TGadget B {\n    Caption = \"fail when loaded\"\n  }\n"
                                     "  TGadget C {\n  }\n"
                                     "}\n",
                                     &owner),
               EConvertError);
  EXPECT_EQ(LiveGadgets, live);
  EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST_F(FormDescription, WriterRefusesWhatCouldNotBeReadBack) {
  TTestForm form(nullptr);
  form.SetName("F");
  auto* g = new TGadget(&form);
  g->SetName("G");

  TGadget outside(nullptr);
  outside.SetName("Outside");
  // The target lies outside the tree being written, so no name in the text could lead back to it.
  g->SetLink(&outside);
  EXPECT_THROW(WriteDescription(form), EWriteError);
  // Undone before the next check, as the throw expected there would otherwise prove nothing about
  // the unregistered class.
  g->SetLink(nullptr);

  auto* odd = new TUnregistered(&form);
  EXPECT_THROW(WriteDescription(form), EWriteError);
  delete odd;

  // A name with spaces could not be told apart from the rest of the line that opens the block.
  g->SetName("not a name");
  EXPECT_THROW(WriteDescription(form), EWriteError);
  g->SetName("G");
  // With the causes removed the same form is written, so the earlier refusals came from them.
  EXPECT_NO_THROW(WriteDescription(form));
}

TEST_F(FormDescription, ClassRegistry) {
  // Class names are found whatever their case.
  EXPECT_NE(FindClassFactory("tgadget"), nullptr);
  EXPECT_EQ(FindClassFactory("TUnregistered"), nullptr);
  RegisterClass<TGadget>();  // again: harmless
  // The name is taken by another factory; replacing it silently would change what existing
  // descriptions create.
  EXPECT_THROW(RegisterClass("TGadget", ComponentFactory<TCompound>()), EFilerError);
  TComponent owner(nullptr);
  // The new gadget belongs to owner and is destroyed with it, so the test does not delete it.
  TComponent* made = FindClassFactory("TGadget")(&owner);
  EXPECT_EQ(made->Owner(), &owner);
  EXPECT_EQ(made->ClassName(), "TGadget");
}
