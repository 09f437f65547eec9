// The plotter: a plain Qt application over the Korvane widgets.
//
//   plotter                      the window
//   plotter --screenshot FILE    writes a picture of the window and ends
#include <QApplication>
#include <QTimer>

#include "PlotterWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  PlotterWindow window;
  window.resize(900, 560);
  window.show();
  if (argc == 3 && QString(argv[1]) == "--screenshot") {
    QTimer::singleShot(300, &window, [&] {
      window.grab().save(QString::fromLocal8Bit(argv[2]));
      app.quit();
    });
  }
  return app.exec();
}
