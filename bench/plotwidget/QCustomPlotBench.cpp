// The rows of PlotWidgetBench.cpp measured with QCustomPlot, set up as its
// users do: a graph with adaptive sampling (its default), not antialiased,
// the ranges set to the data, replot() painting at once.
#include <benchmark/benchmark.h>

#include <qcustomplot.h>
#include <memory>
#include <span>

#include "BenchScreens.h"

namespace korvane::bench {
namespace {

QVector<double> Copy(std::span<const double> V) { return QVector<double>(V.begin(), V.end()); }

std::unique_ptr<QCustomPlot> ShownPlot(int Ratio) {
  auto plot = std::make_unique<QCustomPlot>();
  ShowOnScreen(*plot, Ratio);
  return plot;
}

QCPGraph* AddGraph(QCustomPlot& Plot, const TWave& W) {
  QCPGraph* g = Plot.addGraph();
  g->setAntialiased(false);
  g->setData(Copy(W.X), Copy(W.Y), true);
  Plot.rescaleAxes();
  return g;
}

void BM_QcpReplot(benchmark::State& State) {
  const int ratio = static_cast<int>(State.range(0));
  const TWave w = Wave(static_cast<size_t>(State.range(1)), false);
  auto plot = ShownPlot(ratio);
  AddGraph(*plot, w);
  for (auto _ : State) plot->replot();
}
BENCHMARK(BM_QcpReplot)->Args({1, 1000000})->Args({2, 1000000})->Unit(benchmark::kMillisecond);

void BM_QcpReplaceTwo(benchmark::State& State) {
  const size_t n = static_cast<size_t>(State.range(0));
  const TWave a = Wave(n, false), b = Wave(n, false, 1);
  // What a program has at hand: its data as QVectors.
  const QVector<double> ax = Copy(a.X), ay = Copy(a.Y), bx = Copy(b.X), by = Copy(b.Y);
  auto plot = ShownPlot(1);
  QCPGraph* s = AddGraph(*plot, a);
  QCPGraph* t = AddGraph(*plot, b);
  for (auto _ : State) {
    s->setData(bx, by, true);
    t->setData(ax, ay, true);
    plot->replot();
  }
}
BENCHMARK(BM_QcpReplaceTwo)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_QcpStream(benchmark::State& State) {
  const TWave w = Wave(1000000, false);
  for (auto _ : State) {
    auto plot = ShownPlot(1);
    plot->xAxis->setRange(0, 10);
    plot->yAxis->setRange(-1.2, 1.2);
    QCPGraph* g = plot->addGraph();
    g->setAntialiased(false);
    for (int k = 0; k < 1000; ++k) {
      g->addData(Copy(std::span(w.X).subspan(k * 1000, 1000)),
                 Copy(std::span(w.Y).subspan(k * 1000, 1000)), true);
      plot->replot();
    }
  }
}
BENCHMARK(BM_QcpStream)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_QcpMemory(benchmark::State& State) {
  const size_t n = static_cast<size_t>(State.range(0));
  const TWave w = Wave(n, true);
  for (auto _ : State) {
    const size_t before = HeapInUse();
    auto plot = ShownPlot(1);
    QCPGraph* g = plot->addGraph();
    g->addData(Copy(w.X), Copy(w.Y), true);
    plot->rescaleAxes();
    plot->replot();
    const double perPoint = static_cast<double>(HeapInUse() - before) / static_cast<double>(n);
    State.counters["bytes_per_point"] = perPoint;
    State.SetIterationTime(perPoint * 1e-9);
  }
}
BENCHMARK(BM_QcpMemory)
    ->Arg(10000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace korvane::bench
