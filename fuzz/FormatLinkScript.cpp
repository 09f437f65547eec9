/*
 * Runs a string of bytes as a script over a small world of format components, number edits and
 * complex panels, which share format objects through links. Each step takes an operation and its
 * operands from the bytes, and the links are then checked against a record of what is alive. A
 * watcher keeps that record from destruction notices, whoever does the destroying. Owners and host
 * widget are replaced as soon as a step destroys them, so later steps can rely on them.
 */
#include "FormatLinkScript.h"

#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "complex/panels/ComplexKinds.h"
#include "numstrct/FormatComponent.h"
#include "realedit/RealEdit.h"
#include "rtl/Exceptions.h"
#include "vcl/Forms.h"

namespace korvane::fuzz {

namespace {

// Told of every component of the world when it is destroyed.
class TWorldWatch : public TComponent {
 public:
  TWorldWatch() : TComponent(nullptr) {}
  // Holds the edits inside panels too. The pointers are only compared, so asking about a destroyed
  // component does not touch its memory.
  std::set<const TComponent*> Alive;
  // The components the script made, alive, in the order they were made
  // (not the edits inside panels).
  std::vector<TComponent*> Made;

  // FreeNotification is what brings the destruction notice; a component left out of it would stay
  // listed after its death.
  void Watch(TComponent* C, bool ByScript) {
    Alive.insert(C);
    if (ByScript) Made.push_back(C);
    FreeNotification(C);
  }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    // Destruction notices only: this watch owns nothing and nobody owns it.
    // Forgetting at once matters: a new component may take the same place.
    if (Operation == opRemove) {
      Alive.erase(AComponent);
      Made.erase(std::remove(Made.begin(), Made.end(), AComponent), Made.end());
    }
    TComponent::Notification(AComponent, Operation);
  }
};

class TWorld {
 public:
  TWorld() {
    EnsureQtApplication();
    for (auto& o : FOwners) o = NewOwner();
    NewHost();
  }
  // The owners go first and take what they own with them, and the watch drops those from its list.
  // Items() returns a copy, so the list may shrink while the loop deletes.
  ~TWorld() {
    for (TComponent* o : FOwners) delete o;
    // What is left has no owner (created so, or moved out of one).
    for (TComponent* c : Items()) {
      if (c->Owner() == nullptr) delete c;
    }
    delete FHost;
  }

  void Step(TFuzzInput& In) {
    switch (In.Byte() % loCount) {
      case loCreate: Create(In.Byte(), In.Byte()); break;
      case loLink:
        // The second byte is read only if there is an item to link, so the same bytes can mean
        // different steps in an empty world.
        if (auto* a = Pick(Items(), In.Byte())) {
          if (TComponent* t = Pick(Targets(), In.Byte())) SetFormatControl(a, t);
        }
        break;
      case loUnlink:
        if (auto* a = Pick(Items(), In.Byte())) SetFormatControl(a, nullptr);
        break;
      case loLinkSelf:
        if (auto* a = Pick(Items(), In.Byte())) SetFormatControl(a, a);
        break;
      case loReown:
        if (auto* a = Pick(Items(), In.Byte())) {
          // 0 to 2 name the new owner; 3 takes the component out of its owner and leaves it with
          // none.
          const uint8_t k = In.Byte() % 4;
          if (k < 3) {
            FOwners[k]->InsertComponent(a);
          } else if (a->Owner() != nullptr) {
            a->Owner()->RemoveComponent(a);
          }
        }
        break;
      case loDestroy:
        if (auto* a = Pick(Items(), In.Byte())) delete a;
        break;
      case loDestroyOwner: {
        const uint8_t k = In.Byte() % 3;
        delete FOwners[k];
        FOwners[k] = NewOwner();
        break;
      }
      case loSettings: {
        auto* t = Pick(Targets(), In.Byte());
        // Gives -1 to 18: byte 0 gives -1, byte 19 gives 18, byte 20 gives -1 again. The setting
        // goes to the held format object, which linked holders share.
        const auto precision = static_cast<TPressigionRange>(In.Byte() % 20 - 1);
        if (auto* h = dynamic_cast<IFormatHolder*>(t)) h->HeldFormat()->SetPressigion(precision);
        break;
      }
      case loValue:
        if (auto* e = Pick(Edits(), In.Byte())) {
          // Sevenths seldom end as decimals, so the edit has to round its text; adding a digit and
          // asking for the value then takes the way back from text to number.
          e->SetValue(static_cast<Extended>(In.Take<int16_t>()) / 7);
          e->SetText(e->Text() + "5");
          e->Value();
        }
        break;
      case loPlaceInWidget: {
        auto* c = Pick(Controls(), In.Byte());
        const bool layout = (In.Byte() & 1) != 0;
        if (c == nullptr || c->Parent() != nullptr) break;
        if (layout) {
          FHost->layout()->addWidget(c->Handle());
        } else {
          c->SetParentWidget(FHost);
        }
        break;
      }
      case loDestroyWidget:
        // Qt deletes child widgets with their parent, so the controls standing in the host lose
        // their widgets from outside.
        delete FHost;
        NewHost();
        break;
      case loNextOnEnter:
        if (auto* e = Pick(Edits(), In.Byte())) {
          const auto controls = Controls();
          // Used without a modulo on purpose: with 3 controls, bytes 0 to 2 choose one and all
          // higher bytes clear the link.
          const uint8_t i = In.Byte();
          e->SetNextOnEnter(i < controls.size() ? controls[i] : nullptr);
        }
        break;
      case loAssign:
        if (auto* a = Pick(Items(), In.Byte())) {
          TComponent* t = Pick(Targets(), In.Byte());
          try {
            a->Assign(t);
          } catch (const Exception&) {
          }
        }
        break;
    }
  }

