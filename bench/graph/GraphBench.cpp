// Long data lines in the demonstration layout (600 x 400 picture, x 0 .. 1
// along row 310, y 1 .. 10 along column 80), each measured against its
// reference in the same program:
// - the frame's DrawGraph against a bare QPainter polyline through the same
//   pixels, given as QPointF, drawn without antialiasing;
// - WritePS against fwrite of the same bytes into the same folder (each
//   file forced to the disk, as the frame's file is).
// BM_LayoutSeriesPicture is the series part of DrawGraph alone (no axes, no
// painting), the part that grows with the points.
// Shapes: 0 a smooth wave on a logarithmic y axis, 1 the wave with noise of
// a few pixels on it, 2 and 3 the same on a linear y axis. The second
// argument is the number of points. The EPS files go to the benchmarks'
// folder (BenchFolder.h: $KORVANE_BENCH_DIR, else /dev/shm).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BenchFolder.h"
#include "graph/frame/ImageFrameUnit.h"
#include "graph/layout/SeriesGeometry.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace {

using namespace korvane;

class TTextMetricsNone final : public TTextMetrics {
 public:
  int32_t TextWidth(const std::string&) const override { return 0; }
  int32_t TextHeight(const std::string&) const override { return 0; }
};

TRealArray YValues(int Shape, size_t N) {
  TRealArray Y(N);
  std::mt19937 Random(1);
  for (size_t i = 0; i < N; ++i) {
    const Extended T = static_cast<Extended>(i) / static_cast<Extended>(N - 1);
    const Extended Wave = 5.5L + 4 * std::sin(2 * std::numbers::pi_v<Extended> * 8 * T);
    Y[i] = Shape % 2 == 1 ? Wave + static_cast<Extended>(static_cast<int>(Random() % 41) - 20) / 100
                          : Wave;
  }
  return Y;
}

struct TSetup {
  std::unique_ptr<TImageFrame> Frame;
  std::vector<QPointF> Pixels;  // the series as the frame maps it
};

// Setups are kept, except that only one of 10^7 points is kept at a time.
TSetup& Setup(int Shape, size_t N) {
  static std::map<std::pair<int, size_t>, std::unique_ptr<TSetup>> Made;
  std::unique_ptr<TSetup>& S = Made[{Shape, N}];
  if (!S) {
    for (auto& [Key, Other] : Made)
      if (Key.second >= 10000000 && Other && Key != std::pair{Shape, N}) Other.reset();
    S = std::make_unique<TSetup>();
    S->Frame = std::make_unique<TImageFrame>(nullptr);
    TImageFrame& F = *S->Frame;
    F.SetBounds(136, 8, 609, 441);
    F.Image->SetBounds(2, 36, 600, 400);
    F.InitGraph(80, 10, 580, 310, 7, 0, 0, 1, true, 5, " x", 0, 1, 10, true, 5, "Ln test ");
    F.Axes[1]->LogScale = Shape < 2;
    F.Axes[1]->SetRange(1, 10);
    TRealArray X(N);
    for (size_t i = 0; i < N; ++i) X[i] = static_cast<Extended>(i) / static_cast<Extended>(N - 1);
    const TRealArray Y = YValues(Shape, N);
    S->Pixels.reserve(N);
    for (size_t i = 0; i < N; ++i) S->Pixels.emplace_back(F.XPixel(X[i]), F.YPixel(Y[i]));
    F.SetXValues(std::move(X));
    F.AddSeries(clRed, "wave", false, Y);
    F.SetLastPoint(static_cast<int32_t>(N - 1));
  }
  return *S;
}

void Sizes(benchmark::internal::Benchmark* B) {
  for (int Shape = 0; Shape < 4; ++Shape)
    for (int64_t N : {10000, 100000, 1000000, 10000000}) B->Args({Shape, N});
}

