// The live plot: a plain Qt application over the Korvane widgets.
//
//   liveplot                             the window
//   liveplot --screenshot FILE [--dark]  eight seconds measured, a picture
//                                        of the window written, the end
#include <QApplication>
#include <QTimer>

#include "LiveWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  LiveWindow window;
  window.resize(900, 560);
  window.show();
  const QStringList args = app.arguments();
  const qsizetype shot = args.indexOf("--screenshot");
  if (shot > 0 && shot + 1 < args.size()) {
    if (args.contains("--dark")) window.setDark(true);
    window.advance(8);
    QTimer::singleShot(300, &window, [&] {
      window.grab().save(args[shot + 1]);
      app.quit();
    });
  }
  return app.exec();
}
