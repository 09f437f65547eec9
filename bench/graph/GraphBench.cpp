// One series of 1,000,000 points in the demonstration layout on a 600 x 400
// picture: the frame's DrawGraph against a bare QPainter polyline through the
// same pixels, and against drawing the series segment by segment with the
// canvas's LineTo.
#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "graph/frame/ImageFrameUnit.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace {

using namespace korvane;

constexpr size_t kPoints = 1000000;

// Shape 0: a smooth wave over the plot (segments of a pixel or none);
// shape 1: values scattered over the whole height (long segments); shape 2:
// the wave of shape 0 on a linear y axis; shape 3: the wave with a little
// noise (segments of a few pixels).
TRealArray YValues(int Shape) {
  TRealArray Y(kPoints);
  std::mt19937 Random(1);
  for (size_t i = 0; i < kPoints; ++i) {
    const Extended T = static_cast<Extended>(i) / (kPoints - 1);
    const Extended Wave = 5.5L + 4 * std::sin(2 * std::numbers::pi_v<Extended> * 8 * T);
    if (Shape == 1)
      Y[i] = 1 + 9 * static_cast<Extended>(Random() % 1000) / 999;
    else if (Shape == 3)
      Y[i] = Wave + static_cast<Extended>(static_cast<int>(Random() % 41) - 20) / 100;
    else
      Y[i] = Wave;
  }
  return Y;
}

struct TSetup {
  std::unique_ptr<TImageFrame> Frame;
  std::vector<TPoint> Pixels;  // the series as the frame maps it
};

TSetup& Setup(int Shape) {
  static std::unique_ptr<TSetup> Made[4];
  if (!Made[Shape]) {
    auto S = std::make_unique<TSetup>();
    S->Frame = std::make_unique<TImageFrame>(nullptr);
    TImageFrame& F = *S->Frame;
    F.SetBounds(136, 8, 609, 441);
    F.Image->SetBounds(2, 36, 600, 400);
    F.InitGraph(80, 10, 580, 310, 7, 0, 0, 1, true, 5, " x", 0, 1, 10, true, 5, "Ln test ");
    F.Axes[1]->LogScale = Shape != 2;
    F.Axes[1]->SetRange(1, 10);
    TRealArray X(kPoints);
    for (size_t i = 0; i < kPoints; ++i) X[i] = static_cast<Extended>(i) / (kPoints - 1);
    const TRealArray Y = YValues(Shape);
    for (size_t i = 0; i < kPoints; ++i) S->Pixels.push_back({F.XPixel(X[i]), F.YPixel(Y[i])});
    F.SetXValues(X);
    F.AddSeries(clRed, "wave", false, Y);
    F.SetLastPoint(static_cast<int32_t>(kPoints - 1));
    Made[Shape] = std::move(S);
  }
  return *Made[Shape];
}

void BM_FrameDrawGraph(benchmark::State& State) {
  TImageFrame& F = *Setup(static_cast<int>(State.range(0))).Frame;
  for (auto _ : State) {
    F.DrawGraph();
    F.Image->Canvas()->Flush();
  }
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * (kPoints - 1)));
}
BENCHMARK(BM_FrameDrawGraph)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The frame's part of the work without any drawing: every point through
// XPixel and YPixel (the 80-bit mapping; shape 0 with a logarithmic y axis).
void BM_FrameMapping(benchmark::State& State) {
  TSetup& S = Setup(static_cast<int>(State.range(0)));
  const TImageFrame& F = *S.Frame;
  const TRealArray& X = *F.Lines[0]->Data;
  const TRealArray& Y = *F.Lines[1]->Data;
  std::vector<TPoint> Out(kPoints);
  for (auto _ : State) {
    for (size_t i = 0; i < kPoints; ++i) Out[i] = TPoint{F.XPixel(X[i]), F.YPixel(Y[i])};
    benchmark::DoNotOptimize(Out.data());
  }
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * kPoints));
}
BENCHMARK(BM_FrameMapping)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_QPainterPolyline(benchmark::State& State) {
  const TSetup& S = Setup(static_cast<int>(State.range(0)));
  std::vector<QPoint> Points;
  Points.reserve(S.Pixels.size());
  for (const TPoint& P : S.Pixels) Points.emplace_back(P.X, P.Y);
  QImage Picture(600, 400, QImage::Format_RGB32);
  QPen Pen(QColor(255, 0, 0));
  Pen.setWidth(0);
  Pen.setCosmetic(true);
  for (auto _ : State) {
    Picture.fill(Qt::white);
    QPainter P(&Picture);
    P.setPen(Pen);
    P.drawPolyline(Points.data(), static_cast<int>(Points.size()));
  }
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * (kPoints - 1)));
}
BENCHMARK(BM_QPainterPolyline)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_CanvasLineToPerSegment(benchmark::State& State) {
  TSetup& S = Setup(static_cast<int>(State.range(0)));
  TCanvas* C = S.Frame->Image->Canvas();
  for (auto _ : State) {
    C->Brush()->SetColor(clWhite);
    C->FillRect(Rect(0, 0, 600, 400));
    C->Pen()->SetColor(clRed);
    C->MoveTo(S.Pixels[0].X, S.Pixels[0].Y);
    for (size_t i = 1; i < S.Pixels.size(); ++i) C->LineTo(S.Pixels[i].X, S.Pixels[i].Y);
    C->Flush();
  }
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * (kPoints - 1)));
}
BENCHMARK(BM_CanvasLineToPerSegment)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// The same with one Polyline call.
void BM_CanvasPolyline(benchmark::State& State) {
  TSetup& S = Setup(static_cast<int>(State.range(0)));
  TCanvas* C = S.Frame->Image->Canvas();
  for (auto _ : State) {
    C->Brush()->SetColor(clWhite);
    C->FillRect(Rect(0, 0, 600, 400));
    C->Pen()->SetColor(clRed);
    C->Polyline(S.Pixels);
    C->Flush();
  }
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations() * (kPoints - 1)));
}
BENCHMARK(BM_CanvasPolyline)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  korvane::EnsureQtApplication();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
