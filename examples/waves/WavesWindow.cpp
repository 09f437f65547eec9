/*
 * Shows a sine and a cosine that follow a typed frequency above a fixed exponential curve. The
 * constructor creates the wave series empty, and redraw then only swaps their data, so title and
 * pen survive every change. Both plots take their times from the same helper. The palette switch
 * is static and acts on the whole application, so it needs no window.
 */
#include "WavesWindow.h"

#include <QApplication>
#include <QFormLayout>
#include <QStatusBar>
#include <QStyleFactory>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "widgets/PlotSeries.h"
#include "widgets/PlotWidget.h"
#include "widgets/RealEditWidget.h"

using namespace korvane;

namespace {

constexpr int kPoints = 501;

// The divisor is one less than the number of points, so both ends are hit: the step is 10 / 500 =
// 0.02 and t[500] is 10.
std::vector<double> Times() {
  std::vector<double> t(kPoints);
  for (int i = 0; i < kPoints; ++i) t[i] = 10.0 * i / (kPoints - 1);
  return t;
}

}  // namespace

WavesWindow::WavesWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle("Korvane waves");
  auto* central = new QWidget;
  auto* column = new QVBoxLayout(central);
  auto* form = new QFormLayout;
  column->addLayout(form);
  frequency_ = new RealEditWidget;
  frequency_->setValue(1.5);
  form->addRow("ω (1/s)", frequency_);

  waves_ = new PlotWidget;
  waves_->setXTitle("t (s)");
  waves_->setYTitle("U (V)");
  waves_->setXRange(0, 10);
  waves_->setYRange(-1, 1);
  waves_->setLegendVisible(true);
  waves_->setGridVisible(true);
  // The order of these two calls matters: redraw finds the sine as series 0 and the cosine as
  // series 1.
  waves_->addSeries(std::vector<double>(), std::vector<double>(), "sin ωt");
  waves_->addSeries(std::vector<double>(), std::vector<double>(), "cos ωt")
      ->setPen(QPen(QColor(0xff, 0x7f, 0x0e), 1.5, Qt::DashLine));
  column->addWidget(waves_, 1);

  growth_ = new PlotWidget;
  growth_->setXTitle("t (s)");
  growth_->setYTitle("N");
  growth_->setYLogScale(true);
  growth_->setGridVisible(true);
  const std::vector<double> t = Times();
  std::vector<double> e(t.size());
  for (size_t i = 0; i < t.size(); ++i) e[i] = std::exp(t[i]);
  growth_->addSeries(t, e, "exp t");  // the first data fits the view
  column->addWidget(growth_, 1);
  setCentralWidget(central);

  connect(frequency_, &RealEditWidget::valueChanged, this, &WavesWindow::redraw);
  QAction* dark = addToolBar("View")->addAction("Dark");
  dark->setCheckable(true);
  connect(dark, &QAction::toggled, this, &WavesWindow::setDark);
  statusBar()->showMessage(
      "Type a frequency and press Enter; the wheel zooms, a right drag boxes.");
  // The edit got its value before the connection was made, so the first curves are computed by
  // this call.
  redraw(frequency_->value());
}

void WavesWindow::redraw(double omega) {
  const std::vector<double> t = Times();
  std::vector<double> s(t.size()), c(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    s[i] = std::sin(omega * t[i]);
    c[i] = std::cos(omega * t[i]);
  }
  waves_->series(0)->setData(t, s);
  waves_->series(1)->setData(t, c);
}

void WavesWindow::setDark(bool on) {
  // Taken once, on the first call and before the style or palette is changed below; a later copy
  // could already be the dark one. Code that sets another palette before the first call would
  // change what light means here.
  static const QPalette light = QApplication::palette();
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  if (!on) {
    QApplication::setPalette(light);
    return;
  }
  // Fusion's colours on a dark ground.
  QPalette p(QColor(53, 53, 53));
  // QPalette derives its other colours from the one grey given to its constructor; the roles set
  // here replace the derived ones.
  p.setColor(QPalette::Base, QColor(35, 35, 35));
  p.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
  p.setColor(QPalette::Highlight, QColor(42, 130, 218));
  p.setColor(QPalette::HighlightedText, Qt::black);
  QApplication::setPalette(p);
}
