#include "vcl/StdCtrls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QValidator>
#include <limits>

#include "vcl/Forms.h"
#include "vcl/Latin1Text.h"
#include "vcl/WidgetHandle.h"

namespace korvane {

namespace {

// One character in the edit's case; a character whose other case has no
// 8-bit form stays as it is.
QChar CaseOf(QChar C, TEditCharCase Case) {
  if (Case == ecNormal) return C;
  const QChar d = Case == ecUpperCase ? C.toUpper() : C.toLower();
  // é (0xE9) becomes É (0xC9), but the capital of ÿ (0xFF) is 0x178, so ÿ stays.
  return d.unicode() <= 0xFF ? d : C;
}

}  // namespace

// Keeps the text 8-bit and in the edit's case for everything the user types
// or pastes.
class TEditValidator : public QValidator {
 public:
  explicit TEditValidator(QObject* Parent) : QValidator(Parent) {}
  TEditCharCase Case = ecNormal;

  // Corrects the input in place instead of refusing it, so the result is Acceptable whatever was
  // entered. Characters are swapped one for one, which keeps the length and the caret position
  // valid: in upper case, a pasted "a€" becomes "A?".
  State validate(QString& Input, int& /*Pos*/) const override {
    for (qsizetype i = 0; i < Input.size(); ++i) {
      QChar c = Input.at(i);
      if (c.unicode() > 0xFF) c = QChar(u'?');
      c = CaseOf(c, Case);
      if (c != Input.at(i)) Input[i] = c;
    }
    return Acceptable;
  }
};

class TEditHandle : public TWidgetHandle<QLineEdit> {
 public:
  TEditHandle() {
    // The edit is the validator's QObject parent and deletes it, so the plain pointer needs no
    // cleanup.
    Validator = new TEditValidator(this);
    setValidator(Validator);
    QObject::connect(this, &QLineEdit::textChanged, this, [this](const QString&) {
      if (auto* c = static_cast<TCustomEdit*>(LinkedControl()); TControlBridge::Dispatchable(c)) {
        TControlBridge::Safe([c] { c->Change(); });
      }
    });
  }

  TEditValidator* Validator;

 protected:
  // Offers the character to KeyPress first. An unchanged key goes on as the original event, a
  // changed one as a new event built from the character, and 0 ends the key here.
  void keyPressEvent(QKeyEvent* Event) override {
    auto* c = static_cast<TCustomEdit*>(LinkedControl());
    const QString text = Event->text();
    // The Delete key edits, as Backspace does after its character passed
    // the hook; keys without a single character are the edit's own.
    if (!TControlBridge::Dispatchable(c) || text.size() != 1 || Event->key() == Qt::Key_Delete) {
      QLineEdit::keyPressEvent(Event);
      return;
    }
    char16_t u = text.at(0).unicode();
    const Qt::KeyboardModifiers mods = Event->modifiers();
    // Ctrl together with Alt is left out because Windows reports AltGr that way, and AltGr types
    // ordinary characters. For Ctrl+V arriving as "v", the sum below is 86 - 65 + 1 = 22.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && u >= 32) {
      // Ctrl with a letter types the control character of that letter
      // (Ctrl+V is 22); with anything else it types nothing.
      const char16_t up = QChar(u).toUpper().unicode();
      if (up < u'A' || up > u'Z') {
        QLineEdit::keyPressEvent(Event);
        return;
      }
      u = static_cast<char16_t>(up - u'A' + 1);
    }
    if (u > 0xFF) {  // no 8-bit form: the edit cannot hold it
      Event->accept();
      return;
    }
    const char original = static_cast<char>(u);
    char key = original;
    TControlBridge::KeyPress(c, key);
    // The original event still has its key code and modifiers, so shortcuts such as Ctrl+V keep
    // working.
    if (key == original) {
      QLineEdit::keyPressEvent(Event);
      return;
    }
    Event->accept();
    const auto k = static_cast<unsigned char>(key);
    if (k == 0) return;
    int code = Qt::Key_unknown;
    // QLineEdit acts on the key code for these, not on the text: a handler that turns a letter
    // into 8 makes the edit delete backwards.
    switch (k) {
      case 8: code = Qt::Key_Backspace; break;
      case 13: code = Qt::Key_Return; break;
      case 27: code = Qt::Key_Escape; break;
      default:
        if (k < 32 || k == 127) return;  // other control characters: nothing to insert
        break;
    }
    // Ctrl and Alt are dropped, since with them the replacement could be taken for a shortcut
    // instead of text. The event goes straight to the base class, so KeyPress does not run a
    // second time.
    QKeyEvent replaced(QEvent::KeyPress, code, Event->modifiers() & Qt::ShiftModifier,
                       QString(Latin1(key)));
    QLineEdit::keyPressEvent(&replaced);
  }

