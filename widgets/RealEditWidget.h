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
// it with itself; edit() reaches the component for everything else. The
// widget follows the edit through its OnKeyDown and OnExit events: a program
// that sets them calls the handler it replaces.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "rtl/Types.h"
#include "widgets/NumberWidget.h"
#include "widgets/KorvaneWidgetsExport.h"

namespace korvane {

class TRealEdit;
class TComponentWatch;
class TEditWatch;

// The format properties (precision, formatType, decimalSeparator, ...) and
// linkFormat come from NumberWidget.
class KORVANE_WIDGETS_EXPORT RealEditWidget : public NumberWidget {
  Q_OBJECT
  Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged USER true)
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

  // Shares the format of another number edit (its controller's, when that
  // one is linked itself), as linkFormat(NumberFormat*) shares a
  // NumberFormat's; the value is shown in the new format.
  using NumberWidget::linkFormat;
  void linkFormat(RealEditWidget* other);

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
  std::vector<TRealEdit*> edits() const override;
  // Takes the text over (reporting a text that was no number) and tells of
  // a new value.
  void takeOver() override;

 private:
  void publish();

  TRealEdit* FEdit = nullptr;
  std::unique_ptr<TComponentWatch> FWatch;
  std::unique_ptr<TEditWatch> FEntry;
  Extended FLast = 0;
};

}  // namespace korvane
