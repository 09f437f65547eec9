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

TNumStrCt::TNumStrCt(TComponent* AOwner)
    : TComponent(AOwner), FNumStringFormat(std::make_shared<TNumStringFormat>()) {
  RegisterFormatProperties();
}

TNumStrCt::~TNumStrCt() {
  // Linked components hold the object too; it goes with its last holder.
  FNumStringFormat.reset();
}

void TNumStrCt::Unlink() {
  if (FFormatControl == nullptr) return;
  auto copy = std::make_shared<TNumStringFormat>();
  copy->Assign(FNumStringFormat.get());
  // The removal link stays: one link serves both directions, and the former
  // controller may need it for a reference of its own to this component; a
  // notice about a component that is no longer the controller is ignored.
  FFormatControl = nullptr;
  FNumStringFormat = std::move(copy);
}

void TNumStrCt::AssignFormatControl(TComponent* C, std::shared_ptr<TNumStringFormat> F) {
  if (C == nullptr || F == nullptr) return;
  TComponent* controller = C;
  if (auto* holder = dynamic_cast<IFormatHolder*>(C);
      holder != nullptr && holder->FormatControl() != nullptr) {
    controller = holder->FormatControl();
  }
  // A component whose controller is this one already shares this one's
  // object; naming itself would make a link without an end.
  if (controller == this) return;
  if (controller != FFormatControl) {
    FFormatControl = controller;
    // Told of the controller's removal also when it has another owner.
    FreeNotification(controller);
  }
  if (FNumStringFormat != F) FNumStringFormat = std::move(F);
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