  void focusInEvent(QFocusEvent* Event) override {
    QLineEdit::focusInEvent(Event);
    auto* c = static_cast<TCustomEdit*>(LinkedControl());
    if (c == nullptr) return;
    const Qt::FocusReason r = Event->reason();
    // Coming back to the window or closing a popup is not a fresh entry, so the user's selection
    // stays as it was.
    if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) return;
    if (c->AutoSelect()) {
      // A mouse click places the caret itself; selecting everything would override that.
      if (r != Qt::MouseFocusReason) selectAll();
    } else if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason ||
               r == Qt::ShortcutFocusReason) {
      deselect();
    }
  }
};

void TControlBridge::Change(TControl* Control) {
  // The control may be of another class here, hence the checked cast in place of the static one
  // the handles use.
  if (auto* e = dynamic_cast<TCustomEdit*>(Control); Dispatchable(e)) Safe([e] { e->Change(); });
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner, NewHandle<TEditHandle>()) {
  SetTabStop(true);
  Handle()->setAutoFillBackground(false);
  ApplyPalette();
  // QLineEdit stops at 32767 characters by default, while a MaxLength of 0 means no limit.
  Edit()->setMaxLength(std::numeric_limits<int>::max());
  SetBounds(0, 0, 121, 21);
}

TCustomEdit::~TCustomEdit() = default;

TEditHandle* TCustomEdit::Edit() const { return static_cast<TEditHandle*>(Handle()); }

std::string TCustomEdit::ConvertCase(const std::string& S) const {
  if (FCharCase == ecNormal) return S;
  std::string r = S;
  for (char& ch : r) {
    ch = static_cast<char>(
        CaseOf(QChar(static_cast<char16_t>(static_cast<unsigned char>(ch))), FCharCase).unicode());
  }
  return r;
}

std::string TCustomEdit::Text() const { return FromQt(Edit()->text()); }

void TCustomEdit::SetText(const std::string& Value) {
  const QString q = Latin1(ConvertCase(Value));
  // The comparison follows the case conversion, so "abc" set on an upper-case edit showing "ABC"
  // changes nothing. The early return also leaves the caret and Modified alone.
  if (q == Edit()->text()) return;
  // Change runs inside this call, so an OnChange handler runs before the caret is moved to the
  // start.
  Edit()->setText(q);
  Edit()->setCursorPosition(0);
}

int32_t TCustomEdit::SelStart() const {
  // Qt gives -1 as the selection start when nothing is selected, so the caret position stands in.
  return Edit()->hasSelectedText() ? Edit()->selectionStart() : Edit()->cursorPosition();
}

void TCustomEdit::SetSelStart(int32_t Value) {
  Value = std::clamp<int32_t>(Value, 0, static_cast<int32_t>(Edit()->text().size()));
  Edit()->deselect();
  Edit()->setCursorPosition(Value);
}

int32_t TCustomEdit::SelLength() const { return Edit()->selectionLength(); }

void TCustomEdit::SetSelLength(int32_t Value) {
  const int32_t start = SelStart();
  const auto len = static_cast<int32_t>(Edit()->text().size());
  // The length is cut at the end of the text: in "hello" with the start at 3, a value of 10
  // becomes 2. The start comes from the present caret or selection, so call SetSelStart first.
  Value = std::clamp<int32_t>(Value, 0, len - start);
  if (Value == 0) {
    SetSelStart(start);
  } else {
    Edit()->setSelection(start, Value);
  }
}

