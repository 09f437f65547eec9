// Writing the demonstration layout with one series of 1,000,000 points to
// each file type, in nanoseconds per point: the EPS writer beside the PDF
// and SVG pages painted from the same layouts, and the PNG of the picture
// (whose cost does not depend on the points; the picture itself is drawn by
// DrawGraph, see bench_graph).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

#include "BenchFolder.h"
#include "graph/frame/ImageFrameUnit.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

namespace {

using namespace korvane;

constexpr size_t kPoints = 1000000;

TImageFrame& Frame() {
  static std::unique_ptr<TImageFrame> Made;
  if (!Made) {
    Made = std::make_unique<TImageFrame>(nullptr);
    TImageFrame& F = *Made;
    F.SetBounds(136, 8, 609, 441);
    F.Image->SetBounds(2, 36, 600, 400);
    F.InitGraph(80, 10, 580, 310, 7, 0, 0, 1, true, 5, " x", 0, 1, 10, true, 5, "Ln test ");
    F.Axes[1]->LogScale = true;
    F.Axes[1]->SetRange(1, 10);
    TRealArray X(kPoints), Y(kPoints);
    for (size_t i = 0; i < kPoints; ++i) {
      const Extended T = static_cast<Extended>(i) / (kPoints - 1);
      X[i] = T;
      Y[i] = 5.5L + 4 * std::sin(2 * std::numbers::pi_v<Extended> * 8 * T);
    }
    F.SetXValues(X);
    F.AddSeries(clRed, "wave", false, Y);
    F.SetLastPoint(static_cast<int32_t>(kPoints - 1));
    F.DrawGraph();
  }
  return *Made;
}

std::string FileFor(const char* Extension) {
  return (bench::BenchFolder() / (std::string("export.") + Extension)).string();
}

void BM_Export(benchmark::State& State, TExportFormat Format, const char* Extension) {
  TImageFrame& F = Frame();
  const std::string File = FileFor(Extension);
  for (auto _ : State) F.Export(Format, File);
  // Seconds per point, shown with its prefix ("152n" is 152 ns).
  State.counters["per_point"] = benchmark::Counter(
      static_cast<double>(kPoints),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  State.counters["bytes"] = static_cast<double>(std::filesystem::file_size(File));
  std::filesystem::remove(File);
}
BENCHMARK_CAPTURE(BM_Export, EPS, efEPS, "eps")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, PDF, efPDF, "pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, SVG, efSVG, "svg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, PNG, efPNG, "png")->Unit(benchmark::kMillisecond);

}  // namespace
