/// \file
/// NumberFormat: a number format defined once and shared by number widgets.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "widgets/KorvaneWidgetsExport.h"

namespace korvane {

class NumberFormatPrivate;

/// A number format defined once and shared by number widgets: how they write
/// a value (format type, precision, field width) and which decimal
/// separator they write and read.
///
/// \code
/// auto* format = new korvane::NumberFormat(this);
/// format->setPrecision(6);
/// xEdit->linkFormat(format);   // both edits write and read through it
/// yEdit->linkFormat(format);
/// \endcode
///
/// A change of a setting reaches every linked widget; texts already shown
/// keep their form until their widget next writes a value. When the
/// NumberFormat goes, every linked widget keeps a copy of the last settings.
/// Each setting has a change signal, emitted once for each change and not
/// when a setter is given the value already in force; a change made through
/// a linked widget is told here as well.
class KORVANE_WIDGETS_EXPORT NumberFormat : public QObject {
  Q_OBJECT
  /// How numbers are written; General to begin with.
  Q_PROPERTY(korvane::NumberFormat::FormatType formatType READ formatType WRITE setFormatType NOTIFY
                 formatTypeChanged)
  /// Significant digits (General, Exponent, Number) or decimals (Fixed):
  /// -1 (none given: 15 significant digits, 2 decimals) to 18; -1 to begin
  /// with.
  Q_PROPERTY(int precision READ precision WRITE setPrecision NOTIFY precisionChanged)
  /// The least number of characters a value is written with, padded with
  /// blanks: in front when positive, behind when negative; 0 (none) to begin
  /// with.
  Q_PROPERTY(int fieldWidth READ fieldWidth WRITE setFieldWidth NOTIFY fieldWidthChanged)
  /// The decimal separator in force: the system's (from the regional
  /// settings) or the format's own.
  Q_PROPERTY(QString decimalSeparator READ decimalSeparator WRITE setDecimalSeparator NOTIFY
                 decimalSeparatorChanged)
  /// Whether the system's decimal separator is in force (true) or the
  /// format's own; true to begin with.
  Q_PROPERTY(bool systemSeparator READ systemSeparator WRITE setSystemSeparator NOTIFY
                 systemSeparatorChanged)

 public:
  /// How numbers are written.
  enum FormatType : int {
    General,  ///< plain or scientific notation, whichever is shorter (%g)
    Exponent,  ///< scientific notation with a fixed number of digits (%e)
    Fixed,  ///< a fixed number of decimals, no exponent (%f)
    Number,  ///< the mantissa form: a point, the digits, an exponent (" .1238E+02")
  };
  Q_ENUM(FormatType)

  /// A format with the settings above, owned by \a parent.
  explicit NumberFormat(QObject* parent = nullptr);
  ~NumberFormat() override;

  /// How numbers are written.
  FormatType formatType() const;
  /// A value that is no enumerator of FormatType is refused with a warning
  /// through Qt's message handler; the type stays as it was.
  void setFormatType(FormatType type);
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
  /// Makes the first character of \a separator the format's own separator;
  /// a character that plays another part in number text (a digit, a sign, an
  /// exponent letter, a blank) or has no 8-bit form is refused. An empty
  /// text goes back to the system's separator.
  void setDecimalSeparator(const QString& separator);
  /// Whether the system's decimal separator is in force.
  bool systemSeparator() const;
  /// Puts the system's separator (\a on) or the format's own last set (the
  /// system's until one was set) into force.
  void setSystemSeparator(bool on);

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
  /// Some setting changed: emitted once after the signals of the settings
  /// that changed.
  void changed();

 private:
  Q_DECLARE_PRIVATE_D(d_impl, NumberFormat)
  std::unique_ptr<NumberFormatPrivate> d_impl;
};

}  // namespace korvane
