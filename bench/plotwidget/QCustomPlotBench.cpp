// The rows of PlotWidgetBench.cpp and PlotRepaintBench.cpp measured with
// QCustomPlot, set up as its users do: a graph with adaptive sampling (its
// default), not antialiased, the ranges set to the data, replot() painting
// at once; for the repaint rows also phFastPolylines and a pen one pixel
// wide, and one paint is replot() and render() into a QImage.
#include <benchmark/benchmark.h>

#include <qcustomplot.h>
#include <QImage>
#include <QSvgGenerator>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "BenchScreens.h"

namespace korvane::bench {
namespace {

// QCustomPlot takes keys and values as QVector, so vectors and spans are copied element by
// element; within a timed loop that copy is part of the time.
QVector<double> Copy(std::span<const double> V) { return QVector<double>(V.begin(), V.end()); }

std::unique_ptr<QCustomPlot> ShownPlot(int Ratio) {
  auto plot = std::make_unique<QCustomPlot>();
  ShowOnScreen(*plot, Ratio);
  return plot;
}

// The plot owns the graph returned, so the pointer holds only while the plot lives. rescaleAxes()
// fits the axes to all graphs added so far: after a second call they span both.
QCPGraph* AddGraph(QCustomPlot& Plot, const TWave& W) {
  QCPGraph* g = Plot.addGraph();
  g->setAntialiased(false);
  // The last argument promises ascending keys, which Wave() gives, and spares QCustomPlot a sort.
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

// The two waves differ in phase by 1 and trade graphs in the loop. The axes, fitted beforehand to
// both, therefore still fit and need no rescaling between passes.
void BM_QcpReplaceTwo(benchmark::State& State) {
  const size_t n = static_cast<size_t>(State.range(0));
  const TWave a = Wave(n, false), b = Wave(n, false, 1);
  // What a program has at hand: its data as QVectors.
  const QVector<double> ax = Copy(a.X), ay = Copy(a.Y), bx = Copy(b.X), by = Copy(b.Y);
  auto plot = ShownPlot(1);
  QCPGraph* s = AddGraph(*plot, a);
  QCPGraph* t = AddGraph(*plot, b);
  for (auto _ : State) {
    // The QVectors were made before the loop, so the time covers QCustomPlot taking the data over
    // and painting it, not the conversion.
    s->setData(bx, by, true);
    t->setData(ax, ay, true);
    plot->replot();
  }
}
BENCHMARK(BM_QcpReplaceTwo)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The plot is built inside the pass, so that it starts empty. Fixed axes hold the whole wave (x
// below 10, y within -1 .. 1) from the first append on.
void BM_QcpStream(benchmark::State& State) {
  const TWave w = Wave(1000000, false);
  for (auto _ : State) {
    auto plot = ShownPlot(1);
    plot->xAxis->setRange(0, 10);
    plot->yAxis->setRange(-1.2, 1.2);
    QCPGraph* g = plot->addGraph();
    g->setAntialiased(false);
    for (int k = 0; k < 1000; ++k) {
      // Block k holds points 1000 k to 1000 k + 999, the last ending at 999999. Its keys all
      // follow those already in the graph, so the sorted flag holds.
      g->addData(Copy(std::span(w.X).subspan(k * 1000, 1000)),
                 Copy(std::span(w.Y).subspan(k * 1000, 1000)), true);
      plot->replot();
    }
  }
}
BENCHMARK(BM_QcpStream)->Iterations(1)->Unit(benchmark::kMillisecond);

// The wave exists before the first heap reading and is not counted. The second reading comes while
// the plot is alive and after the temporary QVectors are gone. A growth of 160,000,000 bytes over
// 10^7 points would be 16 a point, shown as 16 ns.
void BM_QcpMemory(benchmark::State& State) {
  const size_t n = static_cast<size_t>(State.range(0));
  const TWave w = Wave(n, true);
  for (auto _ : State) {
    const size_t before = HeapInUse();
    auto plot = ShownPlot(1);
    QCPGraph* g = plot->addGraph();
    g->addData(Copy(w.X), Copy(w.Y), true);
    plot->rescaleAxes();
    // Painting before the second reading counts what the plot allocates to draw as well.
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

// --- The repaint, zoom and export rows --------------------------------------

class TQcpPlot {
 public:
  TQcpPlot() : FTarget(800, 600, QImage::Format_ARGB32_Premultiplied) {
    ShowOnScreen(FPlot, 1);
    FPlot.setPlottingHint(QCP::phFastPolylines, true);
    FGraph = FPlot.addGraph();
    FGraph->setAdaptiveSampling(true);
    FGraph->setAntialiased(false);
    FGraph->setPen(QPen(Qt::blue, 1));
  }
  // Sets data and axes without painting; Paint() shows them. The graph gets its own copy, since
  // the next call of bench::Shape may overwrite the set referred to here.
  void Set(int Shape, size_t N, int Zoom) {
    const TWave& w = bench::Shape(Shape, N);
    FGraph->setData(Copy(w.X), Copy(w.Y), true);
    if (LogShape(Shape)) {
      FPlot.yAxis->setScaleType(QCPAxis::stLogarithmic);
      // The ticker has to change along with the scale type, or the ticks would still be spaced for
      // the other scale. Shape 2 runs from 1000^0.05 = 1.4 to 1000^0.95 = 708, inside the range
      // set below.
      FPlot.yAxis->setTicker(QSharedPointer<QCPAxisTickerLog>(new QCPAxisTickerLog));
      FPlot.yAxis->setRange(1, 1000);
    } else {
      FPlot.yAxis->setScaleType(QCPAxis::stLinear);
      FPlot.yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
      FPlot.yAxis->setRange(-1, 1);
    }
    // Zoom 0 gives 0.495 .. 0.505, about 10,000 of 10^6 points; zoom 1 leaves about 100.
    const TXRange x = ZoomedX(Zoom);
    FPlot.xAxis->setRange(x.Start, x.End);
  }
  // replot() draws into the plot's own buffers, and render(), inherited from QWidget, then brings
  // the result into FTarget.
  void Paint() {
    FPlot.replot();
    FPlot.render(&FTarget);
  }
  QCustomPlot& Plot() { return FPlot; }

 private:
  QCustomPlot FPlot;
  // Owned by FPlot, so never deleted here.
  QCPGraph* FGraph = nullptr;
  QImage FTarget;
};

// Arguments: shape, 0, points. The middle one stands where the widget's rows have their
// antialiasing flag and is not read.
void BM_QcpRepaint(benchmark::State& State) {
  const auto n = static_cast<size_t>(State.range(2));
  TQcpPlot plot;
  plot.Set(static_cast<int>(State.range(0)), n, -1);
  for (auto _ : State) plot.Paint();
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * n));
}

void BM_QcpZoom(benchmark::State& State) {
  TQcpPlot plot;
  plot.Set(static_cast<int>(State.range(0)), static_cast<size_t>(State.range(3)),
           static_cast<int>(State.range(1)));
  for (auto _ : State) plot.Paint();
}

// Each pass overwrites the same file, so the size read after the loop is that of the last one.
void BM_QcpExport(benchmark::State& State) {
  TQcpPlot plot;
  plot.Set(1, static_cast<size_t>(State.range(1)), -1);
  const bool pdf = State.range(0) == 0;
  const std::string file = BenchFile(pdf ? "qcp.pdf" : "qcp.svg");
  for (auto _ : State) {
    if (pdf) {
      plot.Plot().savePdf(QString::fromStdString(file), 800, 600);
    } else {
      QSvgGenerator writer;
      writer.setFileName(QString::fromStdString(file));
      writer.setSize(QSize(800, 600));
      writer.setViewBox(QRect(0, 0, 800, 600));
      // toPainter() needs a QCPPainter. It is declared after the generator, so it goes first, and
      // end() completes the SVG before the pass is over.
      QCPPainter painter;
      painter.begin(&writer);
      plot.Plot().toPainter(&painter, 800, 600);
      painter.end();
    }
  }
  State.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}

void QcpRepaints(benchmark::internal::Benchmark* B) {
  for (int shape = 0; shape < 4; ++shape)
    for (int64_t n : {100000, 1000000, 10000000}) B->Args({shape, 0, n});
}
// Only the linear shapes 0 and 1: 2 shapes x 2 zooms x 2 lengths make 8 rows.
void QcpZooms(benchmark::internal::Benchmark* B) {
  for (int shape = 0; shape < 2; ++shape)
    for (int zoom : {0, 1})
      for (int64_t n : {1000000, 10000000}) B->Args({shape, zoom, 0, n});
}

BENCHMARK(BM_QcpRepaint)->Apply(QcpRepaints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QcpZoom)->Apply(QcpZooms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QcpExport)->Args({0, 1000000})->Args({1, 1000000})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvane::bench
