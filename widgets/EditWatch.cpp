#include "widgets/EditWatch.h"

#include <QLineEdit>
#include <utility>

#include "realedit/RealEdit.h"
#include "vcl/Latin1Text.h"
#include "vcl/WidgetHandle.h"

namespace korvane {

TEditWatch::TEditWatch(TRealEdit* Edit, QObject* Context, std::function<Extended()> Known)
    : FEdit(Edit), FKnown(std::move(Known)) {
  TKeyEvent keyDown = FEdit->OnKeyDown;
  FEdit->OnKeyDown = [this, keyDown](TObject* Sender, uint16_t& Key, TShiftState Shift) {
    if (keyDown) keyDown(Sender, Key, Shift);
    KeyDown(Key);
  };
  TNotifyEvent exit = FEdit->OnExit;
  FEdit->OnExit = [this, exit](TObject* Sender) {
    if (exit) exit(Sender);
    Exited();
  };
  // The edit's widget is a line edit: its Return comes after the edit's own
  // key handling, and only when that let the key through.
  if (auto* line = qobject_cast<QLineEdit*>(FEdit->Handle())) {
    // Reading the value can raise (a format that raises for bad text):
    // nothing raised may cross Qt.
    QObject::connect(line, &QLineEdit::returnPressed, Context,
                     [this] { TControlBridge::Safe([this] { Returned(); }); });
    QObject::connect(line, &QLineEdit::textEdited, Context, [this] { FEdited = true; });
  }
}

TEditWatch::TEntry TEditWatch::Current() const {
  TEntry E;
  const std::string text = FEdit->Text();
  E.Text = Latin1(text);
  Extended known = FKnown ? FKnown() : 0;
  E.Edited = FEdited;
  E.Bad = FEdited && !FEdit->StringFormat()->CheckString(text, known);
  return E;
}

TEditWatch::TEntry TEditWatch::Take() {
  TEntry E = Current();
  FEdited = false;
  return E;
}

void TEditWatch::KeyDown(uint16_t Key) {
  if (FPending) {
    // The last Enter was taken by a handler of the edit (OnEnterPress).
    TEntry E = *FPending;
    FPending.reset();
    if (OnConfirm) OnConfirm(E);
  }
  if (Key == VK_RETURN) FPending = Take();
}

void TEditWatch::Returned() {
  if (!FPending) return;
  TEntry E = *FPending;
  FPending.reset();
  if (OnConfirm) OnConfirm(E);
}

void TEditWatch::Exited() {
  if (FPending) Returned();  // Enter moved the focus on (NextOnEnter)
  TEntry E = Take();
  if (OnLeave) OnLeave(E);
}

}  // namespace korvane
