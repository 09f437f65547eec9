// The plot widget's rows: replot and paint of 10^6 points at device pixel
// ratio 1 and 2 in one run, replacing the data of two series of 10^6 points
// and replotting, streaming 1000 appends of 1000 points each followed by a
// replot, and the heap held per point at 10^7 points; the repaint, zoom and
// export rows are in PlotRepaintBench.cpp. QCustomPlotBench.cpp measures
// the same with QCustomPlot when it is installed.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <QApplication>
#include <QScreen>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <random>
#include <span>
#include <string>
#include <utility>

#include "BenchFolder.h"
#include "BenchScreens.h"
#include "widgets/PlotWidget.h"

namespace korvane::bench {

void ShowOnScreen(QWidget& W, int Ratio) {
  QScreen* screen = QApplication::screens().value(Ratio == 2 ? 1 : 0);
  W.setScreen(screen);
  W.move(screen->geometry().topLeft());
  W.resize(800, 600);
  W.show();
  QApplication::processEvents();
}

TWave Wave(size_t N, bool Noisy, double Phase) {
  TWave w;
  w.X.resize(N);
  w.Y.resize(N);
  std::mt19937_64 random(42);
  std::normal_distribution<double> noise(0, 0.3);
  for (size_t i = 0; i < N; ++i) {
    w.X[i] = 10.0 * static_cast<double>(i) / static_cast<double>(N);
    w.Y[i] = std::sin(w.X[i] * 3 + Phase) + (Noisy ? noise(random) : 0);
  }
  return w;
}

const TWave& Shape(int Shape, size_t N) {
  static std::pair<int, size_t> key{-1, 0};
  static TWave made;
  if (key == std::pair{Shape, N}) return made;
  made = TWave();
  made.X.resize(N);
  made.Y.resize(N);
  std::mt19937 random(1);
  std::uniform_real_distribution<double> uniform(0, 1);
  for (size_t i = 0; i < N; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(N - 1);
    made.X[i] = t;
    const double v = Shape % 2 == 1 ? uniform(random) * 1.98 - 0.99
                                    : 0.9 * std::sin(2 * std::numbers::pi * 8 * t);
    made.Y[i] = LogShape(Shape) ? std::pow(1000.0, (v + 1) / 2) : v;
  }
  key = {Shape, N};
  return made;
}

TXRange ZoomedX(int Zoom) {
  const double width = Zoom < 0 ? 1 : Zoom == 0 ? 0.01 : 0.0001;
  return {0.5 - width / 2, 0.5 + width / 2};
}

std::string BenchFile(const std::string& Name) { return (BenchFolder() / Name).string(); }

size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;  // small blocks and mapped ones
}

namespace {

// A plot as a program shows it: default look (antialiased lines), the
// ranges fitted to the data.
std::unique_ptr<PlotWidget> ShownPlot(int Ratio) {
  auto plot = std::make_unique<PlotWidget>();
  ShowOnScreen(*plot, Ratio);
  return plot;
}

void BM_WidgetReplot(benchmark::State& State) {
  const int ratio = static_cast<int>(State.range(0));
  const TWave w = Wave(static_cast<size_t>(State.range(1)), false);
  auto plot = ShownPlot(ratio);
  plot->addSeries(w.X, w.Y, "wave");
  if (plot->devicePixelRatioF() != ratio) State.SkipWithError("no screen of that ratio");
  for (auto _ : State) plot->replot();
}
BENCHMARK(BM_WidgetReplot)->Args({1, 1000000})->Args({2, 1000000})->Unit(benchmark::kMillisecond);

void BM_WidgetReplaceTwo(benchmark::State& State) {
  const size_t n = static_cast<size_t>(State.range(0));
  const TWave a = Wave(n, false), b = Wave(n, false, 1);
  auto plot = ShownPlot(1);
  PlotSeries* s = plot->addSeries(a.X, a.Y);
  PlotSeries* t = plot->addSeries(b.X, b.Y);
  for (auto _ : State) {
    s->setData(b.X, b.Y);
    t->setData(a.X, a.Y);
    plot->replot();
  }
}
BENCHMARK(BM_WidgetReplaceTwo)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_WidgetStream(benchmark::State& State) {
  const TWave w = Wave(1000000, false);
  for (auto _ : State) {
    auto plot = ShownPlot(1);
    plot->setXRange(0, 10);
    plot->setYRange(-1.2, 1.2);
    PlotSeries* s = plot->addSeries(std::span<const double>(), std::span<const double>());
    for (size_t k = 0; k < 1000; ++k) {
      s->append(std::span(w.X).subspan(k * 1000, 1000), std::span(w.Y).subspan(k * 1000, 1000));
      plot->replot();
    }
  }
}
BENCHMARK(BM_WidgetStream)->Iterations(1)->Unit(benchmark::kMillisecond);

// The heap the plot holds for its points, per point, given as the manual
// time in nanoseconds (so that the table's ratio compares bytes).
void BM_WidgetMemory(benchmark::State& State) {
  const size_t n = static_cast<size_t>(State.range(0));
  const TWave w = Wave(n, true);
  for (auto _ : State) {
    const size_t before = HeapInUse();
    auto plot = ShownPlot(1);
    plot->addSeries(w.X, w.Y);
    plot->replot();
    const double perPoint = static_cast<double>(HeapInUse() - before) / static_cast<double>(n);
    State.counters["bytes_per_point"] = perPoint;
    State.SetIterationTime(perPoint * 1e-9);
  }
}
BENCHMARK(BM_WidgetMemory)
    ->Arg(10000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace korvane::bench

int main(int argc, char** argv) {
  // Two offscreen screens, of device pixel ratio 1 and 2 (twice the logical
  // dots per inch), unless another platform is chosen.
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  std::string config;
  if (platform == nullptr || std::string(platform) == "offscreen") {
    config = (korvane::bench::BenchFolder() / "screens.json").string();
    if (FILE* f = std::fopen(config.c_str(), "w")) {
      std::fputs(
          R"({"screens":[{"name":"one","x":0,"y":0,"width":1600,"height":1200,"logicalDpi":96},)"
          R"({"name":"two","x":1600,"y":0,"width":1600,"height":1200,"logicalDpi":192}]})",
          f);
      std::fclose(f);
    }
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
  }
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
