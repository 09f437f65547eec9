#include <gtest/gtest.h>

#include <memory>

#include "SeparatorGuard.h"
#include "numstrct/NumStrCt.h"
#include "rtl/Exceptions.h"
#include "rtl/Separators.h"

using namespace korvane;

namespace {

// Stands in for a number edit: a controller of another class that holds its
// own format and links format components to itself through AssignTo.
class TFakeEdit : public TComponent, public IFormatHolder {
  KORVANE_CLASS(TFakeEdit)
 public:
  explicit TFakeEdit(TComponent* AOwner)
      : TComponent(AOwner), FFormat(std::make_shared<TNumStringFormat>()) {}
  TComponent* FormatControl() const override { return nullptr; }
  std::shared_ptr<TNumStringFormat> HeldFormat() const override { return FFormat; }
  void FollowFormat(const std::shared_ptr<TNumStringFormat>&) override {}  // never linked
  TComponent* Watched() const { return FWatched; }
  void Watch(TComponent* C) {
    FWatched = C;
    FreeNotification(C);
  }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation == opRemove && AComponent == FWatched) FWatched = nullptr;
    TComponent::Notification(AComponent, Operation);
  }
  void AssignTo(TPersistent* Dest) override {
    if (auto* n = As<TNumStrCt>(Dest)) {
      n->AssignFormatControl(this, FFormat);
      return;
    }
    TComponent::AssignTo(Dest);
  }

 private:
  std::shared_ptr<TNumStringFormat> FFormat;
  TComponent* FWatched = nullptr;
};

using FormatComponent = korvane::testing::SeparatorTest;

void ExpectSameSettings(const TNumStringFormat& A, const TNumStringFormat& B) {
  EXPECT_EQ(A.FormatType(), B.FormatType());
  EXPECT_EQ(A.Pressigion(), B.Pressigion());
  EXPECT_EQ(A.Width(), B.Width());
  EXPECT_EQ(A.FormatString(), B.FormatString());
  EXPECT_EQ(A.GetDecSeparator(), B.GetDecSeparator());
  EXPECT_EQ(A.DefaultDec(), B.DefaultDec());
}

}  // namespace

TEST_F(FormatComponent, LinkedComponentsShareOneObject) {
  TComponent form(nullptr);
  auto* n1 = new TNumStrCt(&form);
  auto* n2 = new TNumStrCt(&form);
  std::weak_ptr<TNumStringFormat> own2 = n2->HeldFormat();

  n2->SetFormatControl(n1);
  EXPECT_EQ(n2->FormatControl(), n1);
  EXPECT_EQ(n2->NumStringFormat(), n1->NumStringFormat());
  EXPECT_TRUE(own2.expired());  // its own object was let go

  n2->SetPressigion(3);
  EXPECT_EQ(n1->Pressigion(), 3);
  n1->SetWidth(8);
  n1->SetFormatType(ffFixed);
  EXPECT_EQ(n2->NumStringFormat()->NumString(1.5), "   1.500");
  n2->SetDecSeparator(',');
  EXPECT_EQ(n1->GetDecSeparator(), ',');
  EXPECT_FALSE(n1->DefaultDec());

  TNumStringFormat other;
  other.SetFormatType(ffExponent);
  n2->SetNumStringFormat(&other);
  EXPECT_EQ(n1->FormatType(), ffExponent);
  EXPECT_TRUE(n1->DefaultDec());  // the copied policy: back to the system separator
  other.SetPressigion(5);
  n2->Assign(&other);  // a format object is copied into the shared one
  EXPECT_EQ(n1->Pressigion(), 5);
  EXPECT_EQ(n2->FormatControl(), n1);
  EXPECT_NE(n1->NumStringFormat(), &other);

  // An unrelated source: the standard assignment error, nothing changes.
  TComponent plain(nullptr);
  try {
    n2->Assign(&plain);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TComponent to a TNumStrCt");
  }
  n2->SetFormatControl(&plain);  // cannot be a controller: ignored without an error
  EXPECT_EQ(n2->FormatControl(), n1);
}

