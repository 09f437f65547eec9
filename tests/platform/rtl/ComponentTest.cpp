#include <gtest/gtest.h>

#include <vector>

#include "rtl/Component.h"
#include "rtl/Exceptions.h"

using namespace korvane;

namespace {

// Records the removal notices it receives, and forgets the watched pointer.
class TWatcher : public TComponent {
  KORVANE_CLASS(TWatcher)
 public:
  using TComponent::TComponent;
  TComponent* Watched = nullptr;
  std::vector<TComponent*> Removed;
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation == opRemove) {
      Removed.push_back(AComponent);
      if (AComponent == Watched) Watched = nullptr;
    }
    TComponent::Notification(AComponent, Operation);
  }
};

}  // namespace

TEST(Component, OwnerDestroysOwnedAndOwnedLeavesOwner) {
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* a = new TComponent(owner.get());
  auto* b = new TComponent(owner.get());
  a->SetName("First");
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->FindComponent("first"), a);
  delete b;
  EXPECT_EQ(owner->ComponentCount(), 1);
  EXPECT_EQ(owner->Components(0), a);
  owner.reset();  // destroys a; AddressSanitizer sees any use after free
}

TEST(Component, FreeNotificationAcrossOwnersAndSiblings) {
  TWatcher watcherOwner(nullptr);
  auto* sibling = new TWatcher(&watcherOwner);
  auto other = std::make_unique<TComponent>(nullptr);
  TWatcher far(nullptr);
  far.Watched = other.get();
  other->FreeNotification(&far);
  auto* inSameOwner = new TComponent(&watcherOwner);
  sibling->Watched = inSameOwner;

  TComponent* otherPtr = other.get();
  other.reset();
  ASSERT_EQ(far.Removed.size(), 1u);
  EXPECT_EQ(far.Removed[0], otherPtr);
  EXPECT_EQ(far.Watched, nullptr);

  delete inSameOwner;  // siblings hear of it through the owner
  EXPECT_EQ(sibling->Watched, nullptr);
}

TEST(Component, RemovedFreeNotificationIsNotSent) {
  TWatcher w(nullptr);
  {
    TComponent c(nullptr);
    c.FreeNotification(&w);
    c.RemoveFreeNotification(&w);
  }
  EXPECT_TRUE(w.Removed.empty());
}

TEST(Component, ReferencesStayNotifiedWhateverHappensToOwners) {
  // W watches X; both belong to O. W moves to another owner, which sends
  // O's removal notice about W to X: the link must survive it.
  TComponent o(nullptr), o2(nullptr);
  auto* x = new TComponent(&o);
  auto* w = new TWatcher(&o);
  w->Watched = x;
  x->FreeNotification(w);
  o2.InsertComponent(w);
  delete x;
  EXPECT_EQ(w->Watched, nullptr);

  // X moves away from W's owner and is destroyed there.
  auto* y = new TComponent(&o2);
  w->Watched = y;
  y->FreeNotification(w);
  o.InsertComponent(y);
  delete y;
  EXPECT_EQ(w->Watched, nullptr);

  // Two references over the same pair of components: letting go of one
  // keeps the notice for the other.
  TWatcher a(nullptr);
  auto b = std::make_unique<TWatcher>(nullptr);
  a.Watched = b.get();
  a.FreeNotification(b.get());
  b->Watched = &a;
  b->FreeNotification(&a);
  b->Watched = nullptr;
  b->RemoveFreeNotification(&a);
  b.reset();
  EXPECT_EQ(a.Watched, nullptr);
}

TEST(Component, DestroyingStateIsSetForOwnedComponents) {
  struct TProbe : TComponent {
    using TComponent::TComponent;
    bool* Seen = nullptr;
    ~TProbe() override {
      *Seen = HasState(csDestroying) || Owner() == nullptr || Owner()->HasState(csDestroying);
    }
  };
  bool seen = false;
  {
    TComponent owner(nullptr);
    auto* p = new TProbe(&owner);
    p->Seen = &seen;
  }
  EXPECT_TRUE(seen);
}

TEST(Persistent, AssignErrorNamesBothClasses) {
  TComponent a(nullptr), b(nullptr);
  try {
    a.Assign(&b);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TComponent to a TComponent");
  }
  try {
    a.Assign(nullptr);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a nil to a TComponent");
  }
}
