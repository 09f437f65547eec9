/*
 * Hosts a TRealEdit inside a Qt widget and turns what happens in it into the widget's signals.
 * FLast holds the value last told of, and value() and extendedValue() read it rather than the
 * edit, so typed text stays invisible to them until it is taken over. Enter, a focus loss after
 * typing, TakeOver() and the setters all end in Publish(), which compares the edit's value with
 * FLast. FEdit turns null once the control is gone, so code that may run after that has to check
 * it.
 */
#include "widgets/RealEditWidget.h"

#include <QEvent>
#include <QLineEdit>
#include <memory>

#include "realedit/RealEdit.h"
#include "vcl/Latin1Text.h"
#include "widgets/ComponentWatch.h"
#include "widgets/EditWatch.h"
#include "widgets/HostedControl.h"
#include "widgets/NumberWidgetPrivate.h"

namespace korvane {

// The widget's edit, what a person does with it, and the value last told
// of.
class RealEditWidgetPrivate : public NumberWidgetPrivate {
 public:
  void Init(RealEditWidget& W);
  // The edit goes before Qt deletes the widget's children, so that no
  // widget of a living control is ever deleted by Qt.
  void DestroyEdit();

  std::vector<TRealEdit*> Edits() const override;
  TWinControl* Control() const override;
  void TakeOver() override;
  // Tells of a new value.
  void Publish();

  RealEditWidget* Q() const { return static_cast<RealEditWidget*>(FQ); }

  TRealEdit* FEdit = nullptr;
  std::unique_ptr<TComponentWatch> FWatch;
  std::unique_ptr<TEditWatch> FEntry;
  Extended FLast = 0;
};

void RealEditWidgetPrivate::Init(RealEditWidget& W) {
  FEdit = new TRealEdit(nullptr);
  // Runs when the edit goes: from then on the null checks on FEdit hold, and the widget no longer
  // passes its focus to the edit's handle.
  FWatch = std::make_unique<TComponentWatch>(FEdit, [this] {
    FEdit = nullptr;
    Q()->setFocusProxy(nullptr);
    PublishFormat();
  });
  HostControl(*FEdit, W);
  W.setFocusProxy(FEdit->Handle());
  // The lambda reads FLast at each call, so the watch gets the current value and not the one held
  // at construction.
  FEntry = std::make_unique<TEditWatch>(FEdit, &W, [this] { return FLast; });
  // Enter emits editingFinished even when the value stayed the same, and after any valueChanged.
  // Leaving the edit does so only after typing.
  FEntry->OnConfirm = [this](const TEditWatch::TEntry& E) {
    if (E.Bad) emit Q()->conversionFailed(E.Text);
    Publish();
    emit Q()->editingFinished();
  };
  FEntry->OnLeave = [this](const TEditWatch::TEntry& E) {
    if (!E.Edited) return;
    if (E.Bad) emit Q()->conversionFailed(E.Text);
    Publish();
    emit Q()->editingFinished();
  };
  if (auto* line = qobject_cast<QLineEdit*>(FEdit->Handle())) {
    QObject::connect(line, &QLineEdit::textEdited, &W, &RealEditWidget::textEdited);
    QObject::connect(line, &QLineEdit::textChanged, &W, &RealEditWidget::textChanged);
  }
  Attach(W);
  FollowFont();
}

// Called from the body of the widget's destructor, while Q() still points to a whole
// RealEditWidget for the callbacks that use it.
void RealEditWidgetPrivate::DestroyEdit() {
  Detach();
  delete FEdit;
}

std::vector<TRealEdit*> RealEditWidgetPrivate::Edits() const {
  if (FEdit == nullptr) return {};
  return {FEdit};
}

TWinControl* RealEditWidgetPrivate::Control() const { return FEdit; }

// Takes over pending text without editingFinished, as here the program asks and not the person.
void RealEditWidgetPrivate::TakeOver() {
  if (FEdit == nullptr) return;
  const TEditWatch::TEntry E = FEntry->Take();
  if (E.Bad) emit Q()->conversionFailed(E.Text);
  Publish();
}

// FLast is stored before the signal, so a slot that calls value() already gets the new value. With
// 2 held, typing 2.0 and Enter emits no valueChanged.
void RealEditWidgetPrivate::Publish() {
  if (FEdit == nullptr) return;
  const Extended v = FEdit->Value();
  if (SameValue(v, FLast)) return;
  FLast = v;
  emit Q()->valueChanged(static_cast<double>(v));
}

RealEditWidget::RealEditWidget(QWidget* parent)
    : NumberWidget(std::make_unique<RealEditWidgetPrivate>(), parent) {
  // Init() has to come before resize(), because sizeHint() asks the edit it creates.
  d_func()->Init(*this);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
  resize(sizeHint());
}

RealEditWidget::~RealEditWidget() { d_func()->DestroyEdit(); }

double RealEditWidget::value() const { return static_cast<double>(d_func()->FLast); }

long double RealEditWidget::extendedValue() const { return d_func()->FLast; }

void RealEditWidget::setValue(double v) { setExtendedValue(v); }

void RealEditWidget::setExtendedValue(long double v) {
  Q_D(RealEditWidget);
  if (d->FEdit == nullptr) return;
  d->FEdit->SetValue(v);
  // The entry's result is dropped: text the program has just replaced must not be reported as a
  // failed conversion.
  d->FEntry->Take();
  d->Publish();
}

QString RealEditWidget::text() const {
  const TRealEdit* edit = d_func()->FEdit;
  return edit != nullptr ? Latin1(edit->Text()) : QString();
}

void RealEditWidget::linkFormat(RealEditWidget* other) {
  Q_D(RealEditWidget);
  if (d->FEdit == nullptr || other == nullptr || other->d_func()->FEdit == nullptr) return;
  // Typed text is taken over before the format it was typed under is replaced.
  d->TakeOver();
  d->FEdit->SetFormatControl(other->d_func()->FEdit);
  widgetformat::Announce();
}

QSize RealEditWidget::sizeHint() const {
  const TRealEdit* edit = d_func()->FEdit;
  return edit != nullptr ? edit->Handle()->sizeHint() : QWidget::sizeHint();
}

QSize RealEditWidget::minimumSizeHint() const {
  const TRealEdit* edit = d_func()->FEdit;
  return edit != nullptr ? edit->Handle()->minimumSizeHint() : QWidget::minimumSizeHint();
}

void RealEditWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (TRealEdit* edit = d_func()->FEdit) FillHost(*edit, *this);
}

void RealEditWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  Q_D(RealEditWidget);
  if (event->type() == QEvent::FontChange) {
    d->FollowFont();
    // Another font can change the size hints, so the layout is told; a palette cannot.
    updateGeometry();
  } else if (event->type() == QEvent::PaletteChange) {
    d->FollowPalette();
  }
}

}  // namespace korvane
