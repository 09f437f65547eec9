// One series in an 800 x 600 plot, drawn by this suite and by QCustomPlot
// (when it is found at configuration), each measured in turn in one program:
// - a repaint: ours, the frame's axes (DrawGraph without series) and the
//   series placed for the plot rectangle (SeriesPlacement.h) and painted
//   with a QPainter into an 800 x 600 QImage; QCustomPlot, replot() and
//   render() into a QImage of the same size, as users run it (adaptive
//   sampling on, no antialiasing on the graph, phFastPolylines, a pen one
//   pixel wide);
// - the same with x zoomed to 1 % and 0.01 % of its range about the middle;
// - the memory held per point (the counter bytes_per_point);
// - PDF and SVG files of the plot (time and the counter bytes).
// Shapes: 0 a smooth wave on a linear y axis, 1 noise over the whole height
// (y uniform), 2 and 3 the same on a logarithmic y axis (1 .. 1000). x is
// ascending over 0 .. 1. Our pen: 0 pixel lines, 1 antialiased (the Fine
// reduction).
//
// To measure the plot widget in place of the frame, TOurPlot is the only
// part to change: its constructor, SetData (the data and the facts kept by
// the holder), SetShape, Zoom and Paint.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QSvgGenerator>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BenchFolder.h"
#include "graph/axis/AxisStep.h"
#include "graph/frame/CanvasMetrics.h"
#include "graph/frame/ImageFrameUnit.h"
#include "graph/frame/SeriesPainter.h"
#include "graph/frame/VectorPainter.h"
#include "graph/layout/AxisGeometry.h"
#include "graph/layout/SeriesPlacement.h"
#include "graph/layout/ValueBlocks.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"

#ifdef KORVANE_BENCH_QCUSTOMPLOT
#include <qcustomplot.h>
#endif

namespace {

using namespace korvane;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct TData {
  std::vector<double> X;
  std::vector<double> Y;
};

TData MakeData(int Shape, size_t N) {
  TData D;
  D.X.resize(N);
  D.Y.resize(N);
  std::mt19937 Random(1);
  std::uniform_real_distribution<double> U(0, 1);
  const bool Log = Shape >= 2;
  for (size_t i = 0; i < N; ++i) {
    const double T = static_cast<double>(i) / static_cast<double>(N - 1);
    D.X[i] = T;
    const double V =
        Shape % 2 == 1 ? U(Random) * 1.98 - 0.99 : 0.9 * std::sin(2 * std::numbers::pi * 8 * T);
    D.Y[i] = Log ? std::pow(1000.0, (V + 1) / 2) : V;
  }
  return D;
}

// The data of the last shape and length asked for (one set at a time, so
// that 10^7 points fit beside QCustomPlot's copy).
const TData& Data(int Shape, size_t N) {
  static std::pair<int, size_t> Key{-1, 0};
  static TData Made;
  if (Key != std::pair{Shape, N}) {
    Made = TData();
    Made = MakeData(Shape, N);
    Key = {Shape, N};
  }
  return Made;
}

// The bytes the heap has handed out, large blocks (mapped) included.
size_t HeapInUse() {
  const struct mallinfo2 M = mallinfo2();
  return M.uordblks + M.hblkhd;
}

void PerPoint(benchmark::State& State, size_t N) {
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * N));
}

// ---------------------------------------------------------------------------
// Ours: the frame draws the axes, the series is placed for the plot
// rectangle and painted over them.

class TOurPlot {
 public:
  TOurPlot() : FFrame(nullptr), FTarget(kWidth, kHeight, QImage::Format_RGB32) {
    FFrame.SetBounds(0, 0, kWidth + 4, kHeight + 40);
    FFrame.Image->SetBounds(2, 36, kWidth, kHeight);
    FFrame.InitGraph(60, 10, 780, 570, 7, 0, 0, 1, true, 5, " x", 0, -1, 1, true, 5, "y ");
    FFrame.Image->Canvas()->AttachImage(&FTarget);
  }
  ~TOurPlot() { FFrame.Image->Canvas()->AttachImage(nullptr); }

  // The holder keeps the values and finds their facts once.
  void SetData(const TData& D) {
    FData = &D;
    FXFacts = ScanValues(D.X);
  }
  void SetShape(int Shape) {
    FFrame.Axes[1]->LogScale = Shape >= 2;
    if (Shape >= 2)
      FFrame.Axes[1]->SetRange(1, 1000);
    else
      FFrame.Axes[1]->SetRange(-1, 1);
  }
  void Zoom(double Width) { FFrame.Axes[0]->SetRange(0.5 - Width / 2, 0.5 + Width / 2); }

