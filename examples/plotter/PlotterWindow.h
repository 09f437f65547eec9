// The plotter's main window: the real and imaginary part of exp(z x) over
// a range of x, with z typed into a complex-number widget and the ranges
// into number edits; the read-out of the mouse position in the status bar.
#pragma once

#include <QMainWindow>

class QCheckBox;

namespace korvane {
class ComplexWidget;
class PlotWidget;
class RealEditWidget;
}  // namespace korvane

class PlotterWindow : public QMainWindow {
 public:
  explicit PlotterWindow(QWidget* parent = nullptr);

  korvane::PlotWidget* plot() const { return plot_; }
  korvane::RealEditWidget* xStart() const { return xStart_; }
  korvane::RealEditWidget* xEnd() const { return xEnd_; }
  korvane::RealEditWidget* yStart() const { return yStart_; }
  korvane::RealEditWidget* yEnd() const { return yEnd_; }
  korvane::ComplexWidget* z() const { return z_; }

  // Draws exp(z x) again for the values in the edits.
  void redraw();
  // Asks for a file and writes the plot there as PNG or EPS.
  void save(bool eps);

 private:
  korvane::PlotWidget* plot_;
  korvane::RealEditWidget* xStart_;
  korvane::RealEditWidget* xEnd_;
  korvane::RealEditWidget* yStart_;
  korvane::RealEditWidget* yEnd_;
  korvane::ComplexWidget* z_;
  QCheckBox* logY_;
};
