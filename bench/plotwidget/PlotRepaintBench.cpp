// One series in an 800 x 600 PlotWidget on the offscreen screen of device
// pixel ratio 1, as a program shows it: one paint is replot() and render()
// into a QImage of the widget's size. The rows: a repaint of each shape
// (BenchScreens.h) at 10^5, 10^6 and 10^7 points, antialiased (the
// widget's default) and not; the same with x zoomed to 1 % and 0.01 %; the
// PDF and SVG files of 10^6 noisy points (time and the counter bytes).
// Each benchmark makes its own widget, gone before the application is.
// QCustomPlotBench.cpp measures the same with QCustomPlot.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPen>
#include <filesystem>
#include <memory>
#include <span>

#include "BenchScreens.h"
#include "widgets/PlotSeries.h"
#include "widgets/PlotWidget.h"

namespace korvane::bench {
namespace {

class TOurPlot {
 public:
  TOurPlot() : FTarget(800, 600, QImage::Format_ARGB32_Premultiplied) {
    ShowOnScreen(FPlot, 1);
    FSeries = FPlot.addSeries(std::span<const double>(), std::span<const double>());
    FSeries->setPen(QPen(Qt::blue, 0));
  }
  void Set(int Shape, size_t N, bool Antialiased, int Zoom) {
    const TWave& w = bench::Shape(Shape, N);
    FSeries->setData(w.X, w.Y);
    FPlot.setYLogScale(LogShape(Shape));
    if (LogShape(Shape))
      FPlot.setYRange(1, 1000);
    else
      FPlot.setYRange(-1, 1);
    const TXRange x = ZoomedX(Zoom);
    FPlot.setXRange(x.Start, x.End);
    FPlot.setAntialiased(Antialiased);
  }
  void Paint() {
    FPlot.replot();
    FPlot.render(&FTarget);
  }
  PlotWidget& Plot() { return FPlot; }

 private:
  PlotWidget FPlot;
  PlotSeries* FSeries = nullptr;
  QImage FTarget;
};

void PerPoint(benchmark::State& State, size_t N) {
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * N));
}

// Arguments: shape, antialiased, points.
void BM_WidgetRepaint(benchmark::State& State) {
  const auto n = static_cast<size_t>(State.range(2));
  TOurPlot plot;
  plot.Set(static_cast<int>(State.range(0)), n, State.range(1) == 1, -1);
  for (auto _ : State) plot.Paint();
  PerPoint(State, n);
}

// Arguments: shape, zoom (0: 1 %, 1: 0.01 %), antialiased, points.
void BM_WidgetZoom(benchmark::State& State) {
  TOurPlot plot;
  plot.Set(static_cast<int>(State.range(0)), static_cast<size_t>(State.range(3)),
           State.range(2) == 1, static_cast<int>(State.range(1)));
  for (auto _ : State) plot.Paint();
}

// Arguments: 0 PDF, 1 SVG; points. The page through the widget's own
// export, one point a pixel.
void BM_WidgetExport(benchmark::State& State) {
  TOurPlot plot;
  plot.Set(1, static_cast<size_t>(State.range(1)), true, -1);
  const bool pdf = State.range(0) == 0;
  const PlotWidget::ExportFormat& format = PlotWidget::exportFormats()[pdf ? 2 : 3];
  const std::string file = BenchFile(pdf ? "ours.pdf" : "ours.svg");
  for (auto _ : State)
    if (!plot.Plot().saveFile(format, QString::fromStdString(file)))
      State.SkipWithError("not written");
  State.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}

void Repaints(benchmark::internal::Benchmark* B) {
  for (int shape = 0; shape < 4; ++shape)
    for (int aa : {0, 1})
      for (int64_t n : {100000, 1000000, 10000000}) B->Args({shape, aa, n});
}
void Zooms(benchmark::internal::Benchmark* B) {
  for (int shape = 0; shape < 2; ++shape)
    for (int zoom : {0, 1})
      for (int aa : {0, 1})
        for (int64_t n : {1000000, 10000000}) B->Args({shape, zoom, aa, n});
}

BENCHMARK(BM_WidgetRepaint)->Apply(Repaints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WidgetZoom)->Apply(Zooms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WidgetExport)->Args({0, 1000000})->Args({1, 1000000})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane::bench
