/*
 * Builds a column of input widgets beside a plot and connects each of them to redraw, which reads
 * all inputs afresh and replaces both curves. The menu sends saving through save, which asks for a
 * name first, while printing goes straight to the plot.
 */
#include "PlotterWindow.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <complex>

#include "widgets/ComplexWidget.h"
#include "widgets/PlotWidget.h"
#include "widgets/RealEditWidget.h"

using namespace korvane;

PlotterWindow::PlotterWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle("Korvane plotter: exp(z x)");
  auto* central = new QWidget;
  auto* columns = new QHBoxLayout(central);
  auto* form = new QFormLayout;
  columns->addLayout(form);
  plot_ = new PlotWidget;
  plot_->setXTitle("x");
  columns->addWidget(plot_, 1);
  setCentralWidget(central);

  // The value is set before the signal is connected, so filling in the start values cannot reach
  // redraw while some of the widget pointers it reads are still unset.
  auto edit = [&](const char* label, double value) {
    auto* e = new RealEditWidget;
    e->setValue(value);
    form->addRow(label, e);
    connect(e, &RealEditWidget::valueChanged, this, &PlotterWindow::redraw);
    return e;
  };
  xStart_ = edit("x start", 0);
  xEnd_ = edit("x end", 10);
  yStart_ = edit("y start", -1);
  yEnd_ = edit("y end", 1);
  z_ = new ComplexWidget;
  z_->setPrecision(4);
  z_->setValue(-0.2, 2);
  form->addRow("z", z_);
  connect(z_, &ComplexWidget::valueChanged, this, &PlotterWindow::redraw);
  logY_ = new QCheckBox("logarithmic");
  form->addRow("y axis", logY_);
  connect(logY_, &QCheckBox::toggled, this, &PlotterWindow::redraw);

  QMenu* file = menuBar()->addMenu("&File");
  file->addAction("Save as &PNG...", this, [this] { save(false); });
  file->addAction("Save as &EPS...", this, [this] { save(true); });
  file->addAction("&Print...", plot_, &PlotWidget::print);
  file->addSeparator();
  file->addAction("&Quit", this, &QWidget::close);
  statusBar()->showMessage(
      "Move the mouse over the plot; the wheel zooms, dragging pans, a right-button box zooms in.");
  // The start values were set without a signal, so the first curves need this call; by now every
  // widget that redraw reads exists.
  redraw();
}

void PlotterWindow::redraw() {
  const double a = xStart_->value(), b = xEnd_->value();
  const std::complex<double> z = z_->complexValue();
  QList<double> x, re, im;
  // 400 steps give 401 points, both ends included: from 0 to 10, i = 1 gives 0.025 and i = 400
  // gives 10. The product is a double before the division, so no fraction is lost.
  for (int i = 0; i <= 400; ++i) {
    x << a + (b - a) * i / 400;
    const std::complex<double> w = std::exp(z * x.back());
    re << w.real();
    im << w.imag();
  }
  plot_->setXRange(a, b);
  plot_->setYRange(yStart_->value(), yEnd_->value());
  plot_->setYLogScale(logY_->isChecked());
  // Each call adds two series, so those of the call before have to go first.
  plot_->clearData();
  plot_->setXData(x);
  plot_->addSeries(re, Qt::blue, "Re");
  plot_->addSeries(im, Qt::darkGreen, "Im");
}

void PlotterWindow::save(bool eps) {
  const QString name = QFileDialog::getSaveFileName(this, "Save the plot", QString(),
                                                    eps ? "EPS (*.eps)" : "PNG image (*.png)");
  // Qt gives an empty name when the dialog is cancelled, which is no error.
  if (name.isEmpty()) return;
  if (!(eps ? plot_->saveEps(name) : plot_->savePng(name)))
    QMessageBox::warning(this, "Save the plot", plot_->errorString());
}