void BM_FrameDrawGraph(benchmark::State& State) {
  const auto N = static_cast<size_t>(State.range(1));
  TImageFrame& F = *Setup(static_cast<int>(State.range(0)), N).Frame;
  for (auto _ : State) {
    F.DrawGraph();
    F.Image->Canvas()->Flush();
  }
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * N));
}
BENCHMARK(BM_FrameDrawGraph)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// The frame's part of the work without the axes and the painting: the
// points placed and reduced for a one-pixel line.
void BM_LayoutSeriesPicture(benchmark::State& State) {
  const auto N = static_cast<size_t>(State.range(1));
  TImageFrame& F = *Setup(static_cast<int>(State.range(0)), N).Frame;
  const TTextMetricsNone Metrics;
  const TPlotAxes Axes{F.Axes[0]->Core,
                       F.Axes[1]->Core,
                       {F.Axes[1]->Core, Metrics},
                       {F.Axes[0]->Core, Metrics}};
  for (auto _ : State) {
    auto Shapes = LayoutSeriesPicture(Axes, F.Lines, F.LastPoint, Metrics, TPictureLines::PixelLines);
    benchmark::DoNotOptimize(Shapes.data());
  }
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * N));
}
BENCHMARK(BM_LayoutSeriesPicture)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void BM_QPainterPolyline(benchmark::State& State) {
  const auto N = static_cast<size_t>(State.range(1));
  const TSetup& S = Setup(static_cast<int>(State.range(0)), N);
  QImage Picture(600, 400, QImage::Format_RGB32);
  QPen Pen(QColor(255, 0, 0));
  Pen.setWidth(0);
  Pen.setCosmetic(true);
  for (auto _ : State) {
    Picture.fill(Qt::white);
    QPainter P(&Picture);
    P.setRenderHint(QPainter::Antialiasing, false);
    P.setPen(Pen);
    P.drawPolyline(S.Pixels.data(), static_cast<int>(S.Pixels.size()));
  }
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * N));
}
BENCHMARK(BM_QPainterPolyline)->Apply(Sizes)->Unit(benchmark::kMillisecond);

std::string EpsName(size_t N) {
  return (bench::BenchFolder() / ("graph-" + std::to_string(N) + ".eps")).string();
}

void EpsSizes(benchmark::internal::Benchmark* B) {
  for (int64_t N : {10000, 100000, 1000000, 10000000}) B->Arg(N);
}

void BM_WritePS(benchmark::State& State) {
  const auto N = static_cast<size_t>(State.range(0));
  TImageFrame& F = *Setup(0, N).Frame;
  const std::string Name = EpsName(N);
  for (auto _ : State) F.WritePS(Name);
  std::ifstream In(Name, std::ios::binary | std::ios::ate);
  State.counters["bytes"] = static_cast<double>(In.tellg());
  std::remove(Name.c_str());
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * N));
}
BENCHMARK(BM_WritePS)->Apply(EpsSizes)->Unit(benchmark::kMillisecond);

void BM_FwriteSameBytes(benchmark::State& State) {
  const auto N = static_cast<size_t>(State.range(0));
  TImageFrame& F = *Setup(0, N).Frame;
  const std::string Name = EpsName(N);
  F.WritePS(Name);
  std::vector<char> Bytes;
  {
    std::ifstream In(Name, std::ios::binary);
    Bytes.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }
  const std::string Copy = Name + ".copy";
  for (auto _ : State) {
    FILE* Out = std::fopen(Copy.c_str(), "wb");
    if (Out == nullptr) {
      State.SkipWithError("cannot write the copy");
      break;
    }
    std::fwrite(Bytes.data(), 1, Bytes.size(), Out);
    std::fflush(Out);
    fsync(fileno(Out));
    std::fclose(Out);
  }
  State.counters["bytes"] = static_cast<double>(Bytes.size());
  std::remove(Name.c_str());
  std::remove(Copy.c_str());
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * N));
}
BENCHMARK(BM_FwriteSameBytes)->Apply(EpsSizes)->Unit(benchmark::kMillisecond);

}  // namespace