  void Check() const {
    const auto targets = Targets();
    for (TComponent* t : targets) {
      // Not tested for null, since Create makes only holders and panels, and Targets puts a
      // panel's two edits in its place. A new kind in Create has to keep to this.
      const auto* h = dynamic_cast<const IFormatHolder*>(t);
      if (h->HeldFormat() == nullptr) Fail("a holder holds no format object");
      TComponent* c = h->FormatControl();
      if (c == nullptr) continue;
      // Has to come before the cast below, which reads the object itself.
      if (FWatch.Alive.count(c) == 0) Fail("a holder names a destroyed controller");
      const auto* ch = dynamic_cast<const IFormatHolder*>(c);
      if (ch == nullptr) Fail("a holder names a controller that holds no format");
      if (ch->HeldFormat() != h->HeldFormat())
        Fail("a holder does not hold its controller's format object");
      // A ring that does not pass through t never meets it, so the steps are limited too. With 3
      // targets and links t to c, c to d, d to c, the walk visits c, d, c and fails on the fourth
      // step.
      size_t steps = 0;
      for (const TComponent* r = c; r != nullptr;) {
        if (r == t || ++steps > targets.size()) Fail("the links form a ring");
        const auto* rh = dynamic_cast<const IFormatHolder*>(r);
        r = rh != nullptr ? rh->FormatControl() : nullptr;
      }
    }
    for (TRealEdit* e : Edits()) {
      if (e->NextOnEnter() != nullptr && FWatch.Alive.count(e->NextOnEnter()) == 0) {
        Fail("an edit names a destroyed next control");
      }
    }
  }

 private:
  static TComponent* NewOwner() { return new TComponent(nullptr); }

  void NewHost() {
    FHost = new QWidget;
    new QVBoxLayout(FHost);
  }

  void Create(uint8_t Kind, uint8_t OwnerIndex) {
    // Remainder 3 makes a component without an owner, which the world's destructor has to delete
    // itself.
    TComponent* owner = OwnerIndex % 4 < 3 ? FOwners[OwnerIndex % 4] : nullptr;
    TComponent* c = nullptr;
    switch (Kind % 5) {
      case 0: c = new TNumStrCt(owner); break;
      case 1: c = new TRealEdit(owner); break;
      case 2: c = new TDComplex(owner); break;
      case 3: c = new TPolarCompl(owner); break;
      default: c = new TComplex(owner); break;
    }
    FWatch.Watch(c, true);
    if (auto* panel = dynamic_cast<TCustomComplex*>(c)) {
      // Edits inside a panel can be link targets, so Check must know whether they live, but the
      // script must not delete or move them as items.
      FWatch.Watch(panel->Edit1(), false);
      FWatch.Watch(panel->Edit2(), false);
    }
  }

  static void SetFormatControl(TComponent* A, TComponent* Target) {
    if (auto* n = dynamic_cast<TNumStrCt*>(A)) n->SetFormatControl(Target);
    if (auto* e = dynamic_cast<TRealEdit*>(A)) e->SetFormatControl(Target);
    if (auto* p = dynamic_cast<TCustomComplex*>(A)) p->SetFormatControl(Target);
  }

  template <class T>
  static T* Pick(const std::vector<T*>& List, uint8_t Index) {
    // The modulo makes every byte a valid choice: with 3 entries, 7 picks entry 1.
    return List.empty() ? nullptr : List[Index % List.size()];
  }

  // The living components made by the script, in the order they were made.
  std::vector<TComponent*> Items() const { return FWatch.Made; }
  // Every living format holder: the items that are holders and the edits
  // of the panels.
  std::vector<TComponent*> Targets() const {
    std::vector<TComponent*> out;
    for (TComponent* c : Items()) {
      if (auto* panel = dynamic_cast<TCustomComplex*>(c)) {
        out.push_back(panel->Edit1());
        out.push_back(panel->Edit2());
      } else {
        out.push_back(c);
      }
    }
    return out;
  }
  std::vector<TRealEdit*> Edits() const {
    std::vector<TRealEdit*> out;
    for (TComponent* c : Targets()) {
      if (auto* e = dynamic_cast<TRealEdit*>(c)) out.push_back(e);
    }
    return out;
  }
  // The living controls that may stand in a plain widget or be a next
  // control: the items that are windowed controls.
  std::vector<TWinControl*> Controls() const {
    std::vector<TWinControl*> out;
    for (TComponent* c : Items()) {
      if (auto* w = dynamic_cast<TWinControl*>(c)) out.push_back(w);
    }
    return out;
  }

  TWorldWatch FWatch;
  TComponent* FOwners[3] = {};
  QWidget* FHost = nullptr;
};

}  // namespace

size_t RunFormatLinkScript(std::span<const uint8_t> Script) {
  TFuzzInput in(Script.data(), Script.size());
  TWorld world;
  size_t steps = 0;
  // Every step reads at least its operation byte. Checking after each one makes a failure point at
  // the step that broke a rule.
  while (!in.Empty()) {
    world.Step(in);
    world.Check();
    ++steps;
  }
  return steps;
}

}  // namespace korvane::fuzz
