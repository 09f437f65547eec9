// ComplexWidget: a QWidget for one complex number, over the switchable
// complex panel TComplex: two number edits with " +_i* " (real and imaginary
// part) or " e^i* " (norm and angle in radians) between them. A double click
// between the edits, polarView, and setting a value in the other form
// switch the display.
//
//   auto* z = new korvane::ComplexWidget;
//   z->setValue(3, 4);                       // shows 3 +_i* 4
//   z->setPolarView(true);                   // shows 5 e^i* 0.9273
//   connect(z, &korvane::ComplexWidget::valueChanged, ...);
//
// Reading a value takes typed text over but never switches the display;
// valueChanged(re, im) follows each change of the value. The widget owns the
// panel and destroys it with itself; panel() reaches it for everything else
// (its arithmetic, the caches). The widget follows the panel through the
// OnKeyDown and OnExit events of its edits and its own OnDblClick: a program
// that sets them calls the handler it replaces.
#pragma once

#include <QString>
#include <QWidget>
#include <complex>
#include <memory>

#include "complex/math/Complex.h"
#include "widgets/NumberWidget.h"
#include "widgets/KorvaneWidgetsExport.h"

namespace korvane {

class TComplex;
class TComponentWatch;
class TEditWatch;

// The format properties (precision, formatType, decimalSeparator, ...) and
// linkFormat come from NumberWidget; they apply to both edits.
class KORVANE_WIDGETS_EXPORT ComplexWidget : public NumberWidget {
  Q_OBJECT
  // The parts before polarView, so that a form sets the value first and the
  // display it is shown in last.
  Q_PROPERTY(double re READ re WRITE setRe NOTIFY valueChanged)
  Q_PROPERTY(double im READ im WRITE setIm NOTIFY valueChanged)
  Q_PROPERTY(double norm READ norm WRITE setNorm NOTIFY valueChanged)
  Q_PROPERTY(double arg READ arg WRITE setArg NOTIFY valueChanged)
  Q_PROPERTY(bool polarView READ polarView WRITE setPolarView NOTIFY polarViewChanged)
  Q_PROPERTY(QString text READ text STORED false DESIGNABLE false)

 public:
  explicit ComplexWidget(QWidget* parent = nullptr);
  ~ComplexWidget() override;

  // The component; nullptr once someone else destroyed it.
  TComplex* panel() const { return FPanel; }

  // The value, whatever form is on display.
  TComplexRec cartesian();
  TPolComplRec polar();
  std::complex<double> complexValue();
  double re();
  double im();
  double norm();
  double arg();
  // Setting a form shows it: the Cartesian setters switch to the Cartesian
  // display, the polar ones to the polar display (setNorm only when the
  // angle is known).
  void setValue(double re, double im);
  void setPolarValue(double norm, double arg);
  void setComplexValue(std::complex<double> z) { setValue(z.real(), z.imag()); }
  void setRe(double x);
  void setIm(double x);
  void setNorm(double x);
  void setArg(double x);

  bool polarView() const;
  void setPolarView(bool on);

  // Both edits' text with the caption between them.
  QString text() const;

  // Room for the caption and two edits that show a number with four digits
  // and an exponent, at the edits' own height.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void valueChanged(double re, double im);
  void polarViewChanged(bool polar);
  // Enter in the second edit, or the focus left the widget after a change.
  void editingFinished();
  void conversionFailed(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  std::vector<TRealEdit*> edits() const override;
  // Takes typed text over (reporting text that was no number) and tells of
  // a new value and a new display.
  void takeOver() override;

 private:
  void publish();
  QSize sizeFor(const QString& digits, bool minimum) const;

  TComplex* FPanel = nullptr;
  std::unique_ptr<TComponentWatch> FWatch;
  std::unique_ptr<TEditWatch> FEntry1;
  std::unique_ptr<TEditWatch> FEntry2;
  TComplexRec FLast{0, 0};
  bool FLastPolar = false;
  // A change was taken over since editingFinished was last emitted.
  bool FUnfinished = false;
};

}  // namespace korvane
