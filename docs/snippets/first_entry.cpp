/*
 * Shows a number field and, below it, the value it reports: valueChanged carries a double, printed
 * with 17 significant digits, enough to tell any two doubles apart.
 */
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include "widgets/RealEditWidget.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  auto* form = new QFormLayout(&window);
  auto* edit = new korvane::RealEditWidget;  // type 1,5 or 1D3 or 10^3
  auto* read = new QLabel;
  edit->setPrecision(6);
  form->addRow("Number:", edit);
  form->addRow("Read:", read);
  QObject::connect(edit, &korvane::RealEditWidget::valueChanged, read,
                   [read](double v) { read->setText(QString::number(v, 'g', 17)); });
  window.show();
  return app.exec();
}
