// Shows the plotter's window offscreen and checks what a person sees: the
// two curves of exp(z x), a new x range typed into an edit, the read-out of
// the mouse position in the status bar, the PNG and EPS files; and, given
// its file, that the installed Designer plugin loads.
//   plotter-check [DESIGNER-PLUGIN]
// Exit status 0 when everything comes out as expected.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPluginLoader>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "PlotterWindow.h"
#include "graph/frame/ImageFrame.h"
#include "vcl/ExtCtrls.h"
#include "widgets/ComplexWidget.h"
#include "widgets/PlotWidget.h"
#include "widgets/RealEditWidget.h"

namespace {

int failures = 0;

void Check(bool Ok, const char* What) {
  std::printf("%s: %s\n", Ok ? "ok" : "FAILED", What);
  if (!Ok) ++failures;
}

// Picture pixels of a colour's hue, as antialiased lines paint it.
int Count(const QImage& Picture, QRgb Color) {
  const int hue = QColor(Color).hsvHue();
  int n = 0;
  for (int y = 0; y < Picture.height(); ++y)
    for (int x = 0; x < Picture.width(); ++x) {
      const QColor c = Picture.pixelColor(x, y);
      n += c.hsvSaturation() > 80 && std::abs(c.hsvHue() - hue) < 10;
    }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  PlotterWindow window;
  window.resize(800, 520);
  window.show();
  QApplication::setActiveWindow(&window);
  Check(QTest::qWaitForWindowActive(&window), "the window is shown");

  korvane::PlotWidget* plot = window.plot();
  korvane::TImageFrame* frame = plot->frame();
  QImage picture = plot->picture();
  Check(picture.size() == plot->size(), "the picture has the plot's size");
  const QRgb blue = QColor(Qt::blue).rgb(), green = QColor(Qt::darkGreen).rgb();
  Check(Count(picture, blue) > 200 && Count(picture, green) > 200, "both curves are drawn");
  Check(frame->Axes[0]->RangeMax == 10 && frame->Axes[1]->RangeMin == -1, "the axes show the ranges");

  // A new end of the x range, typed and confirmed.
  QWidget* xEnd = window.xEnd()->findChild<QLineEdit*>();
  window.xEnd()->setFocus();
  QTest::keyClick(xEnd, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(xEnd, "2,5e1");
  QTest::keyClick(xEnd, Qt::Key_Return);
  Check(frame->Axes[0]->RangeMax == 25, "typing 2,5e1 into x end shows x up to 25");
  window.z()->setValue(0, 1);
  Check(Count(plot->picture(), blue) != Count(picture, blue), "a new z draws new curves");

  // The mouse over the plot: its position in graph coordinates.
  const QPoint at(frame->Axes[0]->StartPoint.X, frame->Axes[0]->StartPoint.Y);
  QMouseEvent move(QEvent::MouseMove, QPointF(at), plot->mapToGlobal(QPointF(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(plot, &move);
  const QString shown = window.statusBar()->currentMessage();
  std::printf("status bar: %s\n", qPrintable(shown));
  Check(shown.startsWith("(0.0") && (shown.contains(", -1.0") || shown.contains(", -0.99")),
        "the read-out of the axes' start (x 0, y about -1) is in the status bar");

  QTemporaryDir folder;
  Check(plot->savePng(folder.filePath("plot.png")) && !QImage(folder.filePath("plot.png")).isNull(),
        "the plot is saved as PNG");
  Check(plot->saveEps(folder.filePath("plot.eps")) && QFile(folder.filePath("plot.eps")).size() > 1000,
        "the plot is saved as EPS");

  if (argc > 1) {
    QPluginLoader loader(QString::fromLocal8Bit(argv[1]));
    Check(loader.load(), "the installed Designer plugin loads");
    if (!loader.isLoaded()) std::printf("%s\n", qPrintable(loader.errorString()));
  }
  return failures == 0 ? 0 : 1;
}
