/*
 * Exercises published properties on a small class chain of its own. RegisterThings fills the
 * lists, base class first; the tests then look a property up by object and name and use it to
 * read, write, check a range or decide on storing. The same registration records methods, which
 * lets an event handler be bound by name and later asked for that name. The lists last for the
 * whole process, so each test calls RegisterThings first and may find it already done.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "rtl/Properties.h"
#include "rtl/RunOnce.h"

using namespace korvane;

namespace {

enum TMood { mdCalm, mdHappy, mdGrim };

class TBaseThing : public TComponent {
  KORVANE_CLASS(TBaseThing)
 public:
  using TComponent::TComponent;
  int32_t Size() const { return FSize; }
  void SetSize(int32_t V) { FSize = V; }
  std::string Label;
  TComponent* Peer = nullptr;

 private:
  // Equals the Default(3) registered for Size, so a fresh object has nothing to store for it.
  int32_t FSize = 3;
};

class TDerivedThing : public TBaseThing {
  KORVANE_CLASS(TDerivedThing)
 public:
  using TBaseThing::TBaseThing;
  TMood Mood = mdCalm;
  Extended Level = 0;
  bool Flag = false;
  char Sep = '.';
  int8_t Tiny = 0;
  TNotifyEvent OnPoke;
  // Predicate for StoredWhen: Sep is stored once it differs from the '.' it starts with.
  bool WantsSep() const { return Sep != '.'; }
  void Poked(TObject*) { ++Pokes; }
  int Pokes = 0;
};

// Registered nowhere: it uses the list of its nearest registered base.
class TUnlistedThing : public TDerivedThing {
 public:
  using TDerivedThing::TDerivedThing;
};

void RegisterThings() {
  // A second run would add names already in the lists, which Add refuses with std::logic_error.
  RunOnce([] {
    RegisterEnumNames<TMood>({"mdCalm", "mdHappy", "mdGrim"});
    // The base list has to exist before a derived one can be published on top of it.
    auto b = Published<TBaseThing, TComponent>();
    // Size goes through its getter and setter; the fields below are passed twice, once for reading
    // and once for writing.
    b.Add<int32_t>("Size", &TBaseThing::Size, &TBaseThing::SetSize).Default(3);
    b.Add<std::string>("Label", &TBaseThing::Label, &TBaseThing::Label);
    b.Add<TComponent*>("Peer", &TBaseThing::Peer, &TBaseThing::Peer);
    auto d = Published<TDerivedThing, TBaseThing>();
    d.Add<TMood>("Mood", &TDerivedThing::Mood, &TDerivedThing::Mood).Default(mdCalm);
    d.Add<Extended>("Level", &TDerivedThing::Level, &TDerivedThing::Level);
    d.Add<bool>("Flag", &TDerivedThing::Flag, &TDerivedThing::Flag).AlwaysStored();
    d.Add<char>("Sep", &TDerivedThing::Sep, &TDerivedThing::Sep)
        .StoredWhen(&TDerivedThing::WantsSep);
    // The range is narrower than int8_t allows, so SetOrd has to check it and not just the type.
    d.Add<int8_t>("Tiny", &TDerivedThing::Tiny, &TDerivedThing::Tiny).Range(-1, 18).Stored(false);
    d.Add<TNotifyEvent>("OnPoke", &TDerivedThing::OnPoke, &TDerivedThing::OnPoke);
    d.Method("Poked", &TDerivedThing::Poked);
  });
}

std::vector<std::string> Names(const TPropertyList& L) {
  std::vector<std::string> names;
  for (const TPropInfo* p : L.Properties()) names.push_back(p->Name());
  return names;
}

}  // namespace

TEST(Properties, ListsFollowDeclarationOrderBaseFirst) {
  RegisterThings();
  TUnlistedThing unlisted(nullptr);
  TBaseThing base(nullptr);
  // Only a TPersistent reference is passed, so the list must come from the object's run-time
  // class. TUnlistedThing has none of its own, and the search ends at TDerivedThing.
  const TPersistent& asPersistent = unlisted;
  const TPropertyList& list = GetPropertyList(asPersistent);
  EXPECT_EQ(list.ClassName(), "TDerivedThing");
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Size", "Label", "Peer", "Mood", "Level", "Flag",
                                                   "Sep", "Tiny", "OnPoke"}));
  EXPECT_EQ(Names(GetPropertyList(base)), (std::vector<std::string>{"Size", "Label", "Peer"}));
  // Lookup ignores case, and a name the class does not have gives nullptr.
  EXPECT_EQ(FindProperty(unlisted, "mood")->Kind(), pkEnumeration);
  EXPECT_EQ(FindProperty(base, "Mood"), nullptr);
  EXPECT_TRUE(GetPropertyList(TComponent(nullptr)).Properties().empty());
}

TEST(Properties, StoringRules) {
  RegisterThings();
  TDerivedThing t(nullptr);
  auto stored = [&](const char* Name) { return FindProperty(t, Name)->IsStored(t); };
  // Defaults, implicit rules (text not empty, reference not nil, real not 0,
  // event assigned), always, never, predicate.
  EXPECT_FALSE(stored("Size"));
  EXPECT_FALSE(stored("Label"));
  EXPECT_FALSE(stored("Peer"));
  EXPECT_FALSE(stored("Mood"));
  EXPECT_FALSE(stored("Level"));
  EXPECT_TRUE(stored("Flag"));
  EXPECT_FALSE(stored("Sep"));
  EXPECT_FALSE(stored("OnPoke"));
  t.SetSize(4);
  t.Label = "x";
  t.Peer = &t;
  t.Mood = mdGrim;
  t.Level = -0.5;
  t.Sep = ',';
  // A value other than the initial one shows that Stored(false) wins whatever Tiny holds.
  t.Tiny = 5;
  t.OnPoke = [](TObject*) {};
  for (const char* name : {"Size", "Label", "Peer", "Mood", "Level", "Flag", "Sep", "OnPoke"}) {
    EXPECT_TRUE(stored(name)) << name;
  }
  EXPECT_FALSE(stored("Tiny"));
}

TEST(Properties, TypedAccessChecksRangesAndClasses) {
  RegisterThings();
  TDerivedThing t(nullptr);
  TComponent plain(nullptr);
  const TPropInfo& tiny = *FindProperty(t, "Tiny");
  tiny.SetOrd(t, 18);
  EXPECT_EQ(t.Tiny, 18);
  EXPECT_THROW(tiny.SetOrd(t, 19), EConvertError);
  EXPECT_EQ(tiny.MinValue(), -1);

  const TPropInfo& sep = *FindProperty(t, "Sep");
  // 0xA0 is 160. Where char is signed the field then holds -96, yet GetOrd gives 160 back, so
  // characters count as 0 to 255.
  sep.SetOrd(t, 0xA0);
  EXPECT_EQ(t.Sep, '\xA0');
  EXPECT_EQ(sep.GetOrd(t), 0xA0);

  const TPropInfo& mood = *FindProperty(t, "Mood");
  EXPECT_EQ(*mood.Names(), (std::vector<std::string>{"mdCalm", "mdHappy", "mdGrim"}));
  // Three names make the ordinals 0 to 2, so 3 is the first one refused.
  EXPECT_THROW(mood.SetOrd(t, 3), EConvertError);

  const TPropInfo& peer = *FindProperty(t, "Peer");
  peer.SetComponent(t, &plain);
  EXPECT_EQ(t.Peer, &plain);
  EXPECT_EQ(peer.ReferenceClassName(), "TComponent");

  // Asking a property for another kind, or for another class's instance, is a programming error.
  EXPECT_THROW(mood.GetFloat(t), std::logic_error);
  // plain is a TComponent and has no Mood to read.
  EXPECT_THROW(mood.GetOrd(plain), EInvalidCast);
}

TEST(Properties, MethodsBindByNameAndKeepTheirName) {
  RegisterThings();
  TDerivedThing root(nullptr);
  TDerivedThing other(nullptr);
  // The name is matched without regard to case, but the handler reports the registered spelling.
  TNotifyEvent h = BindMethod<TNotifyEvent>(root, "poked");
  EXPECT_EQ(HandlerMethodName(h), "Poked");
  h(nullptr);
  EXPECT_EQ(root.Pokes, 1);

  other.OnPoke = h;
  const TPropInfo& ev = *FindProperty(other, "OnPoke");
  EXPECT_EQ(ev.EventMethodName(other, &root), "Poked");
  EXPECT_EQ(ev.EventMethodName(other, &other), "");  // bound to another root
  // A plain lambda has no method name but still counts as assigned.
  other.OnPoke = [](TObject*) {};
  EXPECT_EQ(ev.EventMethodName(other, &root), "");
  EXPECT_TRUE(ev.EventAssigned(other));

  EXPECT_THROW(BindMethod<TNotifyEvent>(root, "Nothing"), EFilerError);
  // The method exists but takes no int, so the signature must match as well as the name.
  EXPECT_THROW((BindMethod<std::function<void(TObject*, int)>>(root, "Poked")), EFilerError);
}

TEST(Properties, RegistrationMistakesAreRefused) {
  RegisterThings();
  struct TNoList : TComponent {
    KORVANE_CLASS(TNoList)
   public:
    using TComponent::TComponent;
  };
  struct TOnTop : TNoList {
    KORVANE_CLASS(TOnTop)
   public:
    using TNoList::TNoList;
  };
  EXPECT_THROW((Published<TOnTop, TNoList>()), std::logic_error);  // base not registered
  auto derived = Published<TDerivedThing, TBaseThing>();
  // Differs from the registered Flag in case alone, which makes it a duplicate.
  EXPECT_THROW(derived.Add<bool>("flag", &TDerivedThing::Flag, &TDerivedThing::Flag),
               std::logic_error);
  auto base = Published<TBaseThing, TComponent>();
  // TBaseThing has a registered descendant: a new property would come after the descendant's.
  EXPECT_THROW(base.Add<int32_t>("Other", &TBaseThing::Size, &TBaseThing::SetSize),
               std::logic_error);
}
