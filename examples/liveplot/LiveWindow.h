// The live plot's main window: a signal streamed in as it is measured, a
// slower series of samples with markers at their own times, the last ten
// seconds in view, and a switch between the light and a dark palette.
#pragma once

#include <QMainWindow>
#include <QTimer>

namespace korvane {
class PlotSeries;
class PlotWidget;
}  // namespace korvane

class LiveWindow : public QMainWindow {
 public:
  explicit LiveWindow(QWidget* parent = nullptr);

  korvane::PlotWidget* plot() const { return plot_; }

  // Measures for Seconds more, as the timer does every 40 ms.
  void advance(double seconds);
  // The dark palette on or off, for the whole application.
  void setDark(bool on);

 private:
  korvane::PlotWidget* plot_;
  korvane::PlotSeries* signal_;
  korvane::PlotSeries* samples_;
  QTimer timer_;
  double time_ = 0;
  double nextSample_ = 0;
};
