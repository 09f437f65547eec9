/*
 * Plots sin x at 201 points from 0 to 10 in steps of 0.05; the window owns the plot once it is
 * central widget.
 */
#include <QApplication>
#include <QMainWindow>
#include <cmath>
#include "widgets/PlotWidget.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  auto* plot = new korvane::PlotWidget;
  QList<double> x, y;
  for (int i = 0; i <= 200; ++i) x << i / 20.0, y << std::sin(i / 20.0);
  plot->addSeries(x, y, "sin x");  // the first data fits the view
  plot->setXTitle("x");
  plot->setLegendVisible(true);
  window.setCentralWidget(plot);
  window.show();
  return app.exec();
}
