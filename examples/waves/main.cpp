// Waves: a plain Qt application over the Korvane widgets.
//
//   waves                             the window
//   waves --screenshot FILE [--dark]  a picture of the window written, the end
#include <QApplication>
#include <QTimer>

#include "WavesWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.contains("--dark")) WavesWindow::setDark(true);
  WavesWindow window;
  window.resize(720, 640);
  window.show();
  const qsizetype shot = args.indexOf("--screenshot");
  if (shot > 0 && shot + 1 < args.size()) {
    QTimer::singleShot(300, &window, [&] {
      window.grab().save(args[shot + 1]);
      app.quit();
    });
  }
  return app.exec();
}