TEST_F(FormatComponent, UnlinkingGivesACopyWithoutRaiseConvertError) {
  TNumStrCt controller(nullptr);
  TNumStrCt a(nullptr), b(nullptr);
  controller.SetFormatType(ffFixed);
  controller.SetPressigion(2);
  controller.SetDecSeparator('x');
  controller.SetRaiseConvertError(true);
  a.SetFormatControl(&controller);
  b.SetFormatControl(&controller);

  a.SetFormatControl(nullptr);
  b.SetFormatControl(&b);  // the component itself unlinks it too
  for (TNumStrCt* n : {&a, &b}) {
    EXPECT_EQ(n->FormatControl(), nullptr);
    EXPECT_NE(n->NumStringFormat(), controller.NumStringFormat());
    ExpectSameSettings(*n->NumStringFormat(), *controller.NumStringFormat());
    EXPECT_FALSE(n->RaiseConvertError());
    EXPECT_EQ(n->NumStringFormat()->NumString(1.5), "1x50");
  }
  EXPECT_TRUE(controller.RaiseConvertError());
  a.SetPressigion(4);
  EXPECT_EQ(controller.Pressigion(), 2);

  // On a component that is not linked, nil and itself change nothing.
  TNumStringFormat* held = a.NumStringFormat();
  a.SetFormatControl(nullptr);
  a.SetFormatControl(&a);
  EXPECT_EQ(a.NumStringFormat(), held);
}

TEST_F(FormatComponent, GoneControllerLeavesEachHolderACopy) {
  // The holders have another owner than the controller.
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* controller = new TNumStrCt(owner.get());
  TComponent form(nullptr);
  auto* a = new TNumStrCt(&form);
  auto* b = new TNumStrCt(&form);
  a->SetFormatControl(controller);
  b->SetFormatControl(controller);
  controller->SetPressigion(3);
  controller->SetRaiseConvertError(true);
  std::weak_ptr<TNumStringFormat> shared = controller->HeldFormat();

  owner.reset();
  EXPECT_TRUE(shared.expired());
  for (TNumStrCt* n : {a, b}) {
    EXPECT_EQ(n->FormatControl(), nullptr);
    EXPECT_EQ(n->Pressigion(), 3);
    EXPECT_FALSE(n->RaiseConvertError());
    EXPECT_EQ(n->NumStringFormat()->NumString(1.0 / 3), "0.333");
  }
  EXPECT_NE(a->NumStringFormat(), b->NumStringFormat());

  // A controller and its holder under one owner, destroyed together.
  auto* c2 = new TNumStrCt(&form);
  auto* d2 = new TNumStrCt(&form);
  d2->SetFormatControl(c2);
  delete c2;
  EXPECT_EQ(d2->FormatControl(), nullptr);
  d2->SetWidth(4);
}

TEST_F(FormatComponent, AHolderMovedToAnotherOwnerIsStillToldOfItsController) {
  // O owns X and H, H linked to X; H moves to O2 (O's removal notice about
  // H reaches X); X then goes: H must hear of it.
  TComponent o(nullptr), o2(nullptr);
  auto* x = new TNumStrCt(&o);
  auto* h = new TNumStrCt(&o);
  h->SetFormatControl(x);
  x->SetPressigion(4);
  o2.InsertComponent(h);
  EXPECT_EQ(h->FormatControl(), x);
  delete x;
  EXPECT_EQ(h->FormatControl(), nullptr);
  EXPECT_EQ(h->Pressigion(), 4);
  TNumStrCt y(nullptr);
  y.SetFormatControl(h);
  EXPECT_EQ(y.FormatControl(), h);
  EXPECT_EQ(y.HeldFormat(), h->HeldFormat());
}

