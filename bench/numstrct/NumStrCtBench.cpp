// Writing and reading number text with the format object, against the C
// library under a "C" locale, on the same values.
#include <benchmark/benchmark.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

#include "numstrct/NumStrCt.h"
#include "rtl/FloatText.h"
#include "rtl/Separators.h"

using namespace korvane;

namespace {

// A few thousand values of every size and sign, with full 64-bit mantissas.
const std::vector<Extended>& Values() {
  static const std::vector<Extended> values = [] {
    std::mt19937_64 rng(20240611);
    std::uniform_int_distribution<int> exp10(-40, 40);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    std::vector<Extended> v;
    for (int k = 0; k < 4000; ++k) {
      Extended x = static_cast<Extended>(unit(rng)) + static_cast<Extended>(rng() >> 11) * 0x1p-53L;
      x *= std::pow(10.0L, static_cast<Extended>(exp10(rng)));
      if (rng() & 1) x = -x;
      v.push_back(x);
    }
    for (Extended x : {0.0L, 1.0L, 0.1L, 123.456L, LDBL_MIN, LDBL_MAX / 2, -LDBL_TRUE_MIN * 1e10L}) v.push_back(x);
    return v;
  }();
  return values;
}

locale_t CLocale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

// The values as "%.17Le" writes them: 18 significant digits, "." and "e".
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    const locale_t old = uselocale(CLocale());
    std::vector<std::string> t;
    char buf[64];
    for (Extended x : Values()) {
      std::snprintf(buf, sizeof buf, "%.17Le", x);
      t.emplace_back(buf);
    }
    uselocale(old);
    return t;
  }();
  return texts;
}

TNumStringFormat& Format() {
  static TNumStringFormat* f = [] {
    DecimalSeparator = '.';
    ThousandSeparator = ',';
    auto* p = new TNumStringFormat;
    p->SetFormatType(ffExponent);
    p->SetPressigion(18);
    return p;
  }();
  return *f;
}

void BM_NumString(benchmark::State& State) {
  const TNumStringFormat& f = Format();
  const auto& values = Values();
  size_t k = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(f.NumString(values[k]));
    if (++k == values.size()) k = 0;
  }
}
BENCHMARK(BM_NumString);

void BM_Snprintf(benchmark::State& State) {
  const auto& values = Values();
  const locale_t old = uselocale(CLocale());
  char buf[64];
  size_t k = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%.17Le", values[k]));
    benchmark::ClobberMemory();
    if (++k == values.size()) k = 0;
  }
  uselocale(old);
}
BENCHMARK(BM_Snprintf);

void BM_FormatText(benchmark::State& State) {
  const TNumStringFormat& f = Format();
  const auto& texts = Texts();
  size_t k = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(f.FormatText(texts[k], false));
    if (++k == texts.size()) k = 0;
  }
}
BENCHMARK(BM_FormatText);

// The member with a value also compares the text with the formatted value.
void BM_FormatTextValue(benchmark::State& State) {
  const TNumStringFormat& f = Format();
  const auto& texts = Texts();
  size_t k = 0;
  for (auto _ : State) {
    Extended v = 0;
    benchmark::DoNotOptimize(f.FormatText(texts[k], v, false));
    benchmark::DoNotOptimize(v);
    if (++k == texts.size()) k = 0;
  }
}
BENCHMARK(BM_FormatTextValue);

// The run-time layer's conversion alone, for the share of FormatText's own
// work.
void BM_TextToFloat(benchmark::State& State) {
  Format();
  const auto& texts = Texts();
  size_t k = 0;
  for (auto _ : State) {
    Extended v = 0;
    benchmark::DoNotOptimize(TryTextToFloat(texts[k], v));
    benchmark::DoNotOptimize(v);
    if (++k == texts.size()) k = 0;
  }
}
BENCHMARK(BM_TextToFloat);

void BM_StrtoldL(benchmark::State& State) {
  const auto& texts = Texts();
  const locale_t loc = CLocale();
  size_t k = 0;
  for (auto _ : State) {
    char* end = nullptr;
    benchmark::DoNotOptimize(strtold_l(texts[k].c_str(), &end, loc));
    benchmark::DoNotOptimize(end);
    if (++k == texts.size()) k = 0;
  }
}
BENCHMARK(BM_StrtoldL);

}  // namespace

BENCHMARK_MAIN();
