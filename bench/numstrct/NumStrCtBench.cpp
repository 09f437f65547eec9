// Writing and reading number text with the format object, against the C
// library under a "C" locale, on the same values.
#include <benchmark/benchmark.h>

#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    for (Extended x : {0.0L, 1.0L, 0.1L, 123.456L, LDBL_MIN, LDBL_MAX / 2, -LDBL_TRUE_MIN * 1e10L})
      v.push_back(x);
    return v;
  }();
  return values;
}

locale_t CLocale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

// Runs Work(k) for k = 0 .. Count - 1 in turn, from 0 again after the last:
// each iteration on the next item of a list.
template <class TWork>
void Cycle(benchmark::State& State, size_t Count, TWork&& Work) {
  size_t k = 0;
  for (auto _ : State) {
    Work(k);
    if (++k == Count) k = 0;
  }
}

// The C library's reading of the texts, the reference of every reading row.
void StrtoldL(benchmark::State& State, const std::vector<std::string>& Texts) {
  const locale_t loc = CLocale();
  Cycle(State, Texts.size(), [&](size_t k) {
    char* end = nullptr;
    benchmark::DoNotOptimize(strtold_l(Texts[k].c_str(), &end, loc));
    benchmark::DoNotOptimize(end);
  });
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
  Cycle(State, values.size(), [&](size_t k) { benchmark::DoNotOptimize(f.NumString(values[k])); });
}
BENCHMARK(BM_NumString);

// The same texts written into a buffer with the template taken apart: the
// writing without the string NumString returns.
void BM_FormatFloatBuf(benchmark::State& State) {
  Format();
  const TFloatTemplate t = ParseFloatTemplate("%.18e");
  const auto& values = Values();
  char buf[FloatTextMaxLength];
  Cycle(State, values.size(), [&](size_t k) {
    benchmark::DoNotOptimize(FormatFloatBuf(buf, t, values[k]));
    benchmark::ClobberMemory();
  });
}
BENCHMARK(BM_FormatFloatBuf);

void BM_Snprintf(benchmark::State& State) {
  const auto& values = Values();
  const locale_t old = uselocale(CLocale());
  char buf[64];
  Cycle(State, values.size(), [&](size_t k) {
    benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%.17Le", values[k]));
    benchmark::ClobberMemory();
  });
  uselocale(old);
}
BENCHMARK(BM_Snprintf);

void BM_FormatText(benchmark::State& State) {
  const TNumStringFormat& f = Format();
  const auto& texts = Texts();
  Cycle(State, texts.size(),
        [&](size_t k) { benchmark::DoNotOptimize(f.FormatText(texts[k], false)); });
}
BENCHMARK(BM_FormatText);

// The member with a value also compares the text with the formatted value.
void BM_FormatTextValue(benchmark::State& State) {
  const TNumStringFormat& f = Format();
  const auto& texts = Texts();
  Cycle(State, texts.size(), [&](size_t k) {
    Extended v = 0;
    benchmark::DoNotOptimize(f.FormatText(texts[k], v, false));
    benchmark::DoNotOptimize(v);
  });
}
BENCHMARK(BM_FormatTextValue);

// The run-time layer's conversion alone, for the share of FormatText's own
// work.
void BM_TextToFloat(benchmark::State& State) {
  Format();
  const auto& texts = Texts();
  Cycle(State, texts.size(), [&](size_t k) {
    Extended v = 0;
    benchmark::DoNotOptimize(TryTextToFloat(texts[k], v));
    benchmark::DoNotOptimize(v);
  });
}
BENCHMARK(BM_TextToFloat);

void BM_StrtoldL(benchmark::State& State) { StrtoldL(State, Texts()); }
BENCHMARK(BM_StrtoldL);

