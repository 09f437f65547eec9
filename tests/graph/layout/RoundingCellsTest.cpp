#include <gtest/gtest.h>
#include <fpu_control.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "FixedMetrics.h"
#include "graph/layout/RoundingCells.h"
#include "graph/layout/SeriesGeometry.h"
#include "graph/layout/SeriesPlacement.h"
#include "rtl/ColumnRuns.h"
#include "rtl/ExtendedBits.h"

namespace korvane {
namespace {

using testing::TFixedMetrics;

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

struct TAxisCase {
  const char* Name;
  TPoint From, To;
  Extended A, B;
  bool Log;
};

// Axes the cells must handle: both directions, logarithmic with positive
// and negative ranges, a range across 0, a narrow one, a long axis and an
// empty range (which gets no cells).
const TAxisCase kAxes[] = {
    {"x", {80, 310}, {580, 310}, 0, 1, false},
    {"xBackward", {580, 310}, {80, 310}, 0, 1, false},
    {"xAcrossZero", {3, 300}, {597, 300}, -2.5L, 7.25L, false},
    {"xNarrow", {80, 310}, {580, 310}, 1000, 1000.001L, false},
    {"xLong", {-10000, 5}, {20000, 5}, -1e6L, 3e7L, false},
    {"yLinear", {80, 310}, {80, 10}, 1, 10, false},
    {"yLog", {80, 310}, {80, 10}, 1, 10, true},
    {"yLogFalling", {80, 310}, {80, 10}, 1000, 1e-3L, true},
    {"yLogNegative", {80, 10}, {80, 310}, -1e5L, -0.01L, true},
    {"yLogWide", {80, 390}, {80, 0}, 1e-100L, 1e100L, true},
    {"yEmpty", {80, 310}, {80, 10}, 2, 2, false},
};

std::unique_ptr<TAxisCore> Make(const TAxisCase& C) {
  auto A = std::make_unique<TAxisCore>(C.From, C.To, C.A, C.B, 5, 7, "");
  A->LogScale = C.Log;
  A->SetRange(C.A, C.B);
  return A;
}

// Values of the kinds a series holds: a smooth wave over the range, the wave
// with noise, values spread over the range and beyond it, and the hard ones:
// values exactly where the extended mapping lands on or next to a half
// pixel, decimal grid values, zeros, values that are not finite, values
// beyond the double range or subnormal as doubles.
TRealArray Values(const TAxisCore& A, int32_t Scale, bool Column, int Shape, std::mt19937& R) {
  const Extended Lo = A.RangeMin, Hi = A.RangeMax;
  const bool Log = A.LogActive;
  const auto At = [&](Extended T) {  // T in 0 .. 1 through the range
    if (Log) {
      const Extended Sign = Lo < 0 ? -1 : 1;
      return Sign * std::exp(std::log(std::fabs(Lo)) + T * (std::log(std::fabs(Hi)) - std::log(std::fabs(Lo))));
    }
    return Lo + T * (Hi - Lo);
  };
  std::uniform_real_distribution<double> U(0, 1);
  const size_t N = 3000;
  TRealArray V(N);
  for (size_t i = 0; i < N; ++i) {
    const Extended T = static_cast<Extended>(i) / (N - 1);
    const Extended Wave = 0.5L + 0.45L * std::sin(2 * std::numbers::pi_v<Extended> * 3 * T);
    switch (Shape) {
      case 0: V[i] = At(Wave); break;
      case 1: V[i] = At(Wave + static_cast<Extended>(U(R) - 0.5) / 20); break;
      case 2: V[i] = At(static_cast<Extended>(U(R)) * 1.4L - 0.2L); break;
      case 3: {
        // On a half position (scaled) and its neighbours in extended.
        const Extended S = Column ? A.ScaleX : A.ScaleY;
        const Extended O = Column ? A.Origin.X : A.Origin.Y;
        const Extended H = std::floor(static_cast<Extended>(U(R)) * 700 * Scale) + 0.5L;
        const Extended L = (H / Scale - O) / S;
        Extended X = Log ? (Lo < 0 ? -std::exp(L) : std::exp(L)) : L;
        const int Step = static_cast<int>(R() % 5) - 2;
        for (int k = 0; k < std::abs(Step); ++k) X = std::nextafter(X, Step > 0 ? kInf : -kInf);
        V[i] = X;
        break;
      }
      case 4: V[i] = At(std::round(static_cast<Extended>(U(R)) * 1000) / 1000); break;
      default: {
        const Extended Special[] = {0,       -0.0L,   kNaN,     kInf,    -kInf,   1e-4000L,
                                    -1e4000L, 1e-310L, -1e-310L, Lo,      Hi,      std::nextafter(Lo, -kInf),
                                    std::nextafter(Hi, kInf), 0x1p-16445L, -Lo, -Hi};
        V[i] = U(R) < 0.5 ? Special[R() % std::size(Special)] : At(static_cast<Extended>(U(R)));
        break;
      }
    }
  }
  return V;
}

// The extended result of one value, as the cells promise it.
int64_t Extended1(const TAxisCore& A, bool Column, int32_t Scale, int64_t Limit, bool Clamp,
                  Extended V) {
  if (Clamp) V = ClampToRange(A, V);
  const Extended P = Column ? A.ValueToXF(V) : A.ValueToYF(V);
  return RoundHalfEvenClamped(P * static_cast<Extended>(Scale), Limit);
}

// Every answer the cells give is the extended result; the fast path is
// taken for nearly every value of an ordinary series (no empty promise).
TEST(RoundingCells, EveryCertainAnswerIsTheExtendedResult) {
  std::mt19937 R(5);
  for (const TAxisCase& C : kAxes) {
    const auto A = Make(C);
    for (const bool Column : {true, false}) {
      if ((Column ? A->ScaleX : A->ScaleY) == 0) continue;
      for (const auto& [Scale, Limit, Clamp] :
           {std::tuple{1, int64_t{PixelLimit}, true}, std::tuple{14, PSUnitLimit, false},
            std::tuple{7, PSUnitLimit, false}}) {
        SCOPED_TRACE(std::string(C.Name) + (Column ? " column " : " row ") + std::to_string(Scale));
        TRoundingCells Cells;
        Cells.Build(*A, Column, Scale, Limit, Clamp);
        EXPECT_EQ(Cells.Ready(), std::string(C.Name) != "yEmpty");
        size_t Sure = 0, Ordinary = 0;
        for (int Shape = 0; Shape < 6; ++Shape) {
          for (const Extended V : Values(*A, Scale, Column, Shape, R)) {
            int64_t Key;
            if (!TruncatedKey(V, Key)) continue;
            const int64_t Got = Cells.Lookup(Key);
            if (Shape < 2) ++Ordinary;
            if (Got == TRoundingCells::kUnsure) continue;
            if (Shape < 2) ++Sure;
            ASSERT_EQ(Got, Extended1(*A, Column, Scale, Limit, Clamp, V))
                << static_cast<double>(V) << " shape " << Shape;
          }
        }
        if (Cells.Ready()) {
          EXPECT_GT(Sure, Ordinary * 99 / 100);
        }
      }
    }
  }
}

// Cells built again for one axis after each change of what they depend on
// follow the change (cells of an axis seen before may be reused).
TEST(RoundingCells, CellsBuiltAgainFollowEachChangeOfTheAxis) {
  std::mt19937 R(9);
  TAxisCore A({80, 310}, {80, 10}, 1, 10, 5, 7, "");
  struct TStep {
    const char* Name;
    void (*Change)(TAxisCore&);
    int32_t Scale;
    bool Clamp;
  };
  const TStep Steps[] = {
      {"linear", [](TAxisCore&) {}, 1, true},
      {"not clamped", [](TAxisCore&) {}, 1, false},
      {"scaled", [](TAxisCore&) {}, 14, true},
      {"logarithmic", [](TAxisCore& X) { X.LogScale = true; X.SetRange(1, 10); }, 1, true},
      {"wider range", [](TAxisCore& X) { X.SetRange(1, 1000); }, 1, true},
      {"linear again", [](TAxisCore& X) { X.LogScale = false; X.SetRange(1, 1000); }, 1, true},
      {"origin moved", [](TAxisCore& X) { X.Origin.Y += 1; }, 1, true},
      {"scale a unit up", [](TAxisCore& X) { X.ScaleY = std::nextafter(X.ScaleY, kInf); }, 1, true},
      {"back to the start", [](TAxisCore& X) { X.SetRange(1, 10); }, 1, true},
  };
  for (const TStep& S : Steps) {
    SCOPED_TRACE(S.Name);
    S.Change(A);
    for (int Round = 0; Round < 2; ++Round) {
      TRoundingCells Cells;
      Cells.Build(A, false, S.Scale, PixelLimit, S.Clamp);
      ASSERT_TRUE(Cells.Ready());
      for (int Shape = 0; Shape < 4; ++Shape) {
        for (const Extended V : Values(A, S.Scale, false, Shape, R)) {
          int64_t Key;
          if (!TruncatedKey(V, Key)) continue;
          const int64_t Got = Cells.Lookup(Key);
          if (Got == TRoundingCells::kUnsure) continue;
          ASSERT_EQ(Got, Extended1(A, false, S.Scale, PixelLimit, S.Clamp, V))
              << static_cast<double>(V) << " shape " << Shape;
        }
      }
    }
  }
}

// Keys order the values as the values do, for every class of 80-bit value
// that has one, and there is none for the others; cells on the values' bits
// agree with the keys.
TEST(RoundingCells, KeysOrderTheValues) {
  std::mt19937_64 R(9);
  const auto Random = [&] {
    const auto Exp = static_cast<uint16_t>((R() % 2 ? 0x8000 : 0) | (16383 - 1030 + R() % 2060));
    return JoinExtended(R() | (uint64_t{1} << 63), Exp);
  };
  for (int i = 0; i < 100000; ++i) {
    const Extended A = Random(), B = i % 7 == 0 ? std::nextafter(A, kInf) : Random();
    int64_t KA, KB;
    if (!TruncatedKey(A, KA) || !TruncatedKey(B, KB)) continue;
    if (KA < KB) {
      ASSERT_LT(A, B);
    } else if (KA > KB) {
      ASSERT_GT(A, B);
    }
    const double D = static_cast<double>(A);
    if (std::isfinite(D) && std::fabs(D) >= 0x1p-1022) {
      // The key of the double next to A, compared with A's own key.
      if (static_cast<Extended>(D) > A) {
        ASSERT_GE(DoubleKey(D), KA);
      } else {
        ASSERT_LE(DoubleKey(D), KA);
      }
    }
  }
  size_t Held = 0;
  // A cell on the bits holds exactly the values whose keys lie in it: cells
  // within a binade, across binades, of negative values and outer ones,
  // values next to their ends.
  for (int i = 0; i < 200000; ++i) {
    const Extended A = Random();
    // Mostly cells within a binade.
    const Extended B = i % 3 != 0 ? A * (1 + static_cast<Extended>(R() % 1000) / 4096) : Random();
    int64_t KA, KB;
    if (!TruncatedKey(A, KA) || !TruncatedKey(B, KB)) continue;
    const int64_t Low = std::min(KA, KB), High = i % 11 == 0 ? std::numeric_limits<int64_t>::max()
                                                             : std::max(KA, KB);
    const TRawCell Cell = RawCell(Low, High);
    if (Cell.Exp != 0xFFFF) ++Held;
    const Extended Ends[] = {A, B};
    for (int k = 0; k < 8; ++k) {
      Extended V = k < 2 ? Ends[k] : Ends[k % 2];
      for (int Step = 0; Step < k / 2; ++Step) V = std::nextafter(V, k % 4 < 2 ? kInf : -kInf);
      if (k == 7) V = (A + B) / 2;
      int64_t KV;
      const bool ByKey = TruncatedKey(V, KV) && KV > Low && KV < High;
      // A cell the bits cannot hold passes nothing: the keys decide there.
      ASSERT_EQ(InRawCell(Cell, V), Cell.Exp != 0xFFFF && ByKey) << static_cast<double>(V);
    }
  }
  EXPECT_GT(Held, 30000u);
  int64_t K;
  for (const Extended V : {kNaN, kInf, -kInf, 1e-310L, 1e309L, -1e4000L, JoinExtended(1, 0)})
    EXPECT_FALSE(TruncatedKey(V, K)) << static_cast<double>(V);
  ASSERT_TRUE(TruncatedKey(-0.0L, K));
  EXPECT_EQ(K, 0);
}

// Whole series: the picture and the file laid out through the cells are the
// ones laid out in extended precision, point for point and run for run, and
// the file's units are those its writer makes of the unrounded positions.
TEST(RoundingCells, SeriesLaidOutFastAreTheExtendedOnes) {
  const TFixedMetrics M;
  std::mt19937 R(23);
  const TAxisCase& XCases = kAxes[0];
  for (const TAxisCase& XC : {XCases, kAxes[1], kAxes[2]})
    for (const TAxisCase& YC : kAxes) {
      if (std::string(YC.Name)[0] != 'y') continue;
      SCOPED_TRACE(std::string(XC.Name) + " " + YC.Name);
      const auto X = Make(XC);
      const auto Y = Make(YC);
      const TPlotAxes Axes{*X, *Y, {*Y, M}, {*X, M}};
      for (int Shape = 0; Shape < 7; ++Shape) {
        // Shape 0: x creeping over a few columns, many points in each;
        // shape 6: three points in each column, the middle one beyond the
        // y range.
        TRealArray XV = Values(*X, 1, true, Shape == 0 ? 0 : 2 + Shape % 4, R);
        TRealArray YV = Values(*Y, 1, false, Shape % 6, R);
        if (Shape == 0 || Shape == 6)
          for (size_t i = 0; i < XV.size(); ++i)
            XV[i] = X->RangeMin + (X->RangeMax - X->RangeMin) *
                                      static_cast<Extended>(Shape == 0 ? i : i / 3 * 3) / 60000;
        if (Shape == 6)
          for (size_t i = 1; i < YV.size(); i += 3) YV[i] = i % 2 ? 2 * Y->RangeMax : Y->RangeMin / 2 - 1;
        TGraphLine XLine{0, "", false, &XV}, S{0xFF, "s", false, &YV};
        std::vector<TGraphLine*> Lines{&XLine, &S};
        const auto Last = static_cast<int32_t>(XV.size() - 1);
        const TPictureSeries Fast = LayoutSeriesPicture(Axes, Lines, Last, M).at(0);
        const TPictureSeries Slow = LayoutSeriesPicture(Axes, Lines, Last, M, TPictureLines::AnyPen, TPlacing::Extended).at(0);
        EXPECT_EQ(Fast.Points, Slow.Points) << "shape " << Shape;
        EXPECT_EQ(Fast.RunEnds, Slow.RunEnds);
        // For pixel lines: each run of the extended points as ColumnRuns
        // reduces it.
        const TPictureSeries Reduced =
            LayoutSeriesPicture(Axes, Lines, Last, M, TPictureLines::PixelLines).at(0);
        std::vector<TPoint> Want;
        std::vector<size_t> WantEnds;
        const auto Push = [&Want](TPoint P) { Want.push_back(P); };
        TColumnRuns<decltype(Push)> Runs(Push);
        for (size_t K = 0; K < Slow.RunCount(); ++K) {
          for (const TPoint& P : Slow.Run(K)) Runs.Add(P);
          Runs.Finish();
          WantEnds.push_back(Want.size());
        }
        EXPECT_EQ(Reduced.Points, Want) << "shape " << Shape;
        EXPECT_EQ(Reduced.RunEnds, WantEnds);
        if (Shape == 0) {
          EXPECT_LT(Want.size(), Slow.Points.size() / 2);
        }
        const TEpsSeries Pixels = LayoutSeriesEps(Axes, Lines, Last, M).at(0);
        for (const int32_t Scale : {14, 18, 0}) {
          const TEpsUnitSeries Units = LayoutSeriesEpsUnits(Axes, Lines, Last, M, Scale).at(0);
          const TEpsUnitSeries Reference =
              LayoutSeriesEpsUnits(Axes, Lines, Last, M, Scale, TPlacing::Extended).at(0);
          EXPECT_EQ(Units.Points, Reference.Points) << "shape " << Shape << " scale " << Scale;
          EXPECT_EQ(Units.RunEnds, Pixels.RunEnds);
          ASSERT_EQ(Reference.Points.size(), Pixels.Points.size());
          for (size_t j = 0; j < Pixels.Points.size(); ++j)
            ASSERT_EQ(Reference.Points[j], (TPSUnits{PSUnits(Pixels.Points[j].X, Scale),
                                                     PSUnits(Pixels.Points[j].Y, Scale)}));
          ASSERT_EQ(Units.Label.has_value(), Pixels.Label.has_value());
          if (Units.Label) {
            EXPECT_EQ(Units.Label->StrokeFrom, Pixels.Label->StrokeFrom);
          }
        }
      }
    }
}

// A floating-point state other than the default one for the life of the
// object: an x87 control word and an MXCSR.
class TFloatStateGuard {
 public:
  TFloatStateGuard(fpu_control_t ControlWord, unsigned Csr) {
    _FPU_GETCW(FControlWord);
    FCsr = _mm_getcsr();
    _FPU_SETCW(ControlWord);
    _mm_setcsr(Csr);
  }
  ~TFloatStateGuard() {
    _FPU_SETCW(FControlWord);
    _mm_setcsr(FCsr);
  }

