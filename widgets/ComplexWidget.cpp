/*
 * Keeps one complex number in step between a hosted panel of two edits and Qt signals. Typed text
 * comes in through a watch on each edit, or when a value getter or a setter calls takeOver(); both
 * paths end in publish(), which compares the panel with FLast and FLastPolar and emits what
 * differs. Value getters can therefore emit signals too. Once the panel is destroyed, FPanel is
 * null: setters do nothing and value getters answer from the last published state.
 */
#include "widgets/ComplexWidget.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>

#include "complex/panels/ComplexKinds.h"
#include "realedit/RealEdit.h"
#include "vcl/Graphics.h"
#include "vcl/Latin1Text.h"
#include "widgets/ComponentWatch.h"
#include "widgets/EditWatch.h"
#include "widgets/HostedControl.h"

namespace korvane {

ComplexWidget::ComplexWidget(QWidget* parent) : NumberWidget(parent) {
  FPanel = new TComplex(nullptr);
  // Whoever destroys the panel, FPanel turns null and the focus proxy, one of the panel's edits,
  // is dropped.
  FWatch = std::make_unique<TComponentWatch>(FPanel, [this] {
    FPanel = nullptr;
    setFocusProxy(nullptr);
  });
  // The edits take the panel's font.
  AssignQtFont(*FPanel->Font(), font());
  HostControl(*FPanel, *this);
  setFocusProxy(FPanel->Edit1()->Handle());
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));

  // The watch reports just whether the text is a number, not which one, so zero serves as the
  // known value.
  auto known = [this] { return Extended{0}; };
  FEntry1 = std::make_unique<TEditWatch>(FPanel->Edit1(), this, known);
  FEntry2 = std::make_unique<TEditWatch>(FPanel->Edit2(), this, known);
  // Enter in the first edit leaves the number open: editingFinished waits for Enter in the second
  // edit or for the focus to leave the widget.
  auto confirmed = [this](const TEditWatch::TEntry& E, bool Last) {
    if (E.Bad) emit conversionFailed(E.Text);
    publish();
    FUnfinished = !Last;
    if (Last) emit editingFinished();
  };
  FEntry1->OnConfirm = [confirmed](const TEditWatch::TEntry& E) { confirmed(E, false); };
  FEntry2->OnConfirm = [confirmed](const TEditWatch::TEntry& E) { confirmed(E, true); };
  auto left = [this](const TEditWatch::TEntry& E) {
    if (E.Edited) {
      if (E.Bad) emit conversionFailed(E.Text);
      publish();
      FUnfinished = true;
    }
    // Moving between the two edits is not leaving the number.
    if (FUnfinished && !isAncestorOf(QApplication::focusWidget())) {
      // Cleared before the signal, so that a slot which moves the focus does not cause a second
      // one.
      FUnfinished = false;
      emit editingFinished();
    }
  };
  FEntry1->OnLeave = left;
  FEntry2->OnLeave = left;
  // A double click switches the display before the panel's event.
  TNotifyEvent dblClick = FPanel->OnDblClick;
  FPanel->OnDblClick = [this, dblClick](TObject* Sender) {
    if (dblClick) dblClick(Sender);
    publish();
  };
  resize(sizeHint());
}

// Deleted in the body, while FWatch still lives: the panel's destructor runs the callback that
// clears FPanel.
ComplexWidget::~ComplexWidget() { delete FPanel; }

// --- Values -------------------------------------------------------------------

TComplexRec ComplexWidget::cartesian() {
  if (FPanel == nullptr) return FLast;
  takeOver();
  return FLast;
}

TPolComplRec ComplexWidget::polar() {
  // With the panel gone the polar form is computed: 3 and 4 give norm 5 and angle 0.9273.
  if (FPanel == nullptr) return ComplToPolar(FLast);
  takeOver();
  // Shown in polar form: the panel's own norm and angle (a negative norm
  // typed in stays as typed); else from the Cartesian value, without
  // switching the display.
  if (FPanel->PolarView()) return FPanel->PolVal();
  return ComplToPolar(FLast);
}

std::complex<double> ComplexWidget::complexValue() {
  const TComplexRec c = cartesian();
  return {static_cast<double>(c.Re), static_cast<double>(c.Im)};
}

double ComplexWidget::re() { return static_cast<double>(cartesian().Re); }
double ComplexWidget::im() { return static_cast<double>(cartesian().Im); }
double ComplexWidget::norm() { return static_cast<double>(polar().Norm); }
double ComplexWidget::arg() { return static_cast<double>(polar().Arg); }

