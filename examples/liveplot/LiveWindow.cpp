/*
 * Scrolls a computed signal through a plot. Each timer tick calls advance, which appends points to
 * both series and moves the x range along. Time is counted in ticks, not read from a clock, so
 * after a pause the curve continues where it stopped.
 */
#include "LiveWindow.h"

#include <QApplication>
#include <QMenuBar>
#include <QPalette>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolBar>
#include <cmath>
#include <vector>

#include "widgets/PlotSeries.h"
#include "widgets/PlotWidget.h"

using namespace korvane;

namespace {

// The signal: two tones and a slow drift.
double Signal(double t) {
  return std::sin(2.1 * t) + 0.3 * std::sin(13 * t) + 0.1 * std::cos(0.4 * t);
}

QPalette DarkPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(45, 45, 48));
  p.setColor(QPalette::WindowText, QColor(220, 220, 220));
  p.setColor(QPalette::Base, QColor(30, 30, 32));
  p.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
  p.setColor(QPalette::Text, QColor(220, 220, 220));
  p.setColor(QPalette::Button, QColor(45, 45, 48));
  p.setColor(QPalette::ButtonText, QColor(220, 220, 220));
  p.setColor(QPalette::Highlight, QColor(42, 130, 218));
  p.setColor(QPalette::HighlightedText, Qt::black);
  return p;
}

}  // namespace

LiveWindow::LiveWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle("Korvane live plot");
  plot_ = new PlotWidget;
  plot_->setXTitle("time t (s)");
  plot_->setYTitle("voltage U (V)");
  plot_->setLegendVisible(true);
  plot_->setGridVisible(true);
  // The amplitudes in Signal add up to 1 + 0.3 + 0.1 = 1.4, so the curve stays inside this fixed
  // range.
  plot_->setYRange(-1.5, 1.5);
  setCentralWidget(plot_);

  // Each series has its own x values: the signal every 10 ms, the samples
  // every 0.25 s.
  signal_ = plot_->addSeries(QList<double>(), QList<double>(), "signal U(t)");
  samples_ = plot_->addSeries(QList<double>(), QList<double>(), "samples Ū");
  samples_->setPen(QPen(QColor(255, 127, 14), 1.5, Qt::DashLine));
  samples_->setMarker(PlotSeries::Circle, 7);

  QToolBar* bar = addToolBar("View");
  QAction* dark = bar->addAction("Dark");
  dark->setCheckable(true);
  connect(dark, &QAction::toggled, this, &LiveWindow::setDark);
  QAction* pause = bar->addAction("Pause");
  pause->setCheckable(true);
  connect(pause, &QAction::toggled, this, [this](bool on) { on ? timer_.stop() : timer_.start(); });
  bar->addAction("Markers only", this,
                 [this] { samples_->setLineVisible(!samples_->isLineVisible()); });
  statusBar()->showMessage(
      "The wheel zooms, dragging pans, a right-button box zooms in, Backspace goes back.");

  // The 40 ms interval and the 0.04 s passed to advance belong together; changing one alone makes
  // the plot run faster or slower than real time.
  timer_.setInterval(40);
  connect(&timer_, &QTimer::timeout, this, [this] { advance(0.04); });
  timer_.start();
}

void LiveWindow::advance(double seconds) {
  std::vector<double> t, u;
  // Normally four points per tick. Rounding in the 0.01 steps may shift one between ticks, but
  // time_ carries over, so none is skipped or repeated.
  for (const double end = time_ + seconds; time_ < end; time_ += 0.01) {
    t.push_back(time_);
    u.push_back(Signal(time_));
  }
  signal_->append(t, u);
  std::vector<double> st, su;
  // Samples fall due every 0.25 s, so most ticks add none and append empty lists.
  for (; nextSample_ <= time_; nextSample_ += 0.25) {
    st.push_back(nextSample_);
    su.push_back(Signal(nextSample_) * 0.8);
  }
  samples_->append(st, su);
  // The last ten seconds.
  plot_->setXRange(std::max(0.0, time_ - 10), std::max(10.0, time_));
}

void LiveWindow::setDark(bool on) {
  // Initialised on the first call, before setPalette below replaces the palette; read any later,
  // it would hold the dark colours.
  static const QPalette light = QApplication::palette();
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setPalette(on ? DarkPalette() : light);
}
