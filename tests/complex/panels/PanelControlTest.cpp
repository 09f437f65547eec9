// The panel as a control: layout, forwarded properties, typing into the
// real edits, the double click of the switchable panel, conversion errors,
// and the published properties in form descriptions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "numstrct/FormatComponent.h"
#include "rtl/ClassRegistry.h"
#include "rtl/FormDescription.h"
#include "rtl/Properties.h"
#include "vcl/Dialogs.h"

namespace korvane {
namespace {

using testing::Look;
using testing::NewPanel;
using testing::TPanelHost;
using testing::TPanelLook;

// Holds the numbers the layout tests compare, so one assertion covers the left edge and both sizes
// of an edit and a failure prints all three through the stream operator. Top is not part of it and
// needs its own check.
struct TEditPlace {
  int32_t Left, Width, Height;
  friend bool operator==(const TEditPlace&, const TEditPlace&) = default;
  friend std::ostream& operator<<(std::ostream& S, const TEditPlace& P) {
    return S << "left " << P.Left << " width " << P.Width << " height " << P.Height;
  }
};
TEditPlace Place(const TRealEdit* E) { return TEditPlace{E->Left(), E->Width(), E->Height()}; }

// --- Layout ------------------------------------------------------------------

template <class P>
void ExpectDefaultLayout() {
  auto p = NewPanel<P>();
  // The default width divides into 64 for each edit and 25 between them, which puts the second
  // edit at 153 - 64 = 89.
  EXPECT_EQ(p->Width(), 153);
  EXPECT_EQ(p->Height(), 21);
  EXPECT_EQ(Place(p->Edit1()), (TEditPlace{0, 64, 21}));
  EXPECT_EQ(Place(p->Edit2()), (TEditPlace{89, 64, 21}));
  EXPECT_EQ(p->Edit1()->Top(), 0);
  // The layout rule gives the same for the default size and caption.
  int32_t w = 153, h = 21;
  // Both arguments are passed by reference and may come back larger. Getting 153 and 21 back shows
  // that the default size already satisfies the rule, and the places are compared again because
  // asking also lays the edits out.
  EXPECT_TRUE(p->CanResize(w, h));
  EXPECT_EQ(w, 153);
  EXPECT_EQ(h, 21);
  EXPECT_EQ(Place(p->Edit1()), (TEditPlace{0, 64, 21}));
  EXPECT_EQ(Place(p->Edit2()), (TEditPlace{89, 64, 21}));
}

TEST(PanelLayout, DefaultSizeGivesTwo64PixelEdits) {
  ExpectDefaultLayout<TDComplex>();
  ExpectDefaultLayout<TPolarCompl>();
  ExpectDefaultLayout<TComplex>();
}

TEST(PanelLayout, ResizingLaysTheEditsOutAndEnlargesATooSmallPanel) {
  auto p = NewPanel<TDComplex>();
  // The width of the label depends on the font in use, so it is measured here and the expected
  // places are worked out from it instead of being fixed numbers.
  const int32_t caption = p->Canvas()->TextWidth(p->Caption());
  const int32_t least = p->Font()->Size();  // the least edit width
  ASSERT_GT(caption, 0);
  p->SetWidth(301);
  EXPECT_EQ(p->Width(), 301);
  // The division drops a remainder. The second edit is placed from the right edge at 301 - half,
  // so an odd pixel ends up in the gap beside the label and not as a margin on the right.
  const int32_t half = (301 - caption) / 2;
  EXPECT_EQ(Place(p->Edit1()), (TEditPlace{0, half, 21}));
  EXPECT_EQ(Place(p->Edit2()), (TEditPlace{301 - half, half, 21}));

  // Too narrow: the edits keep their least width and the second starts
  // right after the caption.
  for (int32_t proposed : {30, 10, 0}) {
    p->SetWidth(proposed);
    EXPECT_EQ(p->Width(), caption + 2 * least) << proposed;
    EXPECT_EQ(Place(p->Edit1()), (TEditPlace{0, least, 21})) << proposed;
    EXPECT_EQ(Place(p->Edit2()), (TEditPlace{caption + least, least, 21})) << proposed;
    // Each round starts again from the default width. Starting from the already enlarged width, a
    // request that was simply ignored would pass as well.
    p->SetWidth(153);
  }
  // Too low: the font height.
  p->SetHeight(5);
  EXPECT_EQ(p->Height(), 11);
  EXPECT_EQ(p->Edit1()->Height(), 11);
  EXPECT_EQ(p->Edit2()->Height(), 11);
  // The platform's answer still counts.
  p->OnCanResize = [](TObject*, int32_t&, int32_t&, bool& Resize) { Resize = false; };
  // The handler refuses the change after the panel has proposed its own size, so the edits must
  // not be left at the places worked out for 200. Their height is 11 because the earlier change of
  // the height is still in force.
  p->SetWidth(200);
  EXPECT_EQ(p->Width(), 153);
  EXPECT_EQ(Place(p->Edit1()), (TEditPlace{0, 64, 11}));  // laid out for the size it kept
  EXPECT_EQ(Place(p->Edit2()), (TEditPlace{89, 64, 11}));
}

TEST(PanelLayout, SwitchingTheViewLaysOutAgainAndOnlyGrows) {
  auto c = NewPanel<TComplex>();
  const int32_t cart = c->Canvas()->TextWidth(" +_i* ");
  const int32_t polar = c->Canvas()->TextWidth(" e^i* ");
  const int32_t least = c->Font()->Size();
  ASSERT_GT(cart, polar);  // the Cartesian label is the wider one here
  // The panel is first shrunk to its least width with the narrower polar label. Going back to the
  // Cartesian label then needs cart - polar more pixels, which forces the panel to grow.
  c->SetPolarView(true);
  c->SetWidth(0);
  ASSERT_EQ(c->Width(), polar + 2 * least);
  c->SetPolarView(false);
  EXPECT_EQ(c->Width(), cart + 2 * least);
  EXPECT_EQ(c->Edit2()->Left(), cart + least);
  c->SetPolarView(true);  // a narrower answer is not applied
  EXPECT_EQ(c->Width(), cart + 2 * least);
  // The panel keeps the wider size, so the pixels freed by the shorter label can go to the edits.
  // The expected left edge is therefore taken from the actual width of the second edit and not
  // from the least width.
  EXPECT_EQ(c->Edit2()->Left(), cart + 2 * least - c->Edit2()->Width());
}

// --- Forwarded properties ----------------------------------------------------

TEST(PanelProperties, EditSettingsGoToBothEdits) {
  auto p = NewPanel<TDComplex>();
  EXPECT_EQ(p->StringFormat1()->Pressigion(), 4);
  EXPECT_EQ(p->StringFormat2()->Pressigion(), 4);
  // Each edit has a format object of its own. Equal settings on both sides come from the setters
  // writing to both, not from sharing.
  EXPECT_NE(p->StringFormat1(), p->StringFormat2());

  TNumStringFormat six;
  six.SetPressigion(6);
  // Assigning through either property reaches both edits: 6 given as the second format appears in
  // the first, and 3 given as the first appears in the second.
  p->SetStringFormat2(&six);
  EXPECT_EQ(p->StringFormat1()->Pressigion(), 6);
  EXPECT_EQ(p->StringFormat2()->Pressigion(), 6);
  TNumStringFormat three;
  three.SetPressigion(3);
  p->SetStringFormat1(&three);
  EXPECT_EQ(p->StringFormat2()->Pressigion(), 3);

  p->SetValueFormat(true);
  p->SetHideSelection(false);
  p->SetMaxLength(9);
  p->SetReadOnly(true);
  // The edits are asked directly before the panel's own getters, so a panel that merely remembered
  // the settings without passing them on would fail here.
  for (TRealEdit* e : {p->Edit1(), p->Edit2()}) {
    EXPECT_TRUE(e->ValueFormat());
    EXPECT_FALSE(e->HideSelection());
    EXPECT_EQ(e->MaxLength(), 9);
    EXPECT_TRUE(e->ReadOnly());
  }
  EXPECT_TRUE(p->ValueFormat());
  EXPECT_FALSE(p->HideSelection());
  EXPECT_EQ(p->MaxLength(), 9);
  EXPECT_TRUE(p->ReadOnly());

  p->SetRaiseConvertError(true);
  EXPECT_TRUE(p->Edit2()->RaiseConvertError());
  int errors = 0;
  p->SetOnConvertError([&](TObject*) { ++errors; });
  EXPECT_TRUE(p->OnConvertError());
  EXPECT_TRUE(p->Edit2()->OnConvertError());
  EXPECT_FALSE(p->RaiseConvertError());  // the handler replaces it

  TNumStrCt shared(nullptr);
  p->SetFormatControl(&shared);
  EXPECT_EQ(p->FormatControl(), &shared);
  EXPECT_EQ(p->Edit2()->FormatControl(), &shared);
  // With a common format control both properties return the same object, unlike the two separate
  // ones at the start of this test.
  EXPECT_EQ(p->StringFormat1(), p->StringFormat2());
  // The control is declared after the panel and is therefore destroyed before it. Detaching it
  // here leaves the panel without a pointer to it by then.
  p->SetFormatControl(nullptr);
  EXPECT_EQ(p->FormatControl(), nullptr);
}

TEST(PanelProperties, NextOnEnterBelongsToTheSecondEdit) {
  auto p = NewPanel<TDComplex>();
  TEdit after(nullptr);
  // The link from the first edit to the second is internal. The panel's property reads and writes
  // the link of the second edit, so setting it must leave the inner step alone.
  EXPECT_EQ(p->Edit1()->NextOnEnter(), p->Edit2());
  EXPECT_EQ(p->NextOnEnter(), nullptr);
  p->SetNextOnEnter(&after);
  EXPECT_EQ(p->NextOnEnter(), &after);
  EXPECT_EQ(p->Edit2()->NextOnEnter(), &after);
  EXPECT_EQ(p->Edit1()->NextOnEnter(), p->Edit2());
}

TEST(PanelProperties, OnChangeComesFromTheEditsAndTextJoinsThem) {
  auto p = NewPanel<TDComplex>();
  std::vector<TObject*> senders;
  p->SetOnChange([&](TObject* Sender) { senders.push_back(Sender); });
  p->SetCValue({1, 2});
  // Writing one value changes two texts, so the handler runs twice, first edit first. The sender
  // is the edit concerned, not the panel.
  EXPECT_EQ(senders, (std::vector<TObject*>{p->Edit1(), p->Edit2()}));
  EXPECT_TRUE(p->OnChange());
  // The joined text is the first edit, the caption with its own spaces, then the second edit: "1",
  // " +_i* " and "2".
  EXPECT_EQ(p->Text(), "1 +_i* 2");
  EXPECT_EQ(p->Text1(), "1");
  EXPECT_EQ(p->Text2(), "2");

  // Setting the value from code changed both texts above without marking the panel as modified.
  EXPECT_FALSE(p->Modified());
  p->SetModified(true);
  EXPECT_TRUE(p->Edit1()->Modified());
  EXPECT_TRUE(p->Edit2()->Modified());
  p->Edit1()->SetModified(false);
  // One modified edit is enough for the panel to count as modified. Setting the property, in
  // contrast, writes to both edits.
  EXPECT_TRUE(p->Modified());
  p->SetModified(false);
  EXPECT_FALSE(p->Modified());
}

// --- Typing into the real edits ------------------------------------------------

void Type(TRealEdit* E, const char* Text) {
  // Selecting all first makes the typed keys replace the old text instead of adding to it. The
  // focus stays in this edit afterwards, so its exit handling runs only when a later step moves
  // the focus.
  E->SetFocus();
  E->SelectAll();
  QTest::keyClicks(E->Handle(), Text);
}

TEST(PanelTyping, TypedCartesianPartsAreTakenOverOnTheNextRead) {
  TPanelHost host;
  // Qt gives the keyboard focus to a widget in the active window. Without it neither the typing
  // nor the exit handling below would take place, so the test stops here.
  ASSERT_TRUE(host.Active);
  auto* d = host.Place<TDComplex>();
  Type(d->Edit1(), "3");
  EXPECT_EQ(d->ValState(), 7);  // nothing happens while typing
  QTest::keyClick(d->Edit1()->Handle(), Qt::Key_Return);  // on to the second edit
  EXPECT_TRUE(d->Edit2()->Focused());
  // The state goes from 7 to 16 * 7 = 112. The same factor links 10 and 160 in the polar test
  // below, and a later read brings the state back to a small number.
  EXPECT_EQ(d->ValState(), 112);  // leaving the first edit
  QTest::keyClicks(d->Edit2()->Handle(), "4");
  host.Other->SetFocus();
  EXPECT_TRUE(d->NewValues());
  EXPECT_EQ(d->CValue().Re, 3);
  // The read of CValue took over both edits, so the cached value already holds the second part
  // without another look at the texts.
  EXPECT_EQ(d->CachedCValue().Im, 4);
  EXPECT_EQ(Look(*d), (TPanelLook{"3", "4", 4}));
  EXPECT_FALSE(d->NewValues());
  EXPECT_EQ(d->Norm(), 5);
}

TEST(PanelTyping, TypedPolarPartsBecomeThePolarValue) {
  TPanelHost host;
  ASSERT_TRUE(host.Active);
  auto* p = host.Place<TPolarCompl>();
  Type(p->Edit1(), "2");
  Type(p->Edit2(), "1");
  host.Other->SetFocus();
  EXPECT_TRUE(p->NewValues());
  const TComplexRec v = p->CValue();
  // The state depends on the form that was read. Asking for the Cartesian value of typed polar
  // parts ends in 6, while reading the polar value in the next test ends in 10.
  EXPECT_EQ(p->ValState(), 6);
  EXPECT_EQ(p->CachedPolVal().Norm, 2);
  EXPECT_EQ(p->CachedPolVal().Arg, 1);
  // The expected parts are 2 * cos(1) and 2 * sin(1), computed in double, so they are compared
  // with a tolerance. The typed norm and angle are compared exactly.
  EXPECT_NEAR(static_cast<double>(v.Re), 2 * std::cos(1.0), 1e-15);
  EXPECT_NEAR(static_cast<double>(v.Im), 2 * std::sin(1.0), 1e-15);
}

TEST(PanelTyping, LeavingAPolarEditMarksOnlyARealChange) {
  TPanelHost host;
  ASSERT_TRUE(host.Active);
  auto* p = host.Place<TPolarCompl>();
  p->SetPolVal({1, 0.5L});
  ASSERT_EQ(p->ValState(), 10);
  p->Edit1()->SetFocus();
  p->Edit2()->SetFocus();
  host.Other->SetFocus();
  // The focus went through both edits without any typing. Marking them on exit alone would make
  // the next read replace the exact cached value with one taken from the texts.
  EXPECT_EQ(p->ValState(), 10);
  Type(p->Edit2(), "0.7");
  host.Other->SetFocus();
  EXPECT_EQ(p->ValState(), 160);
  EXPECT_EQ(p->Arg(), 0.7L);
  // Comparing with 0.7L is exact. Where long double is wider than double, a text converted in
  // double precision would fail.
  EXPECT_EQ(p->PolVal().Arg, 0.7L);
  EXPECT_EQ(p->ValState(), 10);
}

TEST(PanelTyping, TextTypedIntoTheFocusedEditIsTakenOverByARead) {
  TPanelHost host;
  ASSERT_TRUE(host.Active);
  auto* d = host.Place<TDComplex>();
  d->SetCValue({1, 2});
  Type(d->Edit2(), "9");
  ASSERT_TRUE(d->Edit2()->Focused());
  // The focus has not left the edit, so no exit handling has marked the new text. The read itself
  // has to notice that the edit differs from the cache.
  EXPECT_EQ(d->CValue().Im, 9);
  EXPECT_EQ(Look(*d), (TPanelLook{"1", "9", 4}));
}

// --- The double click of the switchable panel ------------------------------------

TEST(PanelDoubleClick, SwitchesTheViewOutsideTheEdits) {
  TPanelHost host;
  ASSERT_TRUE(host.Active);
  auto* c = host.Place<TComplex>();
  int clicks = 0;
  c->OnDblClick = [&](TObject* Sender) {
    EXPECT_EQ(Sender, c);
    ++clicks;
  };
  // At the default width the edits cover x from 0 to 63 and from 89 to 152, so 76 lies in the
  // middle of the gap and the click reaches the panel.
  const QPoint gap(76, 10);  // between the edits, on the label
  QTest::mouseDClick(c->Handle(), Qt::LeftButton, Qt::NoModifier, gap);
  EXPECT_TRUE(c->PolarView());
  EXPECT_EQ(c->Caption(), " e^i* ");
  EXPECT_EQ(Look(*c), (TPanelLook{"0", "0", 7}));
  QTest::mouseDClick(c->Handle(), Qt::LeftButton, Qt::NoModifier, gap);
  EXPECT_FALSE(c->PolarView());
  EXPECT_EQ(c->Caption(), " +_i* ");
  // The panel switches its view and still calls the handler, once for each double click on the
  // label.
  EXPECT_EQ(clicks, 2);

  // Inside an edit the double click is the edit's.
  QTest::mouseDClick(c->Edit1()->Handle(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_FALSE(c->PolarView());
  EXPECT_EQ(clicks, 2);

  // Typed values are compared and shown in the other form.
  Type(c->Edit1(), "3");
  Type(c->Edit2(), "4");
  // The second edit still has the focus when the label is clicked, so the switch has to collect
  // the typed 4 itself. From 3 and 4 it shows the norm 5 and the angle 0.9273, rounded to four
  // digits.
  QTest::mouseDClick(c->Handle(), Qt::LeftButton, Qt::NoModifier, gap);
  EXPECT_TRUE(c->PolarView());
  EXPECT_EQ(Look(*c), (TPanelLook{"5", "0.9273", 7}));
}

// --- Conversion errors -------------------------------------------------------------

TEST(PanelConversionError, BadTextStaysPendingUntilFixed) {
  auto d = NewPanel<TDComplex>();
  d->SetRaiseConvertError(true);
  d->SetCValue({1, 2});
  d->SetIm(5);
  d->Edit1()->SetText("abc");
  // The failed read leaves everything as it was: the cache keeps Re = 1, the state stays 64 and
  // the texts stand. That is why asking for the norm raises again instead of answering from the
  // old parts.
  EXPECT_THROW(d->CValue(), EConvertError);
  EXPECT_EQ(Look(*d), (TPanelLook{"ABC", "5", 64}));  // the edits are upper case
  EXPECT_THROW(d->Norm(), EConvertError);
  EXPECT_EQ(d->CachedCValue().Re, 1);
  d->Edit1()->SetText("7");
  EXPECT_EQ(d->CValue().Re, 7);
  EXPECT_EQ(Look(*d), (TPanelLook{"7", "5", 4}));

  // The polar edits are both read before anything is taken over.
  auto p = NewPanel<TPolarCompl>();
  p->SetRaiseConvertError(true);
  p->SetPolVal({1, 0.5L});
  p->SetArg(2);
  p->Edit1()->SetText("3");
  p->Edit2()->SetText("x");
  EXPECT_THROW(p->PolVal(), EConvertError);
  EXPECT_EQ(p->ValState(), 160);
  // The text of the norm was valid here and that of the angle was not. Taking over the 3 on its
  // own would leave a pair nobody entered, so the cache must still hold 1 and 0.5 together.
  EXPECT_EQ(p->CachedPolVal().Norm, 1);
  EXPECT_EQ(p->CachedPolVal().Arg, 0.5L);
  p->Edit2()->SetText("2");
  EXPECT_EQ(p->PolVal().Norm, 3);
  EXPECT_EQ(p->CachedPolVal().Arg, 2);
  EXPECT_EQ(p->ValState(), 10);
}

TEST(PanelConversionError, PastedBadTextIsReportedOnLeaving) {
  // The replaced handler collects the message texts and answers mrOk, so the error on leaving the
  // edit does not open a dialog that would wait for a user.
  std::vector<std::string> reports;
  auto previous = SetMessageBoxHandler([&](const TMessageBoxRequest& R) {
    reports.push_back(R.Text);
    return mrOk;
  });
  {
    TPanelHost host;
    ASSERT_TRUE(host.Active);
    auto* d = host.Place<TDComplex>();
    d->SetRaiseConvertError(true);
    d->Edit1()->SetFocus();
    QApplication::clipboard()->setText("1..2");
    QTest::keyClick(d->Edit1()->Handle(), Qt::Key_V, Qt::ControlModifier);
    // Confirms that the clipboard text arrived in the edit unchanged, since the exit below would
    // otherwise be tested with some other content.
    ASSERT_EQ(d->Text1(), "1..2");
    host.Other->SetFocus();
    ASSERT_EQ(reports.size(), 1u);  // the exit event's error goes to the report
    EXPECT_EQ(reports[0], "'1..2' is not a valid floating point value");
    // Not taken over, and not forgotten either: every read raises it.
    EXPECT_THROW(d->CValue(), EConvertError);
    // Even the question whether there are new values has to convert the text, so it raises instead
    // of answering yes or no.
    EXPECT_THROW(d->NewValues(), EConvertError);
    EXPECT_EQ(d->CachedCValue().Re, 0);
    Type(d->Edit1(), "5");
    host.Other->SetFocus();
    EXPECT_EQ(d->ValState(), 112);
    EXPECT_EQ(d->CValue().Re, 5);
    EXPECT_EQ(reports.size(), 1u);
  }
  // The inner block has ended, so the host was destroyed while the collecting handler was still in
  // place.
  SetMessageBoxHandler(previous);
}

// --- Published properties and form descriptions --------------------------------

std::vector<std::string> PropertyNames(const TPersistent& Instance) {
  // Keeps the order of the property list, so the comparisons below fail on a changed order as well
  // as on a missing or extra name.
  std::vector<std::string> names;
  for (const TPropInfo* p : GetPropertyList(Instance).Properties()) names.push_back(p->Name());
  return names;
}

TEST(PanelDescription, PublishedPropertiesInOrder) {
  const std::vector<std::string> common = {"Left",
                                           "Top",
                                           "Width",
                                           "Height",
                                           "Hint",
                                           "FormatControl",
                                           "StringFormat1",
                                           "StringFormat2",
                                           "ValueFormat",
                                           "NextOnEnter",
                                           "RaiseConvertError",
                                           "OnConvertError",
                                           "HideSelection",
                                           "MaxLength",
                                           "ReadOnly",
                                           "OnChange",
                                           "Anchors",
                                           "BevelInner",
                                           "BevelOuter",
                                           "BevelWidth",
                                           "Color",
                                           "Constraints",
                                           "Ctl3D",
                                           "Enabled",
                                           "Font",
                                           "FullRepaint",
                                           "HelpContext",
                                           "ParentCtl3d",
                                           "ParentColor",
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
                                           "OnEnter",
                                           "OnExit",
                                           "OnMouseDown",
                                           "OnMouseMove",
                                           "OnMouseUp"};
  auto with = [&](std::vector<std::string> Own) {
    std::vector<std::string> all = common;
    all.insert(all.end(), Own.begin(), Own.end());
    return all;
  };
  // The temporary panel lives until the end of the full expression, so the reference passed on
  // stays valid while the names are collected.
  EXPECT_EQ(PropertyNames(*NewPanel<TDComplex>()), with({"Re", "Im"}));
  EXPECT_EQ(PropertyNames(*NewPanel<TPolarCompl>()), with({"Norm", "Arg"}));
  EXPECT_EQ(PropertyNames(*NewPanel<TComplex>()), with({"PolarView"}));
  EXPECT_FALSE(GetPropertyList(*NewPanel<TComplex>()).OwnedComponentsStored());
  // Creating an object from a description looks its class up by name, so each class that can
  // appear there needs a factory. The common base is not registered and cannot be created this
  // way.
  for (const char* name : {"TDComplex", "TPolarCompl", "TComplex", "TRealEdit"}) {
    EXPECT_NE(FindClassFactory(name), nullptr) << name;
  }
  EXPECT_EQ(FindClassFactory("TCustomComplex"), nullptr);
}

// Creates a component from its description and hands it over as a P. The first pointer owns it
// until the cast has succeeded, so an object of another class is destroyed and the caller gets
// null, which the tests check before using the result.
template <class P>
std::unique_ptr<P> Reload(const std::string& Text) {
  std::unique_ptr<TComponent> c(CreateFromDescription(Text, nullptr));
  auto* p = dynamic_cast<P*>(c.get());
  EXPECT_NE(p, nullptr);
  if (p == nullptr) return nullptr;
  c.release();
  return std::unique_ptr<P>(p);
}

TEST(PanelDescription, CartesianPanelLoadsReThenIm) {
  auto d = NewPanel<TDComplex>();
  d->SetName("Cplx");
  d->SetCValue({3, 4});
  d->SetMaxLength(12);
  d->SetValueFormat(true);
  // Changing the format object directly affects this edit alone, unlike assigning the property,
  // which writes to both. The two precisions, 4 and 6, must therefore be stored separately.
  d->StringFormat2()->SetPressigion(6);
  const std::string text = WriteDescription(*d);
  // The closing brace in the searched text proves that the two parts come last, after the format
  // settings.
  EXPECT_NE(text.find("  Re = 3\n  Im = 4\n}"), std::string::npos) << text;
  EXPECT_EQ(text.find("TRealEdit"), std::string::npos) << text;

  auto r = Reload<TDComplex>(text);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Name(), "Cplx");
  // The panel creates its two edits itself. Had they been stored in the description too, loading
  // would have produced more than two components.
  EXPECT_EQ(r->ComponentCount(), 2);  // only the panel's own edits
  // Re and Im were written into the edits; the next read takes them over.
  EXPECT_EQ(Look(*r), (TPanelLook{"3", "4", 112}));
  EXPECT_EQ(r->CValue().Im, 4);
  EXPECT_EQ(r->ValState(), 4);
  EXPECT_EQ(r->MaxLength(), 12);
  EXPECT_TRUE(r->ValueFormat());
  EXPECT_EQ(r->StringFormat1()->Pressigion(), 4);
  EXPECT_EQ(r->StringFormat2()->Pressigion(), 6);
  // Writing the loaded panel again must give the same text, which also catches a difference in
  // properties not compared one by one above.
  EXPECT_EQ(WriteDescription(*r), text);
}

TEST(PanelDescription, PolarPanelLoadsNormThenArg) {
  auto p = NewPanel<TPolarCompl>();
  p->SetPolVal({2, 1});
  const std::string text = WriteDescription(*p);
  EXPECT_NE(text.find("  Norm = 2\n  Arg = 1\n}"), std::string::npos) << text;
  auto r = Reload<TPolarCompl>(text);
  ASSERT_NE(r, nullptr);
  // The norm went into the cache at the angle 0, the angle into its edit.
  EXPECT_EQ(Look(*r), (TPanelLook{"2", "1", 96}));
  EXPECT_EQ(r->CachedPolVal().Norm, 2);
  EXPECT_EQ(r->CachedPolVal().Arg, 0);
  // The read joins the pending angle with the norm. Until then the cached pair is 2 and 0, which
  // is not the stored value.
  const TPolComplRec v = r->PolVal();
  EXPECT_EQ(v.Norm, 2);
  EXPECT_EQ(v.Arg, 1);
  EXPECT_EQ(r->ValState(), 10);
  EXPECT_EQ(WriteDescription(*r), text);

  // A negative norm typed in comes back as it was, with its angle.
  auto n = NewPanel<TPolarCompl>();
  n->SetPolVal({2, 1});
  n->SetArg(1.5L);
  n->Edit1()->SetText("-2");
  // A sign typed into the edit stays in the norm, so the value is -2 at 1.5 and not 2 at a turned
  // angle. The reloaded panel must give this same pair, although it stands for the same point as
  // the other.
  ASSERT_EQ(n->PolVal().Norm, -2);
  auto rn = Reload<TPolarCompl>(WriteDescription(*n));
  ASSERT_NE(rn, nullptr);
  EXPECT_EQ(rn->PolVal().Norm, -2);
  EXPECT_EQ(rn->PolVal().Arg, 1.5L);
  EXPECT_EQ(rn->CValue().Re, n->CValue().Re);
}

// A panel read back from its description stands where it stood, at its size.
TEST(PanelDescription, PlaceAndSizeAreStored) {
  auto c = NewPanel<TComplex>();
  c->SetLeft(12);
  c->SetTop(34);
  c->SetWidth(240);
  c->SetHint("impedance");
  auto r = Reload<TComplex>(WriteDescription(*c));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Left(), 12);
  EXPECT_EQ(r->Top(), 34);
  EXPECT_EQ(r->Width(), 240);
  EXPECT_EQ(r->Height(), c->Height());
  EXPECT_EQ(r->Hint(), "impedance");
  // The edits are not part of the description. Their places follow from the restored width of 240,
  // so equal places show that loading laid them out again.
  EXPECT_EQ(Place(r->Edit2()), Place(c->Edit2()));
}

// A panel stores Ctl3D when it is off, whatever ParentCtl3d says.
TEST(PanelDescription, Ctl3DIsStoredWhenOff) {
  auto d = NewPanel<TDComplex>();
  d->SetCtl3D(true);  // clears ParentCtl3d
  std::string text = WriteDescription(*d);
  EXPECT_NE(text.find("  ParentCtl3d = false\n"), std::string::npos) << text;
  // The search is sensitive to case: "ParentCtl3d =" has a small d and does not match, so this
  // really shows that the switched-on setting itself is not written.
  EXPECT_EQ(text.find("Ctl3D ="), std::string::npos) << text;
  d->SetCtl3D(false);
  d->SetParentCtl3D(true);  // without a parent the setting stays off
  text = WriteDescription(*d);
  EXPECT_NE(text.find("  Ctl3D = false\n"), std::string::npos) << text;
  // The two settings have swapped roles: the parent setting is back to true and is left out, while
  // the one switched off is written.
  EXPECT_EQ(text.find("ParentCtl3d"), std::string::npos) << text;
}

TEST(PanelDescription, SwitchablePanelStoresItsView) {
  auto c = NewPanel<TComplex>();
  EXPECT_EQ(WriteDescription(*c).find("PolarView"), std::string::npos);
  c->SetPolVal({2, 1});
  ASSERT_TRUE(c->PolarView());
  const std::string text = WriteDescription(*c);
  EXPECT_NE(text.find("  PolarView = true\n"), std::string::npos) << text;
  auto r = Reload<TComplex>(text);
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->PolarView());
  EXPECT_EQ(r->Caption(), " e^i* ");
  // The view is stored but the value is not, so the panel comes back in polar form showing 0 and 0
  // instead of 2 and 1. For the same reason its description still equals the first one.
  EXPECT_EQ(Look(*r), (TPanelLook{"0", "0", 7}));
  EXPECT_EQ(WriteDescription(*r), text);
}

}  // namespace
}  // namespace korvane
