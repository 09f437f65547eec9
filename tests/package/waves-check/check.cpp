// Shows the waves window offscreen and checks what a person sees: both
// waves in the legend's colours, a new frequency typed into the edit, exp
// fitted to whole decades of a logarithmic axis with minor ticks at 2 to 9,
// the read-out in the axes' label format while the mouse is over a plot,
// and a dark palette giving dark plots.
//   waves-check
// Exit status 0 when everything comes out as expected.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>
#include <cmath>
#include <cstdio>

#include "WavesWindow.h"
#include "graph/frame/ImageFrame.h"
#include "widgets/PlotSeries.h"
#include "widgets/PlotWidget.h"
#include "widgets/RealEditWidget.h"

namespace {

int failures = 0;

void Check(bool Ok, const char* What) {
  std::printf("%s: %s\n", Ok ? "ok" : "FAILED", What);
  if (!Ok) ++failures;
}

// Pixels of about a colour's hue, as antialiased lines paint it.
int Count(const QImage& Picture, QColor Color) {
  int n = 0;
  for (int y = 0; y < Picture.height(); ++y)
    for (int x = 0; x < Picture.width(); ++x) {
      const QColor c = Picture.pixelColor(x, y);
      n += c.hsvSaturation() > 80 && std::abs(c.hsvHue() - Color.hsvHue()) < 10;
    }
  return n;
}

void MoveMouse(QWidget* W, QPoint At) {
  QMouseEvent move(QEvent::MouseMove, QPointF(At), W->mapToGlobal(QPointF(At)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(W, &move);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  WavesWindow window;
  window.resize(720, 640);
  window.show();
  QApplication::setActiveWindow(&window);
  Check(QTest::qWaitForWindowActive(&window), "the window is shown");

  korvane::PlotWidget* waves = window.waves();
  const QImage before = waves->picture();
  const QColor sin = waves->series(0)->pen().color(), cos = waves->series(1)->pen().color();
  Check(sin.hsvHue() != cos.hsvHue() && Count(before, sin) > 300 && Count(before, cos) > 300,
        "sin and cos are drawn in two colours");

  // A new frequency, typed and confirmed.
  QWidget* edit = window.frequency()->findChild<QLineEdit*>();
  window.frequency()->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(edit, "2,5");
  QTest::keyClick(edit, Qt::Key_Return);
  const korvane::PlotSeries* s = waves->series(0);
  Check(s->size() > 100 && std::abs(s->yData()[100] - std::sin(2.5 * s->xData()[100])) < 1e-12,
        "typing 2,5 draws sin 2.5t");
  Check(waves->picture() != before, "the new waves are on the screen");

  korvane::PlotWidget* growth = window.growth();
  const korvane::TGraphAxis& y = *growth->frame()->Axes[1];
  Check(y.LogActive && y.RangeMin == 1 && y.RangeMax == 1e5,
        "exp t over 0 to 10 fits the decades 1 to 1E5 of a logarithmic axis");
  // Minor ticks left of the axis at 2 to 9 of each decade, none between.
  const QImage g = growth->picture();
  const int foot = y.StartPoint.X - 2;
  const QRgb ground = g.pixel(foot, y.ValueToY(1.5));
  int minors = 0;
  for (int d = 0; d < 5; ++d)
    for (int k = 2; k <= 9; ++k)
      minors += g.pixel(foot, y.ValueToY(k * std::pow(10.0, d))) != ground;
  Check(minors == 40, "minor ticks at 2 to 9 of every decade");

  // The read-out while the mouse is over the plot, then the window's message.
  const QString message = window.statusBar()->currentMessage();
  const korvane::TGraphAxis& x = *growth->frame()->Axes[0];
  MoveMouse(growth, QPoint(x.StartPoint.X, x.StartPoint.Y));
  const QString shown = window.statusBar()->currentMessage();
  std::printf("status bar: %s\n", qPrintable(shown));
  Check(shown.startsWith("(0.0") && shown.contains(", 1"), "the read-out of the axes' start");
  MoveMouse(growth, QPoint(1, 1));
  Check(window.statusBar()->currentMessage() == message, "the window's message is back");

  WavesWindow::setDark(true);
  QApplication::processEvents();
  const QImage dark = growth->picture();
  // The axes laid out again for the new style.
  const korvane::TGraphAxis& darkX = *growth->frame()->Axes[0];
  Check(QColor(dark.pixel(2, 2)).lightness() < 60 &&
            QColor(dark.pixel(darkX.StartPoint.X + 40, darkX.StartPoint.Y)).lightness() > 180,
        "a dark palette gives a dark plot with light axes");
  return failures == 0 ? 0 : 1;
}
