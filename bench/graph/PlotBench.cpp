// The series placement alone beside its floor: one series of an 800 x 600
// plot placed for the plot rectangle (SeriesPlacement.h), against reading
// every x and y once (the lowest and highest of each, two values at a
// time). The repaint, zoom, export and memory rows are measured through
// the plot widget beside QCustomPlot's (bench/plotwidget).
// Shapes: 0 a smooth wave on a linear y axis, 1 noise over the whole height
// (y uniform), 2 and 3 the same on a logarithmic y axis (1 .. 1000). x is
// ascending over 0 .. 1. Lines: 0 pixel lines, 1 the Fine reduction.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "graph/axis/AxisModel.h"
#include "graph/layout/SeriesPlacement.h"
#include "graph/layout/ValueBlocks.h"

namespace {

using namespace korvane;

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

// The data of the last shape and length asked for (one set at a time).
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

void PerPoint(benchmark::State& State, size_t N) {
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * N));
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

// The Fine reduction of a smooth wave at a device pixel ratio (the screen's
// output pixels per axis pixel): the placement's part of a replot at ratio 2
// against ratio 1.
void BM_OursPlaceAtRatio(benchmark::State& State) {
  const auto N = static_cast<size_t>(State.range(1));
  const TData& D = Data(0, N);
  const TAxisCore X({60, 570}, {780, 570}, 0, 1, 5, 7, "");
  const TAxisCore Y({60, 570}, {60, 10}, -1, 1, 5, -7, "");
  const TValueFacts Facts = ScanValues(D.X);
  TSeriesPath Path;
  const TSeriesView View{{60, 10, 780, 570}, static_cast<double>(State.range(0))};
  for (auto _ : State) PlaceSeries(X, Y, {D.X, D.Y, &Facts}, View, TSeriesLines::Fine, Path);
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

void Repaints(benchmark::internal::Benchmark* B) {
  for (int Shape = 0; Shape < 4; ++Shape)
    for (int64_t N : {100000, 1000000, 10000000}) B->Args({Shape, 0, N});
}
void OurRepaints(benchmark::internal::Benchmark* B) {
  for (int Shape = 0; Shape < 4; ++Shape)
    for (int Pen : {0, 1})
      for (int64_t N : {100000, 1000000, 10000000}) B->Args({Shape, Pen, N});
}

BENCHMARK(BM_OursPlace)->Apply(OurRepaints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursPlaceAtRatio)
    ->Args({1, 1000000})
    ->Args({2, 1000000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPoints)->Apply(Repaints)->Unit(benchmark::kMillisecond);

}  // namespace