TEST_F(FormatComponent, LinkingToALinkedComponentNamesItsController) {
  TNumStrCt root(nullptr), middle(nullptr), last(nullptr);
  middle.SetFormatControl(&root);
  last.SetFormatControl(&middle);
  EXPECT_EQ(last.FormatControl(), &root);
  EXPECT_EQ(last.NumStringFormat(), root.NumStringFormat());

  // The controller naming one of its holders: it already shares their
  // object, and a link to itself would have no end.
  root.SetFormatControl(&middle);
  EXPECT_EQ(root.FormatControl(), nullptr);
  EXPECT_EQ(root.NumStringFormat(), middle.NumStringFormat());

  // A controller that links elsewhere keeps naming its holders' controller
  // for them, and they follow it to its new object.
  TNumStrCt other(nullptr);
  root.SetFormatControl(&other);
  EXPECT_EQ(root.NumStringFormat(), other.NumStringFormat());
  EXPECT_EQ(middle.FormatControl(), &root);
  EXPECT_EQ(middle.NumStringFormat(), other.NumStringFormat());
  EXPECT_EQ(last.NumStringFormat(), other.NumStringFormat());
  // A ring is refused however long: other -> last would lead back to other.
  other.SetFormatControl(&last);
  EXPECT_EQ(other.FormatControl(), nullptr);
}

TEST_F(FormatComponent, UnlinkingKeepsTheControllersOwnRemovalNotice) {
  // The controller watches the component for a reason of its own (as an edit
  // watches its next control); the component unlinking must not silence it.
  TFakeEdit edit(nullptr);
  auto* n = new TNumStrCt(nullptr);
  edit.Watch(n);
  n->SetFormatControl(&edit);
  n->SetFormatControl(nullptr);
  TNumStrCt other(nullptr);
  n->SetFormatControl(&edit);
  n->SetFormatControl(&other);  // relinking elsewhere, too
  delete n;
  EXPECT_EQ(edit.Watched(), nullptr);
}

TEST_F(FormatComponent, AssignLinksComponentsAndCopiesFormats) {
  TNumStrCt x(nullptr), y(nullptr), z(nullptr);
  y.Assign(&x);
  EXPECT_EQ(y.FormatControl(), &x);
  EXPECT_EQ(y.NumStringFormat(), x.NumStringFormat());
  x.AssignTo(&z);
  EXPECT_EQ(z.FormatControl(), &x);
  z.Assign(&z);  // itself: nothing
  EXPECT_EQ(z.FormatControl(), &x);

  // Between a component and a format object the settings are copied.
  TNumStringFormat f;
  f.SetFormatType(ffExponent);
  f.SetDecSeparator(',');
  x.Assign(&f);
  ExpectSameSettings(*x.NumStringFormat(), f);
  TNumStringFormat g;
  g.Assign(&x);
  ExpectSameSettings(g, f);
  TNumStringFormat h;
  y.AssignTo(&h);
  ExpectSameSettings(h, f);
}

TEST_F(FormatComponent, AnotherKindOfControllerPlugsIn) {
  TComponent form(nullptr);
  auto* edit = new TFakeEdit(&form);
  auto* n = new TNumStrCt(&form);
  auto* m = new TNumStrCt(&form);
  n->SetFormatControl(edit);
  EXPECT_EQ(n->FormatControl(), edit);
  EXPECT_EQ(n->HeldFormat(), edit->HeldFormat());
  m->SetFormatControl(n);  // names the edit, the root controller
  EXPECT_EQ(m->FormatControl(), edit);
  n->SetPressigion(2);
  EXPECT_EQ(edit->HeldFormat()->Pressigion(), 2);

  delete edit;
  EXPECT_EQ(n->FormatControl(), nullptr);
  EXPECT_EQ(m->FormatControl(), nullptr);
  EXPECT_EQ(m->Pressigion(), 2);
}
