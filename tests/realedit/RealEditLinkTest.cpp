// Sharing a format object between number edits and format components:
// linking, unlinking, controllers going away, and assignment.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>

#include "RealEditTestSupport.h"
#include "numstrct/FormatComponent.h"
#include "rtl/Exceptions.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

namespace korvane {
namespace {

using testing::RealEditTest;
using RealEditLink = RealEditTest;

TEST_F(RealEditLink, TwoEditsOnOneFormatComponentUseItsFormat) {
  TComponent root(nullptr);
  auto* n = new TNumStrCt(&root);
  auto* a = new TRealEdit(&root);
  auto* b = new TRealEdit(&root);
  a->SetValue(1.0L / 3);
  b->SetValue(2.0L / 3);
  n->SetPressigion(3);
  a->SetFormatControl(n);  // linking shows the value under the shared format
  EXPECT_EQ(a->Text(), "0.333");
  b->SetFormatControl(n);
  EXPECT_EQ(b->Text(), "0.667");
  EXPECT_EQ(a->FormatControl(), n);
  EXPECT_EQ(b->FormatControl(), n);
  EXPECT_EQ(a->StringFormat(), n->NumStringFormat());
  EXPECT_EQ(b->StringFormat(), n->NumStringFormat());

  // A change reaches both; texts follow when they are next formatted.
  n->SetPressigion(2);
  EXPECT_EQ(a->Text(), "0.333");
  b->SetValue(2.0L / 3);
  EXPECT_EQ(b->Text(), "0.67");
  a->SetValue(0.126L);
  EXPECT_EQ(a->Text(), "0.13");
  // So does one made through an edit.
  TNumStringFormat f;
  f.SetPressigion(4);
  b->SetStringFormat(&f);
  EXPECT_EQ(n->Pressigion(), 4);
  EXPECT_EQ(a->StringFormat()->Pressigion(), 4);
}

TEST_F(RealEditLink, FormatControlAlwaysNamesTheRootController) {
  TComponent root(nullptr);
  auto* n = new TNumStrCt(&root);
  auto* a = new TRealEdit(&root);
  auto* b = new TRealEdit(&root);
  auto* c = new TRealEdit(&root);

  // An edit linked to an unlinked edit shares that edit's own format.
  a->SetFormatControl(b);
  EXPECT_EQ(a->FormatControl(), b);
  EXPECT_EQ(a->StringFormat(), b->StringFormat());
  TNumStringFormat f;
  f.SetPressigion(2);
  b->SetStringFormat(&f);
  EXPECT_EQ(a->StringFormat()->Pressigion(), 2);
  c->SetFormatControl(a);  // a is linked: c links to a's controller
  EXPECT_EQ(c->FormatControl(), b);
  EXPECT_EQ(c->StringFormat(), b->StringFormat());
  EXPECT_EQ(a->ComponentCount(), 0);  // no temporary stays behind
  EXPECT_EQ(c->ComponentCount(), 0);

  // Through an edit that is linked to a format component.
  b->SetFormatControl(n);
  EXPECT_EQ(b->StringFormat(), n->NumStringFormat());
  auto* d = new TRealEdit(&root);
  d->SetFormatControl(b);
  EXPECT_EQ(d->FormatControl(), n);
  EXPECT_EQ(d->StringFormat(), n->NumStringFormat());
  // a still names b and follows it to the object b holds now.
  EXPECT_EQ(a->FormatControl(), b);
  EXPECT_EQ(a->StringFormat(), n->NumStringFormat());
}

TEST_F(RealEditLink, AHolderAlwaysHoldsTheObjectOfTheControllerItNames) {
  // E2 -> E1, then E1 -> N, then E3 -> E2: E3 names E2's controller E1 and
  // shares the object E1 holds, N's, so N's settings reach it.
  TComponent root(nullptr);
  auto* n = new TNumStrCt(&root);
  auto* e1 = new TRealEdit(&root);
  auto* e2 = new TRealEdit(&root);
  auto* e3 = new TRealEdit(&root);
  e2->SetFormatControl(e1);
  e1->SetFormatControl(n);
  e3->SetFormatControl(e2);
  EXPECT_EQ(e3->FormatControl(), e1);
  for (TRealEdit* e : {e1, e2, e3}) EXPECT_EQ(e->StringFormat(), n->NumStringFormat());
  n->SetPressigion(3);
  e3->SetValue(1.0L / 3);
  EXPECT_EQ(e3->Text(), "0.333");
  // A format component through the linked edit E2 names E1 as well.
  TNumStrCt m(nullptr);
  m.SetFormatControl(e2);
  EXPECT_EQ(m.FormatControl(), e1);
  EXPECT_EQ(m.NumStringFormat(), n->NumStringFormat());

  // E1 goes: each holder that named it takes its own copy.
  delete e1;
  for (IFormatHolder* h : std::initializer_list<IFormatHolder*>{e2, e3, &m}) {
    EXPECT_EQ(h->FormatControl(), nullptr);
    EXPECT_NE(h->HeldFormat().get(), n->NumStringFormat());
    EXPECT_EQ(h->HeldFormat()->Pressigion(), 3);
  }
  EXPECT_NE(e2->StringFormat(), e3->StringFormat());
}

TEST_F(RealEditLink, FormatComponentLinksToAnEdit) {
  TComponent root(nullptr);
  auto* b = new TRealEdit(&root);
  auto* n = new TNumStrCt(&root);
  n->SetFormatControl(b);
  EXPECT_EQ(n->FormatControl(), b);
  EXPECT_EQ(n->NumStringFormat(), b->StringFormat());
  n->SetPressigion(5);
  EXPECT_EQ(b->StringFormat()->Pressigion(), 5);

  // Assigning an edit to a format component links it the same way, to the
  // edit's controller when the edit has one.
  auto* m = new TNumStrCt(&root);
  m->Assign(b);
  EXPECT_EQ(m->FormatControl(), b);
  auto* a = new TRealEdit(&root);
  a->SetFormatControl(m);  // m is linked to b
  EXPECT_EQ(a->FormatControl(), b);
  auto* k = new TNumStrCt(&root);
  k->Assign(a);
  EXPECT_EQ(k->FormatControl(), b);
  EXPECT_EQ(k->NumStringFormat(), b->StringFormat());
}

TEST_F(RealEditLink, ComponentsThatCannotBeControllersAreIgnored) {
  TComponent root(nullptr);
  auto* plain = new TEdit(&root);
  auto* button = new TSpeedButton(&root);
  auto* n = new TNumStrCt(&root);
  auto* a = new TRealEdit(&root);
  auto* linked = new TRealEdit(&root);
  linked->SetFormatControl(n);
  a->SetValue(1.5L);
  a->SetText("7");
  TNumStringFormat* own = a->StringFormat();
  for (TComponent* c : {static_cast<TComponent*>(plain), static_cast<TComponent*>(button), &root}) {
    SCOPED_TRACE(c->ClassName());
    EXPECT_NO_THROW(a->SetFormatControl(c));
    EXPECT_EQ(a->FormatControl(), nullptr);
    EXPECT_EQ(a->StringFormat(), own);
    EXPECT_EQ(a->Text(), "7");
    EXPECT_NO_THROW(linked->SetFormatControl(c));
    EXPECT_EQ(linked->FormatControl(), n);
    EXPECT_EQ(linked->StringFormat(), n->NumStringFormat());
  }
  EXPECT_EQ(a->ComponentCount(), 0);
  EXPECT_EQ(a->Value(), 7);  // still a changed text
}

TEST_F(RealEditLink, LinksThatWouldLeadBackAreIgnored) {
  TComponent root(nullptr);
  auto* a = new TRealEdit(&root);
  auto* b = new TRealEdit(&root);
  auto* n = new TNumStrCt(&root);
  b->SetFormatControl(a);
  n->SetFormatControl(a);
  TNumStringFormat* own = a->StringFormat();
  a->SetFormatControl(b);
  a->SetFormatControl(n);
  EXPECT_EQ(a->FormatControl(), nullptr);
  EXPECT_EQ(a->StringFormat(), own);
  EXPECT_EQ(b->FormatControl(), a);
}

TEST_F(RealEditLink, UnlinkingCopiesAllButRaiseConvertError) {
  TComponent root(nullptr);
  auto* n = new TNumStrCt(&root);
  auto* a = new TRealEdit(&root);
  n->SetFormatType(ffFixed);
  n->SetPressigion(2);
  a->SetFormatControl(n);
  a->SetValue(2);
  int calls = 0;
  a->SetOnConvertError([&](TObject*) { ++calls; });
  ASSERT_TRUE(n->RaiseConvertError());  // switched on for every holder

  TNumStringFormat* own = nullptr;
  for (TComponent* unlink : {static_cast<TComponent*>(nullptr), static_cast<TComponent*>(a)}) {
    a->SetFormatControl(n);
    a->SetFormatControl(unlink);
    EXPECT_EQ(a->FormatControl(), nullptr);
    EXPECT_NE(a->StringFormat(), n->NumStringFormat());
    EXPECT_EQ(a->StringFormat()->FormatString(), n->NumStringFormat()->FormatString());
    EXPECT_FALSE(a->StringFormat()->RaiseConvertError());
    EXPECT_EQ(a->Text(), "2.00");  // not reformatted
    own = a->StringFormat();
  }
  // Unlinking an unlinked edit changes nothing.
  a->SetFormatControl(nullptr);
  a->SetFormatControl(a);
  EXPECT_EQ(a->StringFormat(), own);

  // The handler is no longer called: a bad text reverts silently.
  a->SetText("abc");
  EXPECT_EQ(a->Value(), 2);
  EXPECT_EQ(a->Text(), "2.00");
  EXPECT_EQ(calls, 0);
}

TEST_F(RealEditLink, ControllerGoingAwayLeavesCopiesAlsoAcrossOwners) {
  auto formats = std::make_unique<TComponent>(nullptr);
  TComponent edits(nullptr);
  auto* n = new TNumStrCt(formats.get());
  auto* a = new TRealEdit(&edits);
  auto* b = new TRealEdit(&edits);
  n->SetPressigion(3);
  a->SetFormatControl(n);
  b->SetFormatControl(n);
  b->SetRaiseConvertError(true);
  formats.reset();  // destroys n

  for (TRealEdit* e : {a, b}) {
    EXPECT_EQ(e->FormatControl(), nullptr);
    EXPECT_EQ(e->StringFormat()->Pressigion(), 3);
    EXPECT_FALSE(e->StringFormat()->RaiseConvertError());
  }
  EXPECT_NE(a->StringFormat(), b->StringFormat());
  a->SetValue(1.0L / 3);
  EXPECT_EQ(a->Text(), "0.333");

  // An edit as the controller: dependents of both kinds copy its format.
  auto controller = std::make_unique<TRealEdit>(nullptr);
  auto* m = new TNumStrCt(&edits);
  TNumStringFormat f;
  f.SetPressigion(2);
  controller->SetStringFormat(&f);
  a->SetFormatControl(controller.get());
  m->SetFormatControl(controller.get());
  // Also referred to as NextOnEnter and then no more: the removal notice
  // for the link must still arrive.
  a->SetNextOnEnter(controller.get());
  a->SetNextOnEnter(nullptr);
  controller.reset();
  EXPECT_EQ(a->FormatControl(), nullptr);
  EXPECT_EQ(m->FormatControl(), nullptr);
  EXPECT_EQ(a->StringFormat()->Pressigion(), 2);
  EXPECT_EQ(m->Pressigion(), 2);
  EXPECT_NE(a->StringFormat(), m->NumStringFormat());
}

TEST_F(RealEditLink, ControllerAsNextOnEnterOfItsDependent) {
  // b depends on a; a names b as its next control and then forgets it.
  auto a = std::make_unique<TRealEdit>(nullptr);
  TComponent other(nullptr);
  auto* b = new TRealEdit(&other);
  b->SetFormatControl(a.get());
  a->SetNextOnEnter(b);
  a->SetNextOnEnter(nullptr);
  a.reset();
  EXPECT_EQ(b->FormatControl(), nullptr);
  b->SetValue(4);
  EXPECT_EQ(b->Text(), "4");
}

TEST_F(RealEditLink, DependentsGoingFirstLeaveTheControllerSound) {
  auto n = std::make_unique<TNumStrCt>(nullptr);
  {
    TRealEdit a(nullptr);
    TRealEdit b(nullptr);
    a.SetFormatControl(n.get());
    b.SetFormatControl(&a);
  }
  n->SetPressigion(4);
  EXPECT_EQ(n->FormatControl(), nullptr);
  n.reset();
}

TEST_F(RealEditLink, AssigningAnEditCopiesValueLinkAndEvents) {
  TComponent root(nullptr);
  auto* source = new TRealEdit(&root);
  source->SetText("1.5");
  QTest::keyClick(W(source), Qt::Key_Return);  // confirmed: the restore point
  source->SetValue(2.5L);
  TNumStringFormat f;
  f.SetPressigion(3);
  source->SetStringFormat(&f);
  source->SetValueFormat(true);
  source->SetRaiseConvertError(true);
  int presses = 0;
  source->SetOnEnterPress([&](TObject*) { ++presses; });
  source->SetNextOnEnter(source);

  auto* dest = new TRealEdit(&root);
  dest->Assign(source);
  EXPECT_EQ(dest->Value(), 2.5L);
  EXPECT_EQ(dest->Text(), "2.5");
  EXPECT_EQ(dest->FormatControl(), nullptr);
  EXPECT_NE(dest->StringFormat(), source->StringFormat());
  EXPECT_EQ(dest->StringFormat()->Pressigion(), 3);
  EXPECT_TRUE(dest->RaiseConvertError());
  EXPECT_FALSE(dest->ValueFormat());
  EXPECT_EQ(dest->NextOnEnter(), nullptr);
  QTest::keyClick(W(dest), Qt::Key_Return);
  EXPECT_EQ(presses, 1);
  QTest::keyClick(W(dest), Qt::Key_Escape);
  EXPECT_EQ(dest->Text(), "2.5");  // Enter confirmed 2.5

  auto* other = new TRealEdit(&root);
  other->Assign(source);
  QTest::keyClick(W(other), Qt::Key_Escape);
  EXPECT_EQ(other->Text(), "1.5");  // the source's restore point

  // A linked source passes its link on.
  auto* n = new TNumStrCt(&root);
  source->SetFormatControl(n);
  dest->Assign(source);
  EXPECT_EQ(dest->FormatControl(), n);
  EXPECT_EQ(dest->StringFormat(), n->NumStringFormat());
  // An edit already linked the same way still shows the assigned value.
  source->SetValue(8);
  dest->Assign(source);
  EXPECT_EQ(dest->Text(), "8");
}

TEST_F(RealEditLink, AssigningUnrelatedClassesFails) {
  TRealEdit e(nullptr);
  TEdit plain(nullptr);
  TNumStringFormat f;
  for (TPersistent* p : {static_cast<TPersistent*>(&plain), static_cast<TPersistent*>(&f)}) {
    try {
      e.Assign(p);
      ADD_FAILURE() << "no error for " << p->ClassName();
    } catch (const EConvertError& E) {
      EXPECT_EQ(std::string(E.what()), "Cannot assign a " + p->ClassName() + " to a TRealEdit");
    }
  }
  EXPECT_THROW(plain.Assign(&e), EConvertError);
}

}  // namespace
}  // namespace korvane
