// Float text conversion against snprintf and strtold_l under a "C" locale,
// on the same values: mostly ordinary magnitudes, some across the whole
// extended range, some short decimals.
#include <benchmark/benchmark.h>

#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "rtl/FloatText.h"
#include "rtl/Separators.h"

namespace {

using korvane::Extended;

// Times korvane's float formatting and parsing beside the C library's, one conversion per
// iteration. Values builds a fixed-seed list of 4096 numbers for the formatting rows, and Texts
// prints that list once for the parsing rows. Both lists are built on first use, ahead of the
// timed loops, which cycle through them with a mask. The C side gets its point from this cached
// locale, the korvane side from the global DecimalSeparator, set before each loop.
locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

const std::vector<Extended>& Values() {
  static const std::vector<Extended> values = [] {
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    std::vector<Extended> v;
    for (int i = 0; i < 4096; ++i) {
      Extended x;
      switch (i % 10) {
        case 0:  // anywhere in the extended range
          // Setting the top bit gives a full 64-bit mantissa in [2^63, 2^64). The exponent runs
          // from -16445 to 16254, so magnitudes start at 2^-16382, the smallest normal value, and
          // stay below 2^16318, short of overflow.
          x = std::ldexp(static_cast<Extended>(rng() | (1ull << 63)),
                         static_cast<int>(rng() % 32700) - 16382 - 63);
          break;
        case 1:  // short decimals
          // A remainder of 1234567 becomes 234567, then 234.567; the range is -1000 to 999.999.
          x = static_cast<Extended>(static_cast<int64_t>(rng() % 2000000) - 1000000) / 1000;
          break;
        default:  // ordinary magnitudes with full mantissas
          // The double supplies only 53 bits; the last factor, between 1 and 1 + 2^-7, fills the
          // lower mantissa bits.
          x = static_cast<Extended>(unit(rng)) *
              std::pow(10.0L, static_cast<int>(rng() % 41) - 20) *
              (1 + static_cast<Extended>(rng() >> 11) * 0x1p-60L);
          break;
      }
      v.push_back(rng() % 4 == 0 ? -x : x);
    }
    return v;
  }();
  return values;
}

// The texts read back: 18 significant digits, as written for storage, and
// a quarter of short ones as typed.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    const locale_t old = uselocale(CLocale());
    char buf[64];
    int i = 0;
    for (Extended x : Values()) {
      // In C the 17 counts digits after the point, so one more stands before it.
      std::snprintf(buf, sizeof buf, i++ % 4 == 0 ? "%.6Lg" : "%.17Le", x);
      t.emplace_back(buf);
    }
    uselocale(old);
    return t;
  }();
  return texts;
}

void BM_FormatFloat_e18(benchmark::State& State) {
  korvane::DecimalSeparator = '.';
  const auto& v = Values();
  size_t i = 0;
  for (auto _ : State) {
    // The mask wraps 4096 to 0 and relies on the list holding exactly 4096 entries.
    std::string s = korvane::FormatFloat("%.18e", v[i++ & 4095]);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_FormatFloat_e18);

void BM_FormatFloatBuf_e18(benchmark::State& State) {
  korvane::DecimalSeparator = '.';
  const auto& v = Values();
  char buf[korvane::FloatTextMaxLength];
  size_t i = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(korvane::FormatFloatBuf(buf, "%.18e", v[i++ & 4095]));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FormatFloatBuf_e18);

void BM_FormatFloat_g(benchmark::State& State) {
  korvane::DecimalSeparator = '.';
  const auto& v = Values();
  size_t i = 0;
  for (auto _ : State) {
    std::string s = korvane::FormatFloat("%g", v[i++ & 4095]);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_FormatFloat_g);

void BM_Snprintf_17Le(benchmark::State& State) {
  const auto& v = Values();
  // uselocale changes the calling thread's locale, so the old one is put back after the loop.
  const locale_t old = uselocale(CLocale());
  char buf[64];
  size_t i = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%.17Le", v[i++ & 4095]));
    benchmark::ClobberMemory();
  }
  uselocale(old);
}
BENCHMARK(BM_Snprintf_17Le);

void BM_TryTextToFloat(benchmark::State& State) {
  // Matches the point that Texts writes under the "C" locale.
  korvane::DecimalSeparator = '.';
  const auto& t = Texts();
  size_t i = 0;
  for (auto _ : State) {
    Extended x = 0;
    benchmark::DoNotOptimize(korvane::TryTextToFloat(t[i++ & 4095], x));
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_TryTextToFloat);

void BM_Strtold_l(benchmark::State& State) {
  const auto& t = Texts();
  const locale_t loc = CLocale();
  size_t i = 0;
  for (auto _ : State) {
    char* end = nullptr;
    // The locale is an argument here, so the thread's own needs no switching.
    Extended x = strtold_l(t[i++ & 4095].c_str(), &end, loc);
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(end);
  }
}
BENCHMARK(BM_Strtold_l);

}  // namespace

BENCHMARK_MAIN();
