// NumberFormat: a number format defined once and shared by number widgets,
// the Qt face of the shared format component TNumStrCt.
//
//   auto* format = new korvane::NumberFormat(this);
//   format->setPrecision(6);
//   xEdit->linkFormat(format);   // both edits write and read through it
//   yEdit->linkFormat(format);
//
// The object owns its component. A widget linked to it holds the
// component's format object itself; when the NumberFormat goes, every linked
// widget keeps a copy of the last settings (the component's own rule).
#pragma once

#include <QObject>
#include <QString>

#include "numstrct/NumStringFormat.h"

#include "widgets/KorvaneWidgetsExport.h"

namespace korvane {

class TNumStrCt;
class TComponentWatch;

class KORVANE_WIDGETS_EXPORT NumberFormat : public QObject {
  Q_OBJECT
  Q_PROPERTY(korvane::NumberFormat::FormatType formatType READ formatType WRITE setFormatType NOTIFY changed)
  Q_PROPERTY(int precision READ precision WRITE setPrecision NOTIFY changed)
  Q_PROPERTY(int fieldWidth READ fieldWidth WRITE setFieldWidth NOTIFY changed)
  Q_PROPERTY(QString decimalSeparator READ decimalSeparator WRITE setDecimalSeparator NOTIFY changed)
  Q_PROPERTY(bool systemSeparator READ systemSeparator WRITE setSystemSeparator NOTIFY changed)

 public:
  // How numbers are written: %g, %e, %f, or the mantissa form of ffNumber.
  enum FormatType { General, Exponent, Fixed, Number };
  Q_ENUM(FormatType)

  explicit NumberFormat(QObject* parent = nullptr);
  ~NumberFormat() override;

  // The component; nullptr once it was destroyed by someone else.
  TNumStrCt* component() const { return FComponent; }

  FormatType formatType() const;
  void setFormatType(FormatType type);
  // Significant digits (%g, %e) or decimals (%f): -1 (none given) to 18.
  int precision() const;
  void setPrecision(int digits);
  // 0: no field width; negative: left-justified.
  int fieldWidth() const;
  void setFieldWidth(int width);
  // The separator in force. Setting one makes it the format's own (a
  // character that plays another part in number text is refused); an empty
  // text goes back to the system's separator.
  QString decimalSeparator() const;
  void setDecimalSeparator(const QString& separator);
  // Whether the system's separator is used (true) or the format's own.
  bool systemSeparator() const;
  void setSystemSeparator(bool on);

 signals:
  // A setting changed. Texts already shown keep their form until their
  // widgets next write a value.
  void changed();

 private:
  TNumStrCt* FComponent;
  TComponentWatch* FWatch;
};

namespace widgetformat {

// The settings of a format object in the widgets' terms, shared by the
// widgets that hold one.
NumberFormat::FormatType Type(const TNumStringFormat& F);
TFloatFormat FloatFormat(NumberFormat::FormatType Type);
int Precision(const TNumStringFormat& F);
// Clamped to the range a format takes (-1 to 18, -128 to 127).
TPressigionRange PrecisionOf(int Digits);
int8_t WidthOf(int Width);
QString Separator(const TNumStringFormat& F);
// An empty text: the system's separator; else the first character (a
// character without an 8-bit form is refused as the format refuses others).
void SetSeparator(TNumStringFormat& F, const QString& Separator);

}  // namespace widgetformat

}  // namespace korvane
