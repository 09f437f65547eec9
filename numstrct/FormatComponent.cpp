// TNumStrCt: holding, sharing and copying format objects.
#include "numstrct/FormatComponent.h"

#include <utility>

#include "rtl/Exceptions.h"
#include "rtl/RunOnce.h"

namespace korvane {

namespace {

// Registration also runs when this unit is linked into a program, so that
// a reader finds TNumStrCt before any instance was made.
const TRunAtLoad kRegistered(RegisterFormatProperties);

}  // namespace

bool LinkWouldLoop(const TComponent* Holder, const TComponent* Controller) {
  // A chain of links is never a ring, so this walk ends.
  for (const TComponent* c = Controller; c != nullptr;) {
    if (c == Holder) return true;
    const auto* holder = dynamic_cast<const IFormatHolder*>(c);
    c = holder != nullptr ? holder->FormatControl() : nullptr;
  }
  return false;
}

void PassFormatOn(TComponent& Controller, const std::shared_ptr<TNumStringFormat>& F) {
  // Every holder that names Controller asked for its removal notices, so it
  // is among the linked components.
  for (TComponent* c : Controller.NotifyLinks()) {
    auto* holder = dynamic_cast<IFormatHolder*>(c);
    if (holder != nullptr && holder->FormatControl() == &Controller && holder->HeldFormat() != F) {
      holder->FollowFormat(F);
    }
  }
}

TNumStrCt::TNumStrCt(TComponent* AOwner)
    : TComponent(AOwner), FNumStringFormat(std::make_shared<TNumStringFormat>()) {
  RegisterFormatProperties();
}

TNumStrCt::~TNumStrCt() {
  // Linked components hold the object too; it goes with its last holder.
  FNumStringFormat.reset();
}

void TNumStrCt::FollowFormat(const std::shared_ptr<TNumStringFormat>& F) {
  if (F == nullptr || F == FNumStringFormat) return;
  FNumStringFormat = F;
  PassFormatOn(*this, FNumStringFormat);
}

void TNumStrCt::Unlink() {
  if (FFormatControl == nullptr) return;
  auto copy = std::make_shared<TNumStringFormat>();
  copy->Assign(FNumStringFormat.get());
  // This component's own count on the link goes; a reference the former
  // controller holds to this component keeps its own.
  RemoveFreeNotification(FFormatControl);
  FFormatControl = nullptr;
  FNumStringFormat = std::move(copy);
  PassFormatOn(*this, FNumStringFormat);
}

void TNumStrCt::AssignFormatControl(TComponent* C, std::shared_ptr<TNumStringFormat> F) {
  if (C == nullptr || F == nullptr) return;
  TComponent* controller = C;
  if (auto* n = As<TNumStrCt>(C); n != nullptr && n->FFormatControl != nullptr) {
    controller = n->FFormatControl;
  }
  // A controller up the chain being this component already shares its
  // object; the link would have no end.
  if (LinkWouldLoop(this, controller)) return;
  // A holder names its controller only while holding the controller's object.
  if (auto* holder = dynamic_cast<IFormatHolder*>(controller)) {
    if (auto held = holder->HeldFormat()) F = std::move(held);
  }
  if (controller != FFormatControl) {
    if (FFormatControl != nullptr) RemoveFreeNotification(FFormatControl);
    FFormatControl = controller;
    // Told of the controller's removal also when it has another owner.
    FreeNotification(controller);
  }
  if (FNumStringFormat != F) {
    FNumStringFormat = std::move(F);
    PassFormatOn(*this, FNumStringFormat);
  }
}

void TNumStrCt::SetFormatControl(TComponent* C) {
  if (C == FFormatControl) return;
  if (C == nullptr || C == this) {
    Unlink();
    return;
  }
  if (auto* n = As<TNumStrCt>(C)) {
    AssignFormatControl(n->FFormatControl != nullptr ? n->FFormatControl : n, n->FNumStringFormat);
    return;
  }
  // Another kind of controller (a number edit) links this component through
  // its AssignTo; anything else cannot be a controller and is ignored.
  try {
    Assign(C);
  } catch (const Exception&) {
  }
}

void TNumStrCt::SetNumStringFormat(TNumStringFormat* F) {
  if (F == nullptr || F == FNumStringFormat.get()) return;
  if (FNumStringFormat == nullptr) FNumStringFormat = std::make_shared<TNumStringFormat>();
  FNumStringFormat->Assign(F);
}

void TNumStrCt::Assign(TPersistent* Source) {
  if (auto* n = As<TNumStrCt>(Source)) {
    AssignFormatControl(n->FFormatControl != nullptr ? n->FFormatControl : n, n->FNumStringFormat);
    return;
  }
  if (auto* f = As<TNumStringFormat>(Source)) {
    if (FNumStringFormat == nullptr) FNumStringFormat = std::make_shared<TNumStringFormat>();
    if (f != FNumStringFormat.get()) FNumStringFormat->Assign(f);
    return;
  }
  TPersistent::Assign(Source);
}

void TNumStrCt::AssignTo(TPersistent* Dest) {
  if (auto* n = As<TNumStrCt>(Dest)) {
    n->AssignFormatControl(FFormatControl != nullptr ? FFormatControl : this, FNumStringFormat);
    return;
  }
  if (auto* f = As<TNumStringFormat>(Dest)) {
    if (f != FNumStringFormat.get()) f->Assign(FNumStringFormat.get());
    return;
  }
  TPersistent::AssignTo(Dest);
}

void TNumStrCt::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent != nullptr && AComponent == FFormatControl) {
    Unlink();
  }
  TComponent::Notification(AComponent, Operation);
}

}  // namespace korvane
