#include "widgets/ComplexWidget.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopeGuard>
#include <memory>

#include "complex/panels/ComplexKinds.h"
#include "realedit/RealEdit.h"
#include "vcl/Graphics.h"
#include "vcl/Latin1Text.h"
#include "widgets/ComponentWatch.h"
#include "widgets/EditWatch.h"
#include "widgets/HostedControl.h"
#include "widgets/NumberWidgetPrivate.h"

namespace korvane {

// The widget's panel, what a person does with its two edits, and the
// number, its polar form, the display and the text last told of.
class ComplexWidgetPrivate : public NumberWidgetPrivate {
 public:
  void Init(ComplexWidget& W);
  // The panel goes before Qt deletes the widget's children (as the edit of
  // RealEditWidget).
  void DestroyPanel();

  std::vector<TRealEdit*> Edits() const override;
  TWinControl* Control() const override;
  void TakeOver() override;
  // Tells of a new display, a new value and a new text.
  void Publish();
  void PublishText();

  // Runs a change of the panel's value or display, then tells of it; the
  // edits' texts changing one after the other on the way are told once, as
  // the text at the end.
  template <class F>
  void Change(F change);

  ComplexWidget* Q() const { return static_cast<ComplexWidget*>(FQ); }

  TComplex* FPanel = nullptr;
  std::unique_ptr<TComponentWatch> FWatch;
  std::unique_ptr<TEditWatch> FEntry1;
  std::unique_ptr<TEditWatch> FEntry2;
  TComplexRec FLast{0, 0};
  TPolComplRec FLastPolarValue{0, 0};
  bool FLastPolar = false;
  QString FText;
  // A change of the panel is under way: the edits' text signals wait.
  int FChanging = 0;
  // A change was taken over since editingFinished was last emitted.
  bool FUnfinished = false;
};

void ComplexWidgetPrivate::Init(ComplexWidget& W) {
  FPanel = new TComplex(nullptr);
  // The caption stands between the edits as a label does: the panel's
  // bevel, painted in fixed light and shadow colours, would not follow the
  // widget's palette.
  FPanel->SetBevelOuter(bvNone);
  FWatch = std::make_unique<TComponentWatch>(FPanel, [this] {
    FPanel = nullptr;
    Q()->setFocusProxy(nullptr);
    PublishFormat();
  });
  HostControl(*FPanel, W);
  W.setFocusProxy(FPanel->Edit1()->Handle());
  FPanel->Handle()->installEventFilter(&W);

  auto known = [] { return Extended{0}; };
  FEntry1 = std::make_unique<TEditWatch>(FPanel->Edit1(), &W, known);
  FEntry2 = std::make_unique<TEditWatch>(FPanel->Edit2(), &W, known);
  auto confirmed = [this](const TEditWatch::TEntry& E, bool Last) {
    if (E.Bad) emit Q()->conversionFailed(E.Text);
    Publish();
    FUnfinished = !Last;
    if (Last) emit Q()->editingFinished();
  };
  FEntry1->OnConfirm = [confirmed](const TEditWatch::TEntry& E) { confirmed(E, false); };
  FEntry2->OnConfirm = [confirmed](const TEditWatch::TEntry& E) { confirmed(E, true); };
  auto left = [this](const TEditWatch::TEntry& E) {
    if (E.Edited) {
      if (E.Bad) emit Q()->conversionFailed(E.Text);
      Publish();
      FUnfinished = true;
    }
    // Moving between the two edits is not leaving the number.
    if (FUnfinished && !Q()->isAncestorOf(QApplication::focusWidget())) {
      FUnfinished = false;
      emit Q()->editingFinished();
    }
  };
  FEntry1->OnLeave = left;
  FEntry2->OnLeave = left;
  for (TRealEdit* e : Edits()) {
    if (auto* line = qobject_cast<QLineEdit*>(e->Handle())) {
      QObject::connect(line, &QLineEdit::textChanged, &W, [this] {
        if (FChanging == 0) PublishText();
      });
    }
  }
  Attach(W);
  FollowFont();
  FText = Q()->text();
}

void ComplexWidgetPrivate::DestroyPanel() {
  Detach();
  delete FPanel;
}

std::vector<TRealEdit*> ComplexWidgetPrivate::Edits() const {
  if (FPanel == nullptr) return {};
  return {FPanel->Edit1(), FPanel->Edit2()};
}

TWinControl* ComplexWidgetPrivate::Control() const { return FPanel; }

void ComplexWidgetPrivate::TakeOver() {
  if (FPanel == nullptr) return;
  for (TEditWatch* w : {FEntry1.get(), FEntry2.get()}) {
    const TEditWatch::TEntry E = w->Take();
    if (E.Bad) emit Q()->conversionFailed(E.Text);
  }
  Publish();
}

namespace {

// The Cartesian value of a panel in polar view, whose caches are up to date
// with its edits: the Cartesian cache while it is valid (code 9 or less),
// so that switching the display does not move the number by a rounding;
// else computed from the polar value P.
TComplexRec CartesianOf(const TComplex& Panel, const TPolComplRec& P) {
  return Panel.ValState() <= 9 ? Panel.CachedCValue() : CPolarToDec(P);
}

}  // namespace

void ComplexWidgetPrivate::Publish() {
  if (FPanel == nullptr) return;
  // Read in the form on display, so that reading never switches it.
  const bool polarNow = FPanel->PolarView();
  const TPolComplRec p = polarNow ? FPanel->PolVal() : TPolComplRec{};
  const TComplexRec c = polarNow ? CartesianOf(*FPanel, p) : FPanel->CValue();
  const TPolComplRec polar = polarNow ? p : ComplToPolar(c);
  const bool newView = polarNow != FLastPolar;
  const bool newValue = !SameValue(c.Re, FLast.Re) || !SameValue(c.Im, FLast.Im);
  const bool newPolar =
      !SameValue(polar.Norm, FLastPolarValue.Norm) || !SameValue(polar.Arg, FLastPolarValue.Arg);
  FLastPolar = polarNow;
  FLast = c;
  FLastPolarValue = polar;
  if (newView) {
    Q()->updateGeometry();
    emit Q()->polarViewChanged(polarNow);
  }
  if (newValue) emit Q()->valueChanged(static_cast<double>(c.Re), static_cast<double>(c.Im));
  if (newPolar)
    emit Q()->polarValueChanged(static_cast<double>(polar.Norm), static_cast<double>(polar.Arg));
  PublishText();
}

void ComplexWidgetPrivate::PublishText() {
  const QString now = Q()->text();
  if (now == FText) return;
  FText = now;
  emit Q()->textChanged(now);
}

template <class F>
void ComplexWidgetPrivate::Change(F change) {
  if (FPanel == nullptr) return;
  {
    ++FChanging;
    const auto done = qScopeGuard([this] { --FChanging; });
    change(*FPanel);
  }
  TakeOver();
}

ComplexWidget::ComplexWidget(QWidget* parent)
    : NumberWidget(std::make_unique<ComplexWidgetPrivate>(), parent) {
  d_func()->Init(*this);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
  resize(sizeHint());
}

ComplexWidget::~ComplexWidget() { d_func()->DestroyPanel(); }

// --- Values -------------------------------------------------------------------

std::complex<double> ComplexWidget::complexValue() const {
  const TComplexRec& c = d_func()->FLast;
  return {static_cast<double>(c.Re), static_cast<double>(c.Im)};
}

std::complex<long double> ComplexWidget::extendedValue() const {
  const TComplexRec& c = d_func()->FLast;
  return {c.Re, c.Im};
}

PolarValue ComplexWidget::polar() const {
  const TPolComplRec& p = d_func()->FLastPolarValue;
  return {static_cast<double>(p.Norm), static_cast<double>(p.Arg)};
}

double ComplexWidget::re() const { return complexValue().real(); }
double ComplexWidget::im() const { return complexValue().imag(); }
double ComplexWidget::norm() const { return polar().norm; }
double ComplexWidget::arg() const { return polar().arg; }

void ComplexWidget::setValue(double re, double im) { setExtendedValue({re, im}); }

void ComplexWidget::setComplexValue(std::complex<double> z) {
  setExtendedValue({z.real(), z.imag()});
}

void ComplexWidget::setExtendedValue(std::complex<long double> z) {
  d_func()->Change([z](TComplex& P) { P.SetCValue(TComplexRec{z.real(), z.imag()}); });
}

void ComplexWidget::setPolarValue(double norm, double arg) {
  d_func()->Change([norm, arg](TComplex& P) { P.SetPolVal(TPolComplRec{norm, arg}); });
}

void ComplexWidget::setRe(double x) {
  d_func()->Change([x](TComplex& P) { P.SetRe(x); });
}

void ComplexWidget::setIm(double x) {
  d_func()->Change([x](TComplex& P) { P.SetIm(x); });
}

void ComplexWidget::setNorm(double x) {
  d_func()->Change([x](TComplex& P) { P.SetNorm(x); });
}

void ComplexWidget::setArg(double x) {
  d_func()->Change([x](TComplex& P) { P.SetArg(x); });
}

bool ComplexWidget::polarView() const { return d_func()->FLastPolar; }

void ComplexWidget::setPolarView(bool on) {
  Q_D(ComplexWidget);
  if (d->FPanel == nullptr) return;
  d->TakeOver();
  d->Change([this, on](TComplex& P) {
    P.SetPolarView(on);
    FillHost(P, *this);
  });
}

QString ComplexWidget::text() const {
  const TComplex* panel = d_func()->FPanel;
  return panel != nullptr ? Latin1(panel->Text1() + panel->Caption() + panel->Text2()) : QString();
}

// --- Layout -------------------------------------------------------------------------

namespace {

QSize SizeFor(const TComplex* Panel, const QString& Digits, bool Minimum) {
  const QWidget* line = Panel->Edit1()->Handle();
  const QSize edit = Minimum ? line->minimumSizeHint() : line->sizeHint();
  // The line edit's minimum holds its frame and margins around one character.
  const int edge = line->minimumSizeHint().width();
  const int editWidth = QFontMetrics(line->font()).horizontalAdvance(Digits) + edge;
  const int caption = Panel->Canvas()->TextWidth(Panel->Caption());
  return QSize(caption + 2 * editWidth, edit.height());
}

}  // namespace

QSize ComplexWidget::sizeHint() const {
  const TComplex* panel = d_func()->FPanel;
  return panel != nullptr ? SizeFor(panel, QStringLiteral("-0.0000E-00"), false)
                          : QWidget::sizeHint();
}

QSize ComplexWidget::minimumSizeHint() const {
  const TComplex* panel = d_func()->FPanel;
  return panel != nullptr ? SizeFor(panel, QStringLiteral("0.000"), true)
                          : QWidget::minimumSizeHint();
}

void ComplexWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (TComplex* panel = d_func()->FPanel) FillHost(*panel, *this);
}

void ComplexWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  Q_D(ComplexWidget);
  if (event->type() == QEvent::FontChange && d->FPanel != nullptr) {
    d->FollowFont();
    FillHost(*d->FPanel, *this);
    updateGeometry();
  } else if (event->type() == QEvent::PaletteChange) {
    d->FollowPalette();
  }
}

bool ComplexWidget::eventFilter(QObject* watched, QEvent* event) {
  const TComplex* panel = d_func()->FPanel;
  if (panel != nullptr && watched == panel->Handle() &&
      event->type() == QEvent::MouseButtonDblClick &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    setPolarView(!polarView());
    return true;
  }
  return NumberWidget::eventFilter(watched, event);
}

}  // namespace korvane
