/// \file
/// RealEditWidget: a widget for one real number.
#pragma once

#include <QString>
#include <QWidget>

#include "widgets/KorvaneWidgetsExport.h"
#include "widgets/NumberWidget.h"

namespace korvane {

class RealEditWidgetPrivate;

/// A line edit for one real number. It goes into any layout like a
/// QLineEdit, follows the widget's font and palette as a QLineEdit does, and
/// reads what people type: "1,5" and "1.5", "1D3", "10^3", "1 000,5".
///
/// \code
/// auto* edit = new korvane::RealEditWidget;
/// edit->setPrecision(4);
/// connect(edit, &korvane::RealEditWidget::valueChanged, this, &Window::replot);
/// \endcode
///
/// Keys that cannot belong to a number are refused as they are typed. The
/// text is taken over when Enter is pressed, when the focus leaves the edit
/// after a change, and on interpretText(); valueChanged follows each change
/// of the value. Text that is no number is reverted to the last value
/// (conversionFailed tells so). Escape brings back the value last confirmed.
///
/// The value is held as an 80-bit extended real (long double on x86-64):
/// value() gives it rounded to double, extendedValue() whole, so that a value
/// typed or set with more digits than a double holds keeps them.
class KORVANE_WIDGETS_EXPORT RealEditWidget : public NumberWidget {
  Q_OBJECT
  /// The value last taken over or set; 0 to begin with.
  Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged USER true)
  /// The text shown, as typed or as the value was written.
  Q_PROPERTY(QString text READ text NOTIFY textChanged STORED false DESIGNABLE false)

 public:
  /// An edit showing no text and holding the value 0.
  explicit RealEditWidget(QWidget* parent = nullptr);
  ~RealEditWidget() override;

  /// The value last taken over or set, rounded to double. Typed text is not
  /// taken over by reading; see interpretText().
  double value() const;
  /// The same value in all its 80 bits.
  long double extendedValue() const;
  /// Sets the value in all its 80 bits and shows it formatted.
  void setExtendedValue(long double v);
  /// The text shown.
  QString text() const;

  using NumberWidget::linkFormat;
  /// Shares the format of another number edit (its controller's, when that
  /// one is linked itself), as linkFormat(NumberFormat*) shares a
  /// NumberFormat's; the value is shown in the new format.
  void linkFormat(RealEditWidget* other);

  /// The size of a line edit in the widget's font.
  QSize sizeHint() const override;
  /// The least size of a line edit in the widget's font.
  QSize minimumSizeHint() const override;

 public slots:
  /// Sets the value and shows it formatted; valueChanged follows when it
  /// differs from the value held.
  void setValue(double v);

 signals:
  /// The value changed to \a value (a value typed and taken over, or set).
  void valueChanged(double value);
  /// Enter, or the focus left the edit after its text was changed.
  void editingFinished();
  /// The person changed the text to \a text (nothing is taken over yet).
  void textEdited(const QString& text);
  /// The text shown changed to \a text, whoever changed it.
  void textChanged(const QString& text);

 protected:
  /// Keeps the edit covering the widget.
  void resizeEvent(QResizeEvent* event) override;
  /// Follows a change of the widget's font or palette.
  void changeEvent(QEvent* event) override;

 private:
  Q_DECLARE_PRIVATE_D(d_impl, RealEditWidget)
};

}  // namespace korvane
