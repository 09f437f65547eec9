#include "vcl/Spin.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QSpinBox>
#include <algorithm>
#include <limits>

#include "vcl/Latin1Text.h"
#include "vcl/WidgetHandle.h"

namespace korvane {

class TSpinHandle : public TWidgetHandle<QSpinBox> {
 public:
  TSpinHandle() {
    setKeyboardTracking(true);
    QObject::connect(this, &QSpinBox::textChanged, this, [this](const QString&) {
      if (auto* c = static_cast<TSpinEdit*>(LinkedControl()); TControlBridge::Dispatchable(c)) {
        TControlBridge::Safe([c] { c->Change(); });
      }
    });
  }
  QLineEdit* Editor() const { return lineEdit(); }

 protected:
  void keyPressEvent(QKeyEvent* Event) override {
    auto* c = static_cast<TSpinEdit*>(LinkedControl());
    const QString text = Event->text();
    const bool typed = text.size() == 1 && text.at(0).unicode() >= 32 &&
                       text.at(0).unicode() <= 0xFF &&
                       !(Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!typed || !TControlBridge::Dispatchable(c)) {
      QSpinBox::keyPressEvent(Event);
      return;
    }
    const char original = static_cast<char>(text.at(0).unicode());
    char key = original;
    TControlBridge::KeyPress(c, key);
    if (key == original) {
      QSpinBox::keyPressEvent(Event);
      return;
    }
    Event->accept();
    if (static_cast<unsigned char>(key) < 32) return;  // swallowed
    QKeyEvent replaced(QEvent::KeyPress, Qt::Key_unknown, Event->modifiers(), QString(Latin1(key)));
    QSpinBox::keyPressEvent(&replaced);
  }

  void focusInEvent(QFocusEvent* Event) override {
    // The base runs first, because a selection it makes on entry is what deselect() has to undo.
    QSpinBox::focusInEvent(Event);
    auto* c = static_cast<TSpinEdit*>(LinkedControl());
    if (c != nullptr && !c->AutoSelect() && Event->reason() != Qt::MouseFocusReason) {
      Editor()->deselect();
    }
  }
};

namespace {
TSpinHandle* Spin(const TSpinEdit* E) { return static_cast<TSpinHandle*>(E->Handle()); }
}  // namespace

TSpinEdit::TSpinEdit(TComponent* AOwner) : TWinControl(AOwner, NewHandle<TSpinHandle>()) {
  SetTabStop(true);
  Handle()->setAutoFillBackground(false);
  // Without this the QSpinBox would keep its own range of 0 to 99.
  ApplyRange();
  Spin(this)->setSingleStep(FIncrement);
  Spin(this)->setValue(0);
  ApplyPalette();
  SetBounds(0, 0, 121, 22);
}

TSpinEdit::~TSpinEdit() = default;

int32_t TSpinEdit::Value() const { return Spin(this)->value(); }

void TSpinEdit::SetValue(int32_t NewValue) { Spin(this)->setValue(NewValue); }

void TSpinEdit::ApplyRange() {
  int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  // Limits may come in reverse order: 10 and 0 give 0..10. One limit alone already counts: with
  // both at 0, SetMinValue(10) gives 0..10 and a value of 20 becomes 10, so set the limits before
  // the value.
  if (FMinValue != FMaxValue) {
    lo = std::min(FMinValue, FMaxValue);
    hi = std::max(FMinValue, FMaxValue);
  }
  Spin(this)->setRange(lo, hi);
}

void TSpinEdit::SetMinValue(int32_t NewValue) {
  FMinValue = NewValue;
  ApplyRange();
}

void TSpinEdit::SetMaxValue(int32_t NewValue) {
  FMaxValue = NewValue;
  ApplyRange();
}

void TSpinEdit::SetIncrement(int32_t NewValue) {
  FIncrement = NewValue;
  Spin(this)->setSingleStep(NewValue);
}

void TSpinEdit::ApplyEditable() {
  Spin(this)->setReadOnly(FReadOnly);
  // With just EditorEnabled off, the text is locked but the arrows still step; ReadOnly locks
  // both.
  Spin(this)->Editor()->setReadOnly(FReadOnly || !FEditorEnabled);
}

void TSpinEdit::SetEditorEnabled(bool NewValue) {
  FEditorEnabled = NewValue;
  ApplyEditable();
}

void TSpinEdit::SetReadOnly(bool NewValue) {
  FReadOnly = NewValue;
  ApplyEditable();
}

void TSpinEdit::SetMaxLength(int32_t NewValue) {
  FMaxLength = std::max(0, NewValue);
  Spin(this)->Editor()->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
}

void TSpinEdit::Change() {
  if (OnChange) OnChange(this);
}

void TSpinEdit::ApplyTabStop() {
  Handle()->setFocusPolicy(TabStop() ? Qt::WheelFocus : Qt::ClickFocus);
}

void TSpinEdit::ApplyPalette() {
  // The base goes first, so that the Base and Text colours set below are the ones that stay.
  TWinControl::ApplyPalette();
  QPalette pal = Handle()->palette();
  pal.setColor(QPalette::Base, ColorToQColor(Color()));
  pal.setColor(QPalette::Text, ColorToQColor(Font()->Color()));
  Handle()->setPalette(pal);
}

}  // namespace korvane
