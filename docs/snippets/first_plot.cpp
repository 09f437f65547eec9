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
  plot->setXRange(0, 10);
  plot->setYRange(-1, 1);
  plot->setXData(x);
  plot->addSeries(y, Qt::blue, "sin x");
  window.setCentralWidget(plot);
  window.show();
  return app.exec();
}