std::string TCustomEdit::SelText() const { return FromQt(Edit()->selectedText()); }

void TCustomEdit::SetSelText(const std::string& Value) {
  Edit()->insert(Latin1(ConvertCase(Value)));
}

void TCustomEdit::SelectAll() { Edit()->selectAll(); }

void TCustomEdit::ClearSelection() {
  // Without a selection, del() would delete the character after the caret.
  if (Edit()->hasSelectedText()) Edit()->del();
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
  if (Value == FCharCase) return;
  FCharCase = Value;
  // The validator learns the new case before the text is set again, so that it does not judge the
  // converted text by the old case.
  Edit()->Validator->Case = Value;
  const std::string converted = ConvertCase(Text());
  if (converted != Text()) {
    // Read before setText, which moves the caret to the end. Conversion keeps the length, so the
    // position still fits, but a selection is lost.
    const int32_t pos = SelStart();
    Edit()->setText(Latin1(converted));
    Edit()->setCursorPosition(pos);
  }
}

void TCustomEdit::SetMaxLength(int32_t Value) {
  if (Value < 0) Value = 0;
  FMaxLength = Value;
  // Text already longer than a new limit is cut by QLineEdit.
  Edit()->setMaxLength(Value > 0 ? Value : std::numeric_limits<int>::max());
}

bool TCustomEdit::ReadOnly() const { return Edit()->isReadOnly(); }
void TCustomEdit::SetReadOnly(bool Value) { Edit()->setReadOnly(Value); }

bool TCustomEdit::Modified() const { return Edit()->isModified(); }
void TCustomEdit::SetModified(bool Value) { Edit()->setModified(Value); }

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  FBorderStyle = Value;
  Edit()->setFrame(Value == bsSingle);
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::ApplyTabStop() {
  Handle()->setFocusPolicy(TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
}

void TCustomEdit::ApplyPalette() {
  // The base goes first; the palette read afterwards then gets the edit's own background and text
  // colours on top.
  TWinControl::ApplyPalette();
  QPalette pal = Handle()->palette();
  pal.setColor(QPalette::Base, ColorToQColor(Color()));
  pal.setColor(QPalette::Text, ColorToQColor(Font()->Color()));
  Handle()->setPalette(pal);
}

// ---------------------------------------------------------------------------
// TButton

namespace {

class TButtonHandle : public TWidgetHandle<QPushButton> {
 public:
  TButtonHandle() {
    // Enter on the focused button clicks it, on any window.
    setAutoDefault(true);
    QObject::connect(this, &QPushButton::clicked, this,
                     [this] { TControlBridge::Click(LinkedControl()); });
  }
};

}  // namespace

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner, NewHandle<TButtonHandle>()) {
  // Clicks come from the button itself (mouse and keyboard alike).
  SetControlStyle(ControlStyle() - TControlStyle{csClickEvents});
  Handle()->setAutoFillBackground(false);
  SetColor(clBtnFace);
  SetTabStop(true);
  SetBounds(0, 0, 75, 25);
}

TButton::~TButton() = default;

void TButton::SetCaption(const std::string& Value) {
  FCaption = Value;
  static_cast<QPushButton*>(Handle())->setText(Latin1(Value));
}

void TButton::SetDefault(bool Value) {
  FDefault = Value;
  static_cast<QPushButton*>(Handle())->setDefault(Value);
}

void TButton::Click() {
  // The result is set before OnClick runs, so the handler can still change it. A button with
  // mrNone writes that too, replacing an earlier result of the form.
  if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  TWinControl::Click();
}

void TButton::ApplyPalette() {
  TWinControl::ApplyPalette();
  QPalette pal = Handle()->palette();
  // A push button is painted with the Button role, where the edit uses Base.
  pal.setColor(QPalette::Button, ColorToQColor(Color()));
  Handle()->setPalette(pal);
}

}  // namespace korvane