std::vector<TRealEdit*> ComplexWidget::edits() const {
  if (FPanel == nullptr) return {};
  return {FPanel->Edit1(), FPanel->Edit2()};
}

// Takes both edits before publishing, so new text in both gives one valueChanged. Take() clears
// the edited mark, so bad text is reported once.
void ComplexWidget::takeOver() {
  if (FPanel == nullptr) return;
  for (TEditWatch* w : {FEntry1.get(), FEntry2.get()}) {
    const TEditWatch::TEntry E = w->Take();
    if (E.Bad) emit conversionFailed(E.Text);
  }
  publish();
}

// FLast and FLastPolar are set before their signals go out: a slot that reads the value comes back
// here and finds that change already told. A new display with the same value emits
// polarViewChanged alone.
void ComplexWidget::publish() {
  if (FPanel == nullptr) return;
  // Read in the form on display, so that reading never switches it.
  const TComplexRec c = FPanel->PolarView() ? CPolarToDec(FPanel->PolVal()) : FPanel->CValue();
  const bool polarNow = FPanel->PolarView();
  if (polarNow != FLastPolar) {
    FLastPolar = polarNow;
    updateGeometry();
    emit polarViewChanged(polarNow);
  }
  if (SameValue(c.Re, FLast.Re) && SameValue(c.Im, FLast.Im)) return;
  FLast = c;
  emit valueChanged(static_cast<double>(c.Re), static_cast<double>(c.Im));
}

void ComplexWidget::setValue(double re, double im) {
  if (FPanel == nullptr) return;
  FPanel->SetCValue(TComplexRec{re, im});
  takeOver();
}

void ComplexWidget::setPolarValue(double norm, double arg) {
  if (FPanel == nullptr) return;
  FPanel->SetPolVal(TPolComplRec{norm, arg});
  takeOver();
}

// In the Cartesian display, setRe(3) and setIm(4) starting from 0 emit (3, 0) and then (3, 4),
// where setValue(3, 4) emits once.
void ComplexWidget::setRe(double x) {
  if (FPanel == nullptr) return;
  FPanel->SetRe(x);
  takeOver();
}

void ComplexWidget::setIm(double x) {
  if (FPanel == nullptr) return;
  FPanel->SetIm(x);
  takeOver();
}

void ComplexWidget::setNorm(double x) {
  if (FPanel == nullptr) return;
  FPanel->SetNorm(x);
  takeOver();
}

void ComplexWidget::setArg(double x) {
  if (FPanel == nullptr) return;
  FPanel->SetArg(x);
  takeOver();
}

bool ComplexWidget::polarView() const { return FPanel != nullptr ? FPanel->PolarView() : FLastPolar; }

void ComplexWidget::setPolarView(bool on) {
  if (FPanel == nullptr) return;
  // Typed text must become part of the value before the switch rewrites both edits.
  takeOver();
  FPanel->SetPolarView(on);
  FillHost(*FPanel, *this);
  publish();
}

// Takes nothing over, so half-typed text is returned as it stands.
QString ComplexWidget::text() const {
  return FPanel != nullptr ? Latin1(FPanel->Text1() + FPanel->Caption() + FPanel->Text2()) : QString();
}

// --- Layout -------------------------------------------------------------------------

QSize ComplexWidget::sizeFor(const QString& digits, bool minimum) const {
  // Calls QWidget's own hints by name; the overrides here would lead back into this method.
  if (FPanel == nullptr) return minimum ? QWidget::minimumSizeHint() : QWidget::sizeHint();
  const QWidget* line = FPanel->Edit1()->Handle();
  const QSize edit = minimum ? line->minimumSizeHint() : line->sizeHint();
  // The line edit's minimum holds its frame and margins around one character.
  const int edge = line->minimumSizeHint().width();
  const int editWidth = QFontMetrics(line->font()).horizontalAdvance(digits) + edge;
  const int caption = FPanel->Canvas()->TextWidth(FPanel->Caption());
  // With a caption of 30, digits of 70 and an edge of 14 pixels, the width is 30 + 2 * 84 = 198.
  return QSize(caption + 2 * editWidth, edit.height());
}

QSize ComplexWidget::sizeHint() const { return sizeFor(QStringLiteral("-0.0000E-00"), false); }

QSize ComplexWidget::minimumSizeHint() const { return sizeFor(QStringLiteral("0.000"), true); }

void ComplexWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (FPanel != nullptr) FillHost(*FPanel, *this);
}

void ComplexWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange && FPanel != nullptr) {
    // The font goes first, since the size hint measures with it.
    AssignQtFont(*FPanel->Font(), font());
    FillHost(*FPanel, *this);
    updateGeometry();
  }
}

}  // namespace korvane