// Texts as people type them: "3.25", "-1,5E-3", "12345.678" and 4,093
// more of one to eight digits, a point or a comma, now and then a sign or
// a small exponent with any exponent letter.
const std::vector<std::string>& TypedTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t = {"3.25", "-1,5E-3", "12345.678"};
    std::mt19937_64 rng(20250101);
    const auto pick = [&](int N) { return static_cast<int>(rng() % static_cast<unsigned>(N)); };
    while (t.size() < 4096) {
      std::string s;
      if (pick(4) == 0) s += '-';
      const int digits = 1 + pick(8);
      const int point = pick(3) == 0 ? digits : pick(digits) + 1;  // digits before the point
      s += static_cast<char>('1' + pick(9));
      for (int i = 1; i < digits; ++i) {
        if (i == point) s += pick(2) == 0 ? '.' : ',';
        s += static_cast<char>('0' + pick(10));
      }
      if (pick(5) == 0) {
        s += "EeDd"[pick(4)];
        if (pick(2) == 0) s += '-';
        s += std::to_string(pick(30));
      }
      t.push_back(s);
    }
    return t;
  }();
  return texts;
}

// The same texts as the C library reads them: "." as the point, "E" as the
// exponent letter.
const std::vector<std::string>& TypedTextsForC() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (std::string s : TypedTexts()) {
      for (char& c : s) {
        if (c == ',') c = '.';
        if (c == 'D' || c == 'd') c = 'E';
      }
      t.push_back(s);
    }
    return t;
  }();
  return texts;
}

// The format of a number edit as it comes: "%g", the system separator.
const TNumStringFormat& EditFormat() {
  static const TNumStringFormat* f = [] {
    DecimalSeparator = '.';
    ThousandSeparator = ',';
    return new TNumStringFormat;
  }();
  return *f;
}

void BM_FormatTextTyped(benchmark::State& State) {
  const TNumStringFormat& f = EditFormat();
  const auto& texts = TypedTexts();
  Cycle(State, texts.size(),
        [&](size_t k) { benchmark::DoNotOptimize(f.FormatText(texts[k], false)); });
}
BENCHMARK(BM_FormatTextTyped);

void BM_CheckStringTyped(benchmark::State& State) {
  const TNumStringFormat& f = EditFormat();
  const auto& texts = TypedTexts();
  Cycle(State, texts.size(), [&](size_t k) { benchmark::DoNotOptimize(f.CheckString(texts[k])); });
}
BENCHMARK(BM_CheckStringTyped);

// With a value, as an edit reads its text: the value held is that of
// another text, so the text is compared with the value's text and then
// converted.
void BM_CheckStringValueTyped(benchmark::State& State) {
  const TNumStringFormat& f = EditFormat();
  const auto& texts = TypedTexts();
  std::vector<Extended> held(texts.size());
  for (size_t k = 0; k < texts.size(); ++k) f.CheckString(texts[(k + 1) % texts.size()], held[k]);
  Cycle(State, texts.size(), [&](size_t k) {
    Extended v;
    std::memcpy(&v, &held[k], sizeof v);  // a plain copy, as of a value stored long before
    benchmark::DoNotOptimize(f.CheckString(texts[k], v));
    benchmark::DoNotOptimize(v);
  });
}
BENCHMARK(BM_CheckStringValueTyped);

void BM_StrtoldLTyped(benchmark::State& State) { StrtoldL(State, TypedTextsForC()); }
BENCHMARK(BM_StrtoldLTyped);

// Pasted text of 800 KB: digits in groups of three, one blank between
// groups, with a point near the end.
constexpr size_t kPastedLength = 800 * 1024;

std::string PastedText(size_t Length) {
  std::string s;
  while (s.size() + 4 < Length) s += s.empty() ? "123" : " 456";
  return s + ".5";
}

// CheckChars on the 800 KB in one piece, and in Range(0) pieces of the
// same text: with time linear in the length both take as long; time that
// grows with the square of the grouping characters removed makes one piece
// cost Range(0) times as much as the pieces.
void BM_CheckCharsPasted(benchmark::State& State) {
  const TNumStringFormat& f = EditFormat();
  const auto pieces = static_cast<size_t>(State.range(0));
  const std::string piece = PastedText(kPastedLength / pieces);
  for (auto _ : State) {
    for (size_t k = 0; k < pieces; ++k) {
      std::string t = piece;
      benchmark::DoNotOptimize(f.CheckChars(t));
    }
  }
}
BENCHMARK(BM_CheckCharsPasted)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
