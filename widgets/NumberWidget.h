/// \file
/// NumberWidget: what the number widgets RealEditWidget and ComplexWidget
/// share.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "widgets/KorvaneWidgetsExport.h"
#include "widgets/NumberFormat.h"

namespace korvane {

class NumberWidgetPrivate;

/// The base of the number widgets: the number format their edits write and
/// read with, the link to a shared NumberFormat, and the taking over of typed
/// text.
///
/// Text typed into a number widget is taken over (converted to the value,
/// or reported by conversionFailed and reverted when it is no number) when
/// Enter is pressed, when the focus leaves the widget after a change, and
/// when interpretText() is called, as QAbstractSpinBox does; the getters of
/// the value are const and return the value last taken over.
///
/// Every property has a change signal, emitted once for each change and not
/// when a setter is given the value in force. The format properties apply to
/// every edit of the widget; they are read from the first. While the widget
/// is linked to a NumberFormat (or to another number edit) they are that
/// format's, and a change made through any holder of the format is told by
/// each of them.
class KORVANE_WIDGETS_EXPORT NumberWidget : public QWidget {
  Q_OBJECT
  /// How the edits write numbers (NumberFormat::formatType).
  Q_PROPERTY(korvane::NumberFormat::FormatType formatType READ formatType WRITE setFormatType NOTIFY
                 formatTypeChanged)
  /// Significant digits or decimals, -1 to 18 (NumberFormat::precision).
  Q_PROPERTY(int precision READ precision WRITE setPrecision NOTIFY precisionChanged)
  /// The least number of characters a value is written with
  /// (NumberFormat::fieldWidth).
  Q_PROPERTY(int fieldWidth READ fieldWidth WRITE setFieldWidth NOTIFY fieldWidthChanged)
  /// The decimal separator in force (NumberFormat::decimalSeparator).
  Q_PROPERTY(QString decimalSeparator READ decimalSeparator WRITE setDecimalSeparator NOTIFY
                 decimalSeparatorChanged)
  /// Whether the system's decimal separator is in force
  /// (NumberFormat::systemSeparator).
  Q_PROPERTY(bool systemSeparator READ systemSeparator WRITE setSystemSeparator NOTIFY
                 systemSeparatorChanged)
  /// Whether Enter and taking text over rewrite the typed text as the
  /// formatted value; false to begin with (the text stays as typed).
  Q_PROPERTY(bool valueFormat READ valueFormat WRITE setValueFormat NOTIFY valueFormatChanged)
  /// Whether the person can edit the text; false to begin with.
  Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly NOTIFY readOnlyChanged)

 public:
  ~NumberWidget() override;

  // Setting a format property takes typed text over under the old format
  // first; then the value is shown in the new one.

  /// How the edits write numbers.
  NumberFormat::FormatType formatType() const;
  /// A value that is no enumerator of NumberFormat::FormatType is refused with
  /// a warning through Qt's message handler; the type stays as it was.
  void setFormatType(NumberFormat::FormatType type);
  /// Significant digits or decimals; -1: none given.
  int precision() const;
  /// Held within -1 to 18.
  void setPrecision(int digits);
  /// The least number of characters a value is written with; 0: none.
  int fieldWidth() const;
  /// Held within -128 to 127.
  void setFieldWidth(int width);
  /// The decimal separator in force.
  QString decimalSeparator() const;
  /// As NumberFormat::setDecimalSeparator: the first character becomes the
  /// format's own separator unless it plays another part in number text; an
  /// empty text goes back to the system's.
  void setDecimalSeparator(const QString& separator);
  /// Whether the system's decimal separator is in force.
  bool systemSeparator() const;
  /// Puts the system's separator (\a on) or the format's own into force.
  void setSystemSeparator(bool on);

  /// Whether Enter and taking text over rewrite typed text as the value.
  bool valueFormat() const;
  /// Rewrites typed text as the formatted value from now on (\a on), or
  /// leaves it as typed; typed text is taken over first.
  void setValueFormat(bool on);
  /// Whether the person can edit the text.
  bool isReadOnly() const;
  /// Lets the person edit the text (false) or not (true).
  void setReadOnly(bool on);

  /// The edits share the format of \a format (nothing happens for nullptr);
  /// the value is shown in it at once. While \a format lives, a change of
  /// its settings reaches the widget.
  void linkFormat(NumberFormat* format);
  /// The edits get their own copies of the settings in force.
  void unlinkFormat();

 public slots:
  /// Takes typed text over now: text that is no number is reported by
  /// conversionFailed and reverted, a new value is told by the widget's
  /// value signal. Enter and leaving the widget after a change do the same.
  void interpretText();

 signals:
  /// The format type changed to \a type.
  void formatTypeChanged(korvane::NumberFormat::FormatType type);
  /// The precision changed to \a digits.
  void precisionChanged(int digits);
  /// The field width changed to \a width.
  void fieldWidthChanged(int width);
  /// The separator in force changed to \a separator.
  void decimalSeparatorChanged(const QString& separator);
  /// The system's separator came into force (\a on) or went out of it.
  void systemSeparatorChanged(bool on);
  /// valueFormat changed to \a on.
  void valueFormatChanged(bool on);
  /// readOnly changed to \a on.
  void readOnlyChanged(bool on);
  /// Typed text that was no number was taken over and reverted; \a text is
  /// what was typed.
  void conversionFailed(const QString& text);

 protected:
  /// For the widgets of the library: \a d holds the widget's component.
  /// Not exported: only the library's own widgets derive from NumberWidget.
  KORVANE_WIDGETS_NO_EXPORT NumberWidget(std::unique_ptr<NumberWidgetPrivate> d, QWidget* parent);

  /// The private part of the widget.
  std::unique_ptr<NumberWidgetPrivate> d_impl;

 private:
  Q_DECLARE_PRIVATE_D(d_impl, NumberWidget)
};

}  // namespace korvane