 private:
  fpu_control_t FControlWord;
  unsigned FCsr;
};

// Under every floating-point state in which their proof does not hold the
// cells step aside: what is laid out is what the extended computation gives
// in that state, on the picture, in the file and in a clipping plot. Under
// a precision of 53 bits the value below lies in column 88 by the extended
// computation, in 89 by the cells' tables.
TEST(RoundingCells, OtherFloatingPointStatesGetTheExtendedComputation) {
  constexpr fpu_control_t kDefault = _FPU_EXTENDED | _FPU_RC_NEAREST | 0x3F;
  constexpr unsigned kCsr = 0x1F80;
  struct TState {
    const char* Name;
    fpu_control_t ControlWord;
    unsigned Csr;
  };
  const TState States[] = {
      {"precision 53", _FPU_DOUBLE | _FPU_RC_NEAREST | 0x3F, kCsr},
      {"precision 24", _FPU_SINGLE | _FPU_RC_NEAREST | 0x3F, kCsr},
      {"x87 rounding down", _FPU_EXTENDED | _FPU_RC_DOWN | 0x3F, kCsr},
      {"x87 rounding up", _FPU_EXTENDED | _FPU_RC_UP | 0x3F, kCsr},
      {"x87 rounding to zero", _FPU_EXTENDED | _FPU_RC_ZERO | 0x3F, kCsr},
      {"SSE rounding up", kDefault, kCsr | 0x4000},
      {"SSE flush and denormals are zero", kDefault, kCsr | 0x8040},
  };
  const TFixedMetrics M;
  std::mt19937 R(41);
  const auto X = Make(kAxes[0]);
  const Extended Near = 0.0170000000000000116L;
  size_t Differ = 0;
  for (const TState& S : States) {
    SCOPED_TRACE(S.Name);
    for (const TAxisCase& YC : {kAxes[5], kAxes[6], kAxes[8]}) {
      const auto Y = Make(YC);
      const TPlotAxes Axes{*X, *Y, {*Y, M}, {*X, M}};
      // Columns just beside half pixels: beyond the guards, within what a
      // precision of 53 bits moves.
      TRealArray XV = Values(*X, 1, true, 3, R), YV = Values(*Y, 1, false, 3, R);
      for (size_t i = 0; i < XV.size(); i += 2) {
        const Extended Half = std::floor(XV[i] * 500) + 0.5L;
        XV[i] = (Half + static_cast<Extended>(static_cast<int>(R() % 60) - 30) * 1e-15L) / 500;
      }
      XV[0] = Near;
      TGraphLine XLine{0, "", false, &XV}, Line{0xFF, "", false, &YV};
      std::vector<TGraphLine*> Lines{&XLine, &Line};
      const auto Last = static_cast<int32_t>(XV.size() - 1);
      const TPictureSeries Default = LayoutSeriesPicture(Axes, Lines, Last, M).at(0);
      const TFloatStateGuard Guard(S.ControlWord, S.Csr);
      TRoundingCells Cells;
      Cells.Build(*X, true, 1, PixelLimit, true);
      EXPECT_FALSE(Cells.Ready());
      const TPictureSeries Fast = LayoutSeriesPicture(Axes, Lines, Last, M).at(0);
      const TPictureSeries Slow =
          LayoutSeriesPicture(Axes, Lines, Last, M, TPictureLines::AnyPen, TPlacing::Extended)
              .at(0);
      EXPECT_EQ(Fast.Points, Slow.Points);
      EXPECT_EQ(Fast.RunEnds, Slow.RunEnds);
      Differ += Fast.Points != Default.Points;
      for (const int32_t Scale : {14, 7}) {
        const TEpsUnitSeries Units = LayoutSeriesEpsUnits(Axes, Lines, Last, M, Scale).at(0);
        const TEpsUnitSeries Reference =
            LayoutSeriesEpsUnits(Axes, Lines, Last, M, Scale, TPlacing::Extended).at(0);
        EXPECT_EQ(Units.Points, Reference.Points) << Scale;
      }
      std::vector<double> XD(XV.begin(), XV.end()), YD(YV.begin(), YV.end());
      const TValueFacts Facts = ScanValues(XD);
      const TSeriesView View{{80, 10, 580, 310}, 1};
      for (const TSeriesLines L : {TSeriesLines::Fine, TSeriesLines::Exact}) {
        TSeriesPath A, B;
        PlaceSeries(*X, *Y, {XD, YD, &Facts}, View, L, A);
        PlaceSeries(*X, *Y, {XD, YD}, View, L, B, TPlacing::Extended);
        EXPECT_EQ(A.Points, B.Points);
      }
    }
  }
  // The states change some pixels: the test sees them.
  EXPECT_GT(Differ, 0u);
  int64_t Column53;
  {
    const TFloatStateGuard Guard(States[0].ControlWord, States[0].Csr);
    Column53 = Extended1(*X, true, 1, PixelLimit, true, Near);
  }
  EXPECT_EQ(Column53, 88);
  EXPECT_EQ(Extended1(*X, true, 1, PixelLimit, true, Near), 89);
}

}  // namespace
}  // namespace korvane
