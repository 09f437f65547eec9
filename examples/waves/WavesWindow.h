// The waves window: sin(ω t) and cos(ω t) over 0 to 10 s with ω typed into
// a number edit, and exp(t) on a logarithmic axis below them.
#pragma once

#include <QMainWindow>

namespace korvane {
class PlotWidget;
class RealEditWidget;
}  // namespace korvane

class WavesWindow : public QMainWindow {
 public:
  explicit WavesWindow(QWidget* parent = nullptr);

  korvane::PlotWidget* waves() const { return waves_; }
  korvane::PlotWidget* growth() const { return growth_; }
  korvane::RealEditWidget* frequency() const { return frequency_; }

  // The Fusion style with a dark palette, or the palette the program
  // started with, for the whole application.
  static void setDark(bool on);

 private:
  void redraw(double omega);

  korvane::PlotWidget* waves_;
  korvane::PlotWidget* growth_;
  korvane::RealEditWidget* frequency_;
};
