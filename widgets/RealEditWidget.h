// RealEditWidget: a QWidget for one real number, over the real-number edit
// TRealEdit. It goes into any layout like a QLineEdit and reads what people
// type: "1,5" and "1.5", "1D3", "10^3", "1 000,5".
//
//   auto* edit = new korvane::RealEditWidget;
//   edit->setPrecision(4);
//   connect(edit, &korvane::RealEditWidget::valueChanged, this, &Window::replot);
//
// The edit takes typed text over when Enter is pressed, when the focus
// leaves it after a change, and when value() is read; valueChanged follows
// each change of the value. Text that is no number is reverted to the last
// value (conversionFailed tells so). The widget owns the edit and destroys
// it with itself; edit() reaches the component for everything else.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "rtl/Types.h"
#include "widgets/NumberFormat.h"

namespace korvane {

class TRealEdit;
class TComponentWatch;
class TEditWatch;

class RealEditWidget : public QWidget {
  Q_OBJECT
  Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged USER true)
  Q_PROPERTY(korvane::NumberFormat::FormatType formatType READ formatType WRITE setFormatType)
  Q_PROPERTY(int precision READ precision WRITE setPrecision)
  Q_PROPERTY(int fieldWidth READ fieldWidth WRITE setFieldWidth)
  Q_PROPERTY(QString decimalSeparator READ decimalSeparator WRITE setDecimalSeparator)
  Q_PROPERTY(bool systemSeparator READ systemSeparator WRITE setSystemSeparator)
  Q_PROPERTY(bool valueFormat READ valueFormat WRITE setValueFormat)
  Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
  Q_PROPERTY(QString text READ text STORED false DESIGNABLE false)

 public:
  explicit RealEditWidget(QWidget* parent = nullptr);
  ~RealEditWidget() override;

  // The component; nullptr once someone else destroyed it (the widget is
  // then an empty box).
  TRealEdit* edit() const { return FEdit; }

  // Reading takes typed text over first.
  double value();
  Extended extendedValue();
  void setExtendedValue(Extended v);
  QString text() const;

  // The format of the edit: its own, or the shared one while linked.
  NumberFormat::FormatType formatType() const;
  void setFormatType(NumberFormat::FormatType type);
  int precision() const;
  void setPrecision(int digits);
  int fieldWidth() const;
  void setFieldWidth(int width);
  QString decimalSeparator() const;
  void setDecimalSeparator(const QString& separator);
  bool systemSeparator() const;
  void setSystemSeparator(bool on);
  // Whether Enter and reading rewrite typed text as the formatted value.
  bool valueFormat() const;
  void setValueFormat(bool on);
  bool isReadOnly() const;
  void setReadOnly(bool on);

  // Shares the format of a NumberFormat or of another number edit (its
  // controller's, when that one is linked itself); unlinkFormat gives the
  // edit its own copy of the settings. The value is shown in the new format.
  void linkFormat(NumberFormat* format);
  void linkFormat(RealEditWidget* other);
  void unlinkFormat();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 public slots:
  void setValue(double v);

 signals:
  void valueChanged(double value);
  // Enter, or the focus left the edit after its text was changed.
  void editingFinished();
  // The typed text was no number and was reverted.
  void conversionFailed(const QString& text);
  // The person changed the text (nothing is taken over yet).
  void textEdited(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Takes the text over (reporting a text that was no number) and tells of
  // a new value.
  void takeOver();
  void publish();
  // Applies a change of the format settings and shows the value in it.
  template <class Change>
  void changeFormat(Change change);

  TRealEdit* FEdit = nullptr;
  std::unique_ptr<TComponentWatch> FWatch;
  std::unique_ptr<TEditWatch> FEntry;
  Extended FLast = 0;
};

}  // namespace korvane
