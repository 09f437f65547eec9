// NumberWidget: what the number widgets (RealEditWidget, ComplexWidget)
// share: the properties of the number format their edits write and read
// with, and the link to a shared NumberFormat.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "widgets/NumberFormat.h"
#include "widgets/KorvaneWidgetsExport.h"

namespace korvane {

class TRealEdit;

class KORVANE_WIDGETS_EXPORT NumberWidget : public QWidget {
  Q_OBJECT
  Q_PROPERTY(korvane::NumberFormat::FormatType formatType READ formatType WRITE setFormatType)
  Q_PROPERTY(int precision READ precision WRITE setPrecision)
  Q_PROPERTY(int fieldWidth READ fieldWidth WRITE setFieldWidth)
  Q_PROPERTY(QString decimalSeparator READ decimalSeparator WRITE setDecimalSeparator)
  Q_PROPERTY(bool systemSeparator READ systemSeparator WRITE setSystemSeparator)
  Q_PROPERTY(bool valueFormat READ valueFormat WRITE setValueFormat)
  Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

 public:
  // The format of the edits: read from the first, written to every one (to
  // the shared format object while linked). Typed text is taken over under
  // the old format; then the value is shown in the new one.
  NumberFormat::FormatType formatType() const;
  void setFormatType(NumberFormat::FormatType type);
  // Significant digits (%g, %e) or decimals (%f): -1 (none given) to 18.
  int precision() const;
  void setPrecision(int digits);
  // 0: no field width; negative: left-justified.
  int fieldWidth() const;
  void setFieldWidth(int width);
  // The separator in force; setting one makes it the format's own (one that
  // plays another part in number text is refused), an empty text goes back
  // to the system's.
  QString decimalSeparator() const;
  void setDecimalSeparator(const QString& separator);
  bool systemSeparator() const;
  void setSystemSeparator(bool on);
  // Whether Enter and reading rewrite typed text as the formatted value.
  bool valueFormat() const;
  void setValueFormat(bool on);
  bool isReadOnly() const;
  void setReadOnly(bool on);

  // The edits share the format of a NumberFormat; unlinkFormat gives them
  // their own copies of the settings.
  void linkFormat(NumberFormat* format);
  void unlinkFormat();

 protected:
  explicit NumberWidget(QWidget* parent);

  // The number edits of the component; none once it is gone.
  virtual std::vector<TRealEdit*> edits() const = 0;
  // Takes typed text over, telling of text that was no number and of a new
  // value.
  virtual void takeOver() = 0;

 private:
  // Changes the format objects of the edits (each once) and shows the
  // values in the new format.
  template <class Change>
  void changeFormat(Change change);
};

}  // namespace korvane
