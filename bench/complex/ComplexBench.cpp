// The complex functions against their std::complex<long double> counterparts,
// on the same arguments: 256 values with both parts in [-4, 4].
#include <benchmark/benchmark.h>

#include <complex>
#include <cstdint>
#include <vector>

#include "complex/math/ComplTrig.h"

namespace {

using korvane::Extended;
using korvane::TComplexRec;
using StdC = std::complex<long double>;

// Times korvane's complex functions beside standard-library expressions, each result passed to
// DoNotOptimize so the work is kept. The inputs are drawn once from a fixed seed and stored both
// as TComplexRec and as std::complex, so the two sides compute on identical numbers. One-argument
// rows run over the first list through Unary or UnaryStd, and products and quotients pair both
// lists through Binary. A pass counts as 256 items, so the reported rate is per evaluated
// expression.
struct Inputs {
  std::vector<TComplexRec> a, b;
  std::vector<StdC> sa, sb;
  Inputs() {
    uint64_t s = 0x9E3779B97F4A7C15ULL;
    const auto next = [&s] {
      s = s * 6364136223846793005ULL + 1442695040888963407ULL;
      // The shift keeps the top 53 bits, so the quotient lies in [0, 1) and the result in [-4, 4):
      // a shifted value of 2^52 gives 0.5, then 0.
      return static_cast<Extended>(s >> 11) / static_cast<Extended>(1ULL << 53) * 8 - 4;
    };
    for (int i = 0; i < 256; ++i) {
      // Braced initialisers are evaluated left to right, which fixes the draw that becomes Re and
      // the one that becomes Im.
      const TComplexRec x{next(), next()}, y{next(), next()};
      a.push_back(x);
      b.push_back(y);
      sa.emplace_back(x.Re, x.Im);
      sb.emplace_back(y.Re, y.Im);
    }
  }
};

const Inputs& In() {
  // Built on the first call, which the benchmarks make while passing arguments, before the timed
  // loop starts.
  static const Inputs in;
  return in;
}

template <class F>
void Unary(benchmark::State& state, const std::vector<TComplexRec>& in, F f) {
  for (auto _ : state)
    for (const TComplexRec& z : in) benchmark::DoNotOptimize(f(z));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

template <class F>
void UnaryStd(benchmark::State& state, const std::vector<StdC>& in, F f) {
  for (auto _ : state)
    for (const StdC& z : in) benchmark::DoNotOptimize(f(z));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

// The index runs to a.size() for both lists, so b must be at least as long as a.
template <class T, class F>
void Binary(benchmark::State& state, const std::vector<T>& a, const std::vector<T>& b, F f) {
  for (auto _ : state)
    for (std::size_t i = 0; i < a.size(); ++i) benchmark::DoNotOptimize(f(a[i], b[i]));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * a.size()));
}

// expr must name its argument z, the lambda's parameter; the semicolon after each use completes
// BENCHMARK.
#define KORVANE_UNARY(name, expr) \
  void name(benchmark::State& s) { \
    Unary(s, In().a, [](const TComplexRec& z) { return expr; }); \
  } \
  BENCHMARK(name)
#define KORVANE_UNARY_STD(name, expr) \
  void name(benchmark::State& s) { \
    UnaryStd(s, In().sa, [](const StdC& z) { return expr; }); \
  } \
  BENCHMARK(name)

KORVANE_UNARY(BM_CDexp, korvane::CDexp(z));
KORVANE_UNARY_STD(BM_std_exp, std::exp(z));
KORVANE_UNARY(BM_CDln, korvane::CDln(z));
KORVANE_UNARY_STD(BM_std_log, std::log(z));
KORVANE_UNARY(BM_Csin, korvane::Csin(z));
KORVANE_UNARY_STD(BM_std_sin, std::sin(z));
KORVANE_UNARY(BM_Ccos, korvane::Ccos(z));
KORVANE_UNARY_STD(BM_std_cos, std::cos(z));
KORVANE_UNARY(BM_CArctgh, korvane::CArctgh(z));
KORVANE_UNARY_STD(BM_std_atanh, std::atanh(z));
KORVANE_UNARY(BM_CArctg, korvane::CArctg(z));
KORVANE_UNARY_STD(BM_std_atan, std::atan(z));
KORVANE_UNARY(BM_CSqrt, korvane::CSqrt(z));
KORVANE_UNARY_STD(BM_std_sqrt, std::sqrt(z));

// Cosine and sine together.
void BM_Trig(benchmark::State& s) {
  Unary(s, In().a, [](const TComplexRec& z) {
    TComplexRec c, sn;
    korvane::Trig(z, c, sn);
    // Takes a part of each output, so both feed the value kept alive.
    return c.Re + sn.Im;
  });
}
BENCHMARK(BM_Trig);
KORVANE_UNARY_STD(BM_std_cos_and_sin, std::cos(z) + std::sin(z));

void BM_CProd(benchmark::State& s) {
  Binary(s, In().a, In().b,
         [](const TComplexRec& x, const TComplexRec& y) { return korvane::CProd(x, y); });
}
BENCHMARK(BM_CProd);
void BM_std_mul(benchmark::State& s) {
  Binary(s, In().sa, In().sb, [](const StdC& x, const StdC& y) { return x * y; });
}
BENCHMARK(BM_std_mul);
void BM_CDiv(benchmark::State& s) {
  Binary(s, In().a, In().b,
         [](const TComplexRec& x, const TComplexRec& y) { return korvane::CDiv(x, y); });
}
BENCHMARK(BM_CDiv);
void BM_std_div(benchmark::State& s) {
  Binary(s, In().sa, In().sb, [](const StdC& x, const StdC& y) { return x / y; });
}
BENCHMARK(BM_std_div);

}  // namespace

BENCHMARK_MAIN();
