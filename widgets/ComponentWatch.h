// Tells a widget that the component it owns is going, whoever destroys it:
// the widget itself, an owner, or a program that deletes the component
// directly. Not installed; the widgets' own helper.
#pragma once

#include <functional>
#include <utility>

#include "rtl/Component.h"

namespace korvane {

class TComponentWatch : public TComponent {
 public:
  // Gone runs once, from the component's destructor, when Watched goes.
  TComponentWatch(TComponent* Watched, std::function<void()> Gone)
      : TComponent(nullptr), FWatched(Watched), FGone(std::move(Gone)) {
    if (FWatched != nullptr) FWatched->FreeNotification(this);
  }

  TComponent* Watched() const { return FWatched; }

  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove || AComponent != FWatched || FWatched == nullptr) return;
    FWatched = nullptr;
    if (FGone) FGone();
  }

 private:
  TComponent* FWatched;
  std::function<void()> FGone;
};

}  // namespace korvane