  void Paint(bool Antialiased) {
    FFrame.DrawGraph();
    const TSeriesView View{{60, 10, 780, 570}, 1};
    PlaceSeries(FFrame.Axes[0]->Core, FFrame.Axes[1]->Core, {FData->X, FData->Y, &FXFacts}, View,
                Antialiased ? TSeriesLines::Fine : TSeriesLines::PixelLines, FPath);
    TCanvas* C = FFrame.Image->Canvas();
    if (!Antialiased) {
      C->Pen()->SetColor(0xFF0000);
      TSeriesPainter::PixelLines(*C, FPath);
      C->Flush();
      return;
    }
    C->Flush();
    QPainter P(&FTarget);
    P.setRenderHint(QPainter::Antialiasing, Antialiased);
    QPen Pen(Qt::blue);
    Pen.setWidth(1);
    Pen.setCosmetic(true);
    P.setPen(Pen);
    TSeriesPainter(P).Lines(FPath);
  }
  const TSeriesPath& Path() const { return FPath; }
  const QImage& Target() const { return FTarget; }

  // The page of the plot, one point a pixel, through the Fine reduction.
  void PaintPage(QPaintDevice& Device) {
    QPainter P(&Device);
    TVectorPainter Vector(P);
    Vector.Ground(kWidth, kHeight);
    for (const auto& A : FFrame.Axes) {
      RefreshStep(A->Core);
      TCanvas Measure;
      Measure.Font()->Assign(A->Font);
      Vector.Axis(LayoutAxisPicture(A->Core, TCanvasMetrics(&Measure)), *A->Font);
    }
    P.setPen(QPen(Qt::blue, 1));
    const TSeriesView View{{60, 10, 780, 570}, 1};
    PlaceSeries(FFrame.Axes[0]->Core, FFrame.Axes[1]->Core, {FData->X, FData->Y, &FXFacts}, View,
                TSeriesLines::Fine, FPath);
    TSeriesPainter(P).Lines(FPath);
  }

 private:
  TImageFrame FFrame;
  QImage FTarget;
  const TData* FData = nullptr;
  TValueFacts FXFacts;
  TSeriesPath FPath;
};

TOurPlot& Ours() {
  static TOurPlot Plot;
  return Plot;
}

void BM_OursRepaint(benchmark::State& State) {
  const int Shape = static_cast<int>(State.range(0));
  const auto N = static_cast<size_t>(State.range(2));
  TOurPlot& Plot = Ours();
  Plot.SetData(Data(Shape, N));
  Plot.SetShape(Shape);
  Plot.Zoom(1);
  for (auto _ : State) Plot.Paint(State.range(1) == 1);
  State.counters["points"] = static_cast<double>(Plot.Path().Points.size());
  PerPoint(State, N);
}

void BM_OursZoom(benchmark::State& State) {
  const int Shape = static_cast<int>(State.range(0));
  const auto N = static_cast<size_t>(State.range(2));
  TOurPlot& Plot = Ours();
  Plot.SetData(Data(Shape, N));
  Plot.SetShape(Shape);
  Plot.Zoom(State.range(1) == 0 ? 0.01 : 0.0001);
  for (auto _ : State) Plot.Paint(false);
  Plot.Zoom(1);
}

// The series placement alone, and reading every value once (the floor).
void BM_OursPlace(benchmark::State& State) {
  const int Shape = static_cast<int>(State.range(0));
  const auto N = static_cast<size_t>(State.range(2));
  const TData& D = Data(Shape, N);
  TAxisCore X({60, 570}, {780, 570}, 0, 1, 5, 7, "");
  TAxisCore Y({60, 570}, {60, 10}, -1, 1, 5, -7, "");
  Y.LogScale = Shape >= 2;
  if (Shape >= 2) Y.SetRange(1, 1000);
  const TValueFacts Facts = ScanValues(D.X);
  TSeriesPath Path;
  const TSeriesView View{{60, 10, 780, 570}, 1};
  for (auto _ : State)
    PlaceSeries(X, Y, {D.X, D.Y, &Facts}, View,
                State.range(1) == 1 ? TSeriesLines::Fine : TSeriesLines::PixelLines, Path);
  PerPoint(State, N);
}

