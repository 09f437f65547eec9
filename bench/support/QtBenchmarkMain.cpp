// The main program of the benchmarks over Qt: Qt's offscreen platform unless
// another is chosen, the application object, then Google Benchmark.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "vcl/Forms.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  korvane::EnsureQtApplication();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
