/*
 * Hosts a TRealEdit inside a Qt widget and turns what happens in it into signals. Enter, leaving
 * the edit after a change, reading the value and setting it all go through publish(), which
 * compares the edit's value with FLast and emits valueChanged only on a difference. FLast is
 * therefore the last value announced, and the entry watch reads it too. Once FEdit is null, the
 * methods do nothing or fall back on FLast and the QWidget defaults.
 */
#include "widgets/RealEditWidget.h"

#include <QEvent>
#include <QLineEdit>

#include "realedit/RealEdit.h"
#include "vcl/Latin1Text.h"
#include "widgets/ComponentWatch.h"
#include "widgets/EditWatch.h"
#include "widgets/HostedControl.h"

namespace korvane {

RealEditWidget::RealEditWidget(QWidget* parent) : NumberWidget(parent) {
  FEdit = new TRealEdit(nullptr);
  FWatch = std::make_unique<TComponentWatch>(FEdit, [this] {
    FEdit = nullptr;
    setFocusProxy(nullptr);
  });
  AssignQtFont(*FEdit->Font(), font());
  HostControl(*FEdit, *this);
  setFocusProxy(FEdit->Handle());
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));

  FEntry = std::make_unique<TEditWatch>(FEdit, this, [this] { return FLast; });
  // The order matters to slots: a failed conversion is reported first, then the new value, so
  // FLast is current when editingFinished arrives.
  FEntry->OnConfirm = [this](const TEditWatch::TEntry& E) {
    if (E.Bad) emit conversionFailed(E.Text);
    publish();
    emit editingFinished();
  };
  FEntry->OnLeave = [this](const TEditWatch::TEntry& E) {
    if (!E.Edited) return;
    if (E.Bad) emit conversionFailed(E.Text);
    publish();
    emit editingFinished();
  };
  if (auto* line = qobject_cast<QLineEdit*>(FEdit->Handle()))
    connect(line, &QLineEdit::textEdited, this, &RealEditWidget::textEdited);
  resize(sizeHint());
}

RealEditWidget::~RealEditWidget() {
  // The edit goes before Qt deletes the children, so that no widget of a
  // living control is ever deleted by Qt.
  delete FEdit;
}

std::vector<TRealEdit*> RealEditWidget::edits() const {
  if (FEdit == nullptr) return {};
  return {FEdit};
}

void RealEditWidget::takeOver() {
  if (FEdit == nullptr) return;
  const TEditWatch::TEntry E = FEntry->Take();
  if (E.Bad) emit conversionFailed(E.Text);
  publish();
}

void RealEditWidget::publish() {
  if (FEdit == nullptr) return;
  const Extended v = FEdit->Value();
  // FLast is stored before the signal, so a slot that calls value() finds no difference and does
  // not emit again. It starts at 0, so setting 0 on a new widget emits nothing.
  if (SameValue(v, FLast)) return;
  FLast = v;
  emit valueChanged(static_cast<double>(v));
}

double RealEditWidget::value() { return static_cast<double>(extendedValue()); }

// Reading can emit conversionFailed and valueChanged, since pending text is taken over here.
Extended RealEditWidget::extendedValue() {
  takeOver();
  return FLast;
}

void RealEditWidget::setValue(double v) { setExtendedValue(v); }

void RealEditWidget::setExtendedValue(Extended v) {
  if (FEdit == nullptr) return;
  FEdit->SetValue(v);
  // The entry is dropped, so text replaced by this value raises no conversionFailed.
  FEntry->Take();
  publish();
}

QString RealEditWidget::text() const {
  if (FEdit == nullptr) return QString();
  return Latin1(FEdit->Text());
}

void RealEditWidget::linkFormat(RealEditWidget* other) {
  if (FEdit == nullptr || other == nullptr || other->edit() == nullptr) return;
  // Typed text is taken over before the format changes.
  takeOver();
  FEdit->SetFormatControl(other->edit());
}

QSize RealEditWidget::sizeHint() const {
  return FEdit != nullptr ? FEdit->Handle()->sizeHint() : QWidget::sizeHint();
}

QSize RealEditWidget::minimumSizeHint() const {
  return FEdit != nullptr ? FEdit->Handle()->minimumSizeHint() : QWidget::minimumSizeHint();
}

void RealEditWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (FEdit != nullptr) FillHost(*FEdit, *this);
}

void RealEditWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange && FEdit != nullptr) {
    AssignQtFont(*FEdit->Font(), font());
    // The size hints come from the edit, so the layout must ask for them again.
    updateGeometry();
  }
}

}  // namespace korvane