void BM_ReadPoints(benchmark::State& State) {
  const auto N = static_cast<size_t>(State.range(2));
  const TData& D = Data(static_cast<int>(State.range(0)), N);
  // The lowest and highest of x and of y, read two values at a time.
  for (auto _ : State) {
    const auto X = BlockExtremes(D.X.data(), N, -INFINITY, INFINITY);
    const auto Y = BlockExtremes(D.Y.data(), N, -INFINITY, INFINITY);
    benchmark::DoNotOptimize(X.Low + X.High + Y.Low + Y.High);
  }
  PerPoint(State, N);
}

void BM_OursMemory(benchmark::State& State) {
  const auto N = static_cast<size_t>(State.range(0));
  const size_t Before = HeapInUse();
  double PerPointBytes = 0;
  {
    // What the holder keeps (its values and their facts) and what a
    // repaint keeps between repaints (the placed path).
    auto Plot = std::make_unique<TOurPlot>();
    TData D = MakeData(1, N);
    Plot->SetData(D);
    Plot->SetShape(1);
    Plot->Paint(false);
    Plot->Paint(true);
    PerPointBytes = static_cast<double>(HeapInUse() - Before) / static_cast<double>(N);
    for (auto _ : State) Plot->Paint(false);
  }
  State.counters["bytes_per_point"] = PerPointBytes;
}

std::string FileFor(const std::string& Name) { return (bench::BenchFolder() / Name).string(); }

// A page of the plot's size, one point a pixel.
template <class TPaint>
void WritePdf(const std::string& File, const TPaint& Paint) {
  QPdfWriter Writer(QString::fromStdString(File));
  Writer.setPageSize(QPageSize(QSizeF(kWidth, kHeight), QPageSize::Point));
  Writer.setPageMargins(QMarginsF());
  Writer.setResolution(72);
  Paint(Writer);
}
template <class TPaint>
void WriteSvg(const std::string& File, const TPaint& Paint) {
  QSvgGenerator Writer;
  Writer.setFileName(QString::fromStdString(File));
  Writer.setSize(QSize(kWidth, kHeight));
  Writer.setViewBox(QRect(0, 0, kWidth, kHeight));
  Paint(Writer);
}

void BM_OursExport(benchmark::State& State) {
  const auto N = static_cast<size_t>(State.range(1));
  TOurPlot& Plot = Ours();
  Plot.SetData(Data(1, N));
  Plot.SetShape(1);
  Plot.Zoom(1);
  const bool Pdf = State.range(0) == 0;
  const std::string File = FileFor(Pdf ? "ours.pdf" : "ours.svg");
  for (auto _ : State) {
    if (Pdf)
      WritePdf(File, [&Plot](QPaintDevice& Page) { Plot.PaintPage(Page); });
    else
      WriteSvg(File, [&Plot](QPaintDevice& Page) { Plot.PaintPage(Page); });
  }
  State.counters["bytes"] = static_cast<double>(std::filesystem::file_size(File));
  State.counters["points"] = static_cast<double>(Plot.Path().Points.size());
  std::filesystem::remove(File);
}

// ---------------------------------------------------------------------------
// QCustomPlot as users run it.

#ifdef KORVANE_BENCH_QCUSTOMPLOT

class TQcpPlot {
 public:
  TQcpPlot() : FTarget(kWidth, kHeight, QImage::Format_RGB32) {
    FPlot.resize(kWidth, kHeight);
    FPlot.setPlottingHint(QCP::phFastPolylines, true);
    FGraph = FPlot.addGraph();
    FGraph->setAdaptiveSampling(true);
    FGraph->setAntialiased(false);
    FGraph->setPen(QPen(Qt::blue, 1));
    FPlot.xAxis->setRange(0, 1);
  }
  void SetData(const TData& D) {
    FGraph->setData(QVector<double>(D.X.begin(), D.X.end()),
                    QVector<double>(D.Y.begin(), D.Y.end()), true);
  }
  void SetShape(int Shape) {
    if (Shape >= 2) {
      FPlot.yAxis->setScaleType(QCPAxis::stLogarithmic);
      FPlot.yAxis->setTicker(QSharedPointer<QCPAxisTickerLog>(new QCPAxisTickerLog));
      FPlot.yAxis->setRange(1, 1000);
    } else {
      FPlot.yAxis->setScaleType(QCPAxis::stLinear);
      FPlot.yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
      FPlot.yAxis->setRange(-1, 1);
    }
  }
  void Zoom(double Width) { FPlot.xAxis->setRange(0.5 - Width / 2, 0.5 + Width / 2); }
  void Paint() {
    FPlot.replot();
    FPlot.render(&FTarget);
  }
  void Release() { FGraph->data()->clear(); }
  QCustomPlot& Plot() { return FPlot; }

