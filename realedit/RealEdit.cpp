// TRealEdit: value and text, the key hook, and sharing the format object.
#include "realedit/RealEdit.h"

#include <utility>

#include "rtl/Exceptions.h"
#include "rtl/RunOnce.h"
#include "vcl/Forms.h"

namespace korvane {

namespace {

// Registration also runs when this unit is linked into a program, so that
// a reader finds TRealEdit before any instance was made.
const TRunAtLoad kRegistered(RegisterRealEditProperties);

}  // namespace

TRealEdit::TRealEdit(TComponent* AOwner)
    : TCustomEdit(AOwner), FStringFormat(std::make_shared<TNumStringFormat>()) {
  RegisterRealEditProperties();
  SetCharCase(ecUpperCase);
}

TRealEdit::~TRealEdit() {
  // Linked components hold the object too; it goes with its last holder.
  // They are told of this edit's removal by the component's destruction,
  // after this point, and copy the object they still hold.
  FStringFormat.reset();
}

void TRealEdit::ShowValue() {
  SetText(FStringFormat->NumString(FValue));
  FTextChanged = false;
}

// --- Value -----------------------------------------------------------------

void TRealEdit::SetValue(Extended V) {
  FValue = V;
  ShowValue();
}

Extended TRealEdit::GetValue() {
  if (!FTextChanged) return FValue;
  try {
    // The conversion works on a copy of the value, so that an error raised
    // after it had been converted leaves the value as it was.
    Extended v = FValue;
    const std::string text = FStringFormat->FormatText(Text(), v, FValueFormat);
    FValue = v;
    SetText(text);
    FTextChanged = false;
  } catch (const EConvertError&) {
    if (FOnConvertError) {
      FOnConvertError(this);
    } else if (FRaiseConvertError) {
      throw;
    }
  }
  return FValue;
}

// --- Format and settings -----------------------------------------------------

void TRealEdit::SetStringFormat(TNumStringFormat* F) {
  if (F == nullptr || F == FStringFormat.get()) return;
  FStringFormat->Assign(F);
  ShowValue();
}

void TRealEdit::SetValueFormat(bool V) {
  if (V == FValueFormat) return;
  FValueFormat = V;
  if (V) ShowValue();
}

void TRealEdit::SetRaiseConvertError(bool V) {
  if (V == FRaiseConvertError) return;
  FRaiseConvertError = V;
  if (V) {
    FStringFormat->SetRaiseConvertError(true);
    FOnConvertError = nullptr;
  }
}

void TRealEdit::SetOnConvertError(TNotifyEvent H) {
  FOnConvertError = std::move(H);
  if (FOnConvertError) {
    FStringFormat->SetRaiseConvertError(true);
    FRaiseConvertError = false;
  }
}

void TRealEdit::SetNextOnEnter(TWinControl* W) {
  if (W == FNextOnEnter) return;
  // Links are counted: letting go of this reference leaves any other
  // reference between the two (that control linked to this edit) notified.
  if (FNextOnEnter != nullptr) RemoveFreeNotification(FNextOnEnter);
  FNextOnEnter = W;
  // Told of its removal also when it has another owner.
  if (W != nullptr) FreeNotification(W);
}

// --- The link ----------------------------------------------------------------

void TRealEdit::FollowFormat(const std::shared_ptr<TNumStringFormat>& F) {
  if (F == nullptr || F == FStringFormat) return;
  FStringFormat = F;
  PassFormatOn(*this, FStringFormat);
}

void TRealEdit::Unlink() {
  if (FFormatControl == nullptr) return;
  auto copy = std::make_shared<TNumStringFormat>();
  copy->Assign(FStringFormat.get());
  RemoveFreeNotification(FFormatControl);
  FFormatControl = nullptr;
  FStringFormat = std::move(copy);
  PassFormatOn(*this, FStringFormat);
}

void TRealEdit::SetFormatControl(TComponent* C) {
  if (C == FFormatControl) return;
  if (C == nullptr || C == this) {
    Unlink();
    return;
  }
  // The link: a TNumStrCt is used as it is; any other component is asked
  // to link a temporary TNumStrCt to itself, which only a TRealEdit (or
  // another format holder) does.
  TNumStrCt* link = As<TNumStrCt>(C);
  std::unique_ptr<TNumStrCt> temporary;
  if (link == nullptr) {
    temporary = std::make_unique<TNumStrCt>(this);
    try {
      temporary->Assign(C);
    } catch (const Exception&) {
      return;  // not a controller: nothing changes
    }
    if (temporary->FormatControl() == nullptr) return;
    link = temporary.get();
  }
  TComponent* root = link->FormatControl() != nullptr ? link->FormatControl() : link;
  // A component that uses this edit's format already shares it; naming it
  // (or a controller up its chain that is this edit) would make a link
  // without an end.
  if (LinkWouldLoop(this, root)) return;
  std::shared_ptr<TNumStringFormat> format = link->HeldFormat();
  if (auto* holder = dynamic_cast<IFormatHolder*>(root)) format = holder->HeldFormat();
  temporary.reset();
  if (root != FFormatControl) {
    if (FFormatControl != nullptr) RemoveFreeNotification(FFormatControl);
    FFormatControl = root;
    // Told of the controller's removal also when it has another owner.
    FreeNotification(root);
  }
  if (format != FStringFormat) {
    FStringFormat = std::move(format);
    PassFormatOn(*this, FStringFormat);
  }
  ShowValue();
}

void TRealEdit::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent != nullptr) {
    if (AComponent == FFormatControl) Unlink();
    if (AComponent == FNextOnEnter) FNextOnEnter = nullptr;
  }
  TCustomEdit::Notification(AComponent, Operation);
}

