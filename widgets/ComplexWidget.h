/// \file
/// ComplexWidget: a widget for one complex number, in Cartesian or polar
/// form.
#pragma once

#include <QString>
#include <QWidget>
#include <complex>

#include "widgets/KorvaneWidgetsExport.h"
#include "widgets/NumberWidget.h"

namespace korvane {

class ComplexWidgetPrivate;

/// A complex number in polar form: its norm and its angle in radians. The
/// norm may be negative where a person typed one.
struct PolarValue {
  double norm = 0;  ///< the norm
  double arg = 0;  ///< the angle in radians
  /// Two values are equal when both parts are.
  friend bool operator==(const PolarValue&, const PolarValue&) = default;
};

/// Two number edits for one complex number, with " +_i* " (real and
/// imaginary part) or " e^i* " (norm and angle in radians) between them. A
/// double click between the edits, polarView, and setting a value in the
/// other form switch the display.
///
/// \code
/// auto* z = new korvane::ComplexWidget;
/// z->setValue(3, 4);                       // shows 3 +_i* 4
/// z->setPolarView(true);                   // shows 5 e^i* 0.9273
/// connect(z, &korvane::ComplexWidget::valueChanged, ...);
/// \endcode
///
/// Typed text is taken over by Enter in the second edit (Enter in the first
/// moves on to the second), by leaving the widget after a change, and by
/// interpretText(); reading a value never takes text over nor switches the
/// display. valueChanged(re, im) follows each change of the number,
/// polarValueChanged(norm, arg) each change of its polar form. The format
/// properties apply to both edits.
///
/// The number is held in 80-bit extended reals (long double on x86-64): the
/// getters give it rounded to double, extendedValue() whole.
class KORVANE_WIDGETS_EXPORT ComplexWidget : public NumberWidget {
  Q_OBJECT
  // The parts come before polarView, so that a form sets the value first
  // and the display it is shown in last.
  /// The real part. Setting it shows the Cartesian form.
  Q_PROPERTY(double re READ re WRITE setRe NOTIFY valueChanged)
  /// The imaginary part. Setting it shows the Cartesian form.
  Q_PROPERTY(double im READ im WRITE setIm NOTIFY valueChanged)
  /// The norm. Setting it keeps the angle; it shows the polar form when the
  /// angle is known.
  Q_PROPERTY(double norm READ norm WRITE setNorm NOTIFY polarValueChanged)
  /// The angle in radians. Setting it keeps the norm and shows the polar
  /// form.
  Q_PROPERTY(double arg READ arg WRITE setArg NOTIFY polarValueChanged)
  /// Whether the polar form is on display; false to begin with.
  Q_PROPERTY(bool polarView READ polarView WRITE setPolarView NOTIFY polarViewChanged)
  /// Both edits' text with the caption between them ("3 +_i* 4").
  Q_PROPERTY(QString text READ text NOTIFY textChanged STORED false DESIGNABLE false)

 public:
  /// The number 0, in Cartesian form, with four significant digits.
  explicit ComplexWidget(QWidget* parent = nullptr);
  ~ComplexWidget() override;

  // The getters give the number last taken over or set, whatever form is on
  // display.

  /// The number.
  std::complex<double> complexValue() const;
  /// The number in all its 80 bits.
  std::complex<long double> extendedValue() const;
  /// In polar form: while the polar form is on display the norm and angle
  /// shown (a negative norm typed in stays as typed), else those of the
  /// Cartesian value.
  PolarValue polar() const;
  /// The real part.
  double re() const;
  /// The imaginary part.
  double im() const;
  /// The norm, as polar() gives it.
  double norm() const;
  /// The angle in radians, as polar() gives it.
  double arg() const;

  /// Whether the polar form is on display.
  bool polarView() const;

  /// The text on display: both edits' text with the caption between them.
  QString text() const;

  /// Room for the caption and two edits that show a number with four digits
  /// and an exponent, at the edits' own height.
  QSize sizeHint() const override;
  /// Room for the caption and two edits of three digits.
  QSize minimumSizeHint() const override;

 public slots:
  // The Cartesian setters show the Cartesian form, the polar ones the polar
  // form (setNorm only when the angle is known).

  /// Sets the number \a re + i \a im and shows the Cartesian form.
  void setValue(double re, double im);
  /// Sets the number \a z and shows the Cartesian form.
  void setComplexValue(std::complex<double> z);
  /// Sets the number \a z in all its 80 bits and shows the Cartesian form.
  void setExtendedValue(std::complex<long double> z);
  /// Sets the number of norm \a norm and angle \a arg and shows the polar
  /// form.
  void setPolarValue(double norm, double arg);
  /// Sets the real part to \a x, keeping the imaginary part; shows the
  /// Cartesian form.
  void setRe(double x);
  /// Sets the imaginary part to \a x, keeping the real part; shows the
  /// Cartesian form.
  void setIm(double x);
  /// Sets the norm to \a x, keeping the angle (a negative norm turns it by
  /// half a turn); shows the polar form when the angle is known.
  void setNorm(double x);
  /// Sets the angle to \a x radians, keeping the norm; shows the polar form.
  void setArg(double x);
  /// Shows the polar form (\a on) or the Cartesian form of the number.
  void setPolarView(bool on);

 signals:
  /// The number changed to \a re + i \a im.
  void valueChanged(double re, double im);
  /// The polar form changed to norm \a norm and angle \a arg (also when the
  /// number stayed, as for a new angle of 0).
  void polarValueChanged(double norm, double arg);
  /// The display switched to the polar form (\a polar) or to the Cartesian.
  void polarViewChanged(bool polar);
  /// Enter in the second edit, or the focus left the widget after a change.
  void editingFinished();
  /// The text on display changed to \a text.
  void textChanged(const QString& text);

 protected:
  /// Keeps the edits and the caption covering the widget.
  void resizeEvent(QResizeEvent* event) override;
  /// Follows a change of the widget's font or palette.
  void changeEvent(QEvent* event) override;
  /// Switches the display on a double click between the edits.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Q_DECLARE_PRIVATE_D(d_impl, ComplexWidget)
};

}  // namespace korvane
