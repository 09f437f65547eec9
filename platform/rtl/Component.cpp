#include "rtl/Component.h"

#include <algorithm>

#include "rtl/TextCase.h"

namespace korvane {

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  // Tell everyone linked to this component that it goes; each entry is
  // dropped from both lists first, so nothing is told twice.
  while (!FFreeNotifies.empty()) {
    TComponent* other = FFreeNotifies.back().Other;
    FFreeNotifies.pop_back();
    other->RemoveNotifyLink(this);
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  if (AName.empty()) return nullptr;
  for (TComponent* c : FComponents) {
    if (SameText(c->FName, AName)) return c;
  }
  return nullptr;
}

void TComponent::SetName(const std::string& NewName) { FName = NewName; }

void TComponent::SetLoading(bool On) {
  if (On) {
    FComponentState |= csLoading | csReading;
  } else {
    FComponentState &= ~static_cast<TComponentState>(csLoading | csReading);
  }
}

void TComponent::Loaded() { FComponentState &= ~static_cast<TComponentState>(csLoading); }

TComponent::TNotifyLink* TComponent::FindNotifyLink(const TComponent* AComponent) {
  for (TNotifyLink& link : FFreeNotifies) {
    if (link.Other == AComponent) return &link;
  }
  return nullptr;
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent == this) return;
  if (TNotifyLink* link = FindNotifyLink(AComponent)) {
    ++link->Count;
    ++AComponent->FindNotifyLink(this)->Count;
    return;
  }
  FFreeNotifies.push_back({AComponent, 1});
  AComponent->FFreeNotifies.push_back({this, 1});
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  // Nothing to do, and nothing touched on AComponent, when there is no link
  // (any more): a component that is going has already dropped its links.
  TNotifyLink* link = FindNotifyLink(AComponent);
  if (link == nullptr) return;
  if (--link->Count > 0) {
    --AComponent->FindNotifyLink(this)->Count;
    return;
  }
  RemoveNotifyLink(AComponent);
  AComponent->RemoveNotifyLink(this);
}

std::vector<TComponent*> TComponent::NotifyLinks() const {
  std::vector<TComponent*> out;
  out.reserve(FFreeNotifies.size());
  for (const TNotifyLink& link : FFreeNotifies) out.push_back(link.Other);
  return out;
}

void TComponent::RemoveNotifyLink(TComponent* AComponent) {
  FFreeNotifies.erase(std::remove_if(FFreeNotifies.begin(), FFreeNotifies.end(),
                                     [&](const TNotifyLink& L) { return L.Other == AComponent; }),
                      FFreeNotifies.end());
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (AComponent == nullptr) return;
  if (AComponent->FOwner != nullptr) AComponent->FOwner->RemoveComponent(AComponent);
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent->FOwner != this) return;
  Notification(AComponent, opRemove);
  FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), AComponent),
                    FComponents.end());
  AComponent->FOwner = nullptr;
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // Links are not touched here: a component that goes has ended its links
  // before telling anyone, and one that only changes owner keeps them.
  // Indexes, not iterators: a receiver may change the list.
  for (size_t i = 0; i < FComponents.size(); ++i) {
    TComponent* c = FComponents[i];
    if (c != AComponent) c->Notification(AComponent, Operation);
  }
}

void TComponent::Destroying() {
  if (HasState(csDestroying)) return;
  FComponentState |= csDestroying;
  for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* c = FComponents.back();
    delete c;  // its destructor removes it from this list
    if (!FComponents.empty() && FComponents.back() == c) FComponents.pop_back();
  }
}

}  // namespace korvane