// --- Assignment --------------------------------------------------------------

void TRealEdit::AssignTo(TPersistent* Dest) {
  if (auto* e = As<TRealEdit>(Dest)) {
    if (e == this) return;
    e->FValue = FValue;
    e->FOldValue = FOldValue;
    e->SetFormatControl(FFormatControl);
    if (FFormatControl == nullptr) e->SetStringFormat(FStringFormat.get());
    // The format steps leave the text alone when the destination already
    // had this link; it shows the value it now holds in every case.
    e->ShowValue();
    e->FTextChanged = FTextChanged;
    e->FRaiseConvertError = FRaiseConvertError;
    e->FOnConvertError = FOnConvertError;
    e->FOnEnterPress = FOnEnterPress;
    return;
  }
  if (auto* n = As<TNumStrCt>(Dest)) {
    n->AssignFormatControl(FFormatControl != nullptr ? FFormatControl : this, FStringFormat);
    return;
  }
  TCustomEdit::AssignTo(Dest);
}

void TRealEdit::Assign(TPersistent* Source) {
  // The standard assignment runs Source->AssignTo(this); for a TRealEdit
  // source that copies value, link or settings and the changed state.
  TCustomEdit::Assign(Source);
}

// --- Edit-control hooks --------------------------------------------------------

void TRealEdit::Change() {
  TCustomEdit::Change();
  FTextChanged = true;
}

void TRealEdit::DoEnter() {
  TCustomEdit::DoEnter();
  if (FTextChanged && FStringFormat->CheckString(Text(), FValue)) {
    FTextChanged = false;
    FOldValue = FValue;
  }
}

void TRealEdit::KeyPress(char& Key) {
  const auto code = static_cast<unsigned char>(Key);
  if (code >= 32) {
    if (FStringFormat->NoCharAllowd(Key, Text(), SelStart())) {
      Beep();
      Key = 0;
    }
  } else if (code == 13) {
    if (FTextChanged && !FStringFormat->CheckString(Text(), FValue)) {
      SetValue(FValue);  // a bad text goes back to the value, silently
    } else {
      if (FValueFormat) SetText(FStringFormat->NumString(FValue));
      FTextChanged = false;
      FOldValue = FValue;
      if (FOnEnterPress) {
        Key = 0;
        FOnEnterPress(this);
      }
      if (FNextOnEnter != nullptr) {
        Key = 0;
        FNextOnEnter->SetFocus();
      }
    }
  } else if (code == 27) {
    SetValue(FOldValue);
  }
  // Users of an edit control expect OnKeyPress to fire: a key that the
  // number handling above did not swallow goes on to the edit control's
  // own key handling, whose handler may still change or swallow it.
  if (Key != 0) TCustomEdit::KeyPress(Key);
}

}  // namespace korvane