 private:
  QCustomPlot FPlot;
  QCPGraph* FGraph = nullptr;
  QImage FTarget;
};

TQcpPlot& Qcp() {
  static TQcpPlot Plot;
  return Plot;
}

void BM_QcpRepaint(benchmark::State& State) {
  const int Shape = static_cast<int>(State.range(0));
  const auto N = static_cast<size_t>(State.range(2));
  TQcpPlot& Plot = Qcp();
  Plot.SetData(Data(Shape, N));
  Plot.SetShape(Shape);
  Plot.Zoom(1);
  for (auto _ : State) Plot.Paint();
  Plot.Release();
  PerPoint(State, N);
}

void BM_QcpZoom(benchmark::State& State) {
  const int Shape = static_cast<int>(State.range(0));
  const auto N = static_cast<size_t>(State.range(2));
  TQcpPlot& Plot = Qcp();
  Plot.SetData(Data(Shape, N));
  Plot.SetShape(Shape);
  Plot.Zoom(State.range(1) == 0 ? 0.01 : 0.0001);
  for (auto _ : State) Plot.Paint();
  Plot.Zoom(1);
  Plot.Release();
}

void BM_QcpMemory(benchmark::State& State) {
  const auto N = static_cast<size_t>(State.range(0));
  double PerPointBytes = 0;
  {
    TData D = MakeData(1, N);
    const size_t Before = HeapInUse();
    auto Plot = std::make_unique<TQcpPlot>();
    Plot->SetData(D);
    Plot->SetShape(1);
    Plot->Paint();
    PerPointBytes = static_cast<double>(HeapInUse() - Before) / static_cast<double>(N);
    for (auto _ : State) Plot->Paint();
  }
  State.counters["bytes_per_point"] = PerPointBytes;
}

void BM_QcpExport(benchmark::State& State) {
  const auto N = static_cast<size_t>(State.range(1));
  TQcpPlot& Plot = Qcp();
  Plot.SetData(Data(1, N));
  Plot.SetShape(1);
  Plot.Zoom(1);
  const bool Pdf = State.range(0) == 0;
  const std::string File = FileFor(Pdf ? "qcp.pdf" : "qcp.svg");
  for (auto _ : State) {
    if (Pdf) {
      Plot.Plot().savePdf(QString::fromStdString(File), kWidth, kHeight);
    } else {
      WriteSvg(File, [&Plot](QPaintDevice& Page) {
        QCPPainter Painter;
        Painter.begin(&Page);
        Plot.Plot().toPainter(&Painter, kWidth, kHeight);
        Painter.end();
      });
    }
  }
  State.counters["bytes"] = static_cast<double>(std::filesystem::file_size(File));
  std::filesystem::remove(File);
  Plot.Release();
}

#endif

// ---------------------------------------------------------------------------

void Repaints(benchmark::internal::Benchmark* B) {
  for (int Shape = 0; Shape < 4; ++Shape)
    for (int64_t N : {100000, 1000000, 10000000}) B->Args({Shape, 0, N});
}
void OurRepaints(benchmark::internal::Benchmark* B) {
  for (int Shape = 0; Shape < 4; ++Shape)
    for (int Pen : {0, 1})
      for (int64_t N : {100000, 1000000, 10000000}) B->Args({Shape, Pen, N});
}
void Zooms(benchmark::internal::Benchmark* B) {
  for (int Shape = 0; Shape < 2; ++Shape)
    for (int Zoom : {0, 1})
      for (int64_t N : {1000000, 10000000}) B->Args({Shape, Zoom, N});
}
void Exports(benchmark::internal::Benchmark* B) {
  for (int Pdf : {0, 1}) B->Args({Pdf, 1000000});
}

BENCHMARK(BM_OursRepaint)->Apply(OurRepaints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursZoom)->Apply(Zooms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursPlace)->Apply(OurRepaints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPoints)->Apply(Repaints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursMemory)->Arg(10000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursExport)->Apply(Exports)->Unit(benchmark::kMillisecond);
#ifdef KORVANE_BENCH_QCUSTOMPLOT
BENCHMARK(BM_QcpRepaint)->Apply(Repaints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QcpZoom)->Apply(Zooms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QcpMemory)->Arg(10000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QcpExport)->Apply(Exports)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
