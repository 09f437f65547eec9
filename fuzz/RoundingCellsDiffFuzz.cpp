// Rounding cells against the extended computation they stand for, under
// several floating-point states: an axis of any ends, range and mapping, a
// scale, clamping or not, and values of every kind (around the half
// pixels above all). Whatever the cells answer for a value (other than
// "unsure") must be the rounded position the extended computation gives in
// the same state; in a state other than the default one there must be no
// cells at all.
#include <fpu_control.h>
#include <xmmintrin.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "graph/axis/AxisModel.h"
#include "graph/eps/EpsWriter.h"
#include "graph/layout/RoundingCells.h"
#include "graph/layout/SeriesGeometry.h"
#include "rtl/ExtendedBits.h"
#include "rtl/FloatState.h"
#include "rtl/RoundHalfEven.h"

using namespace korvane;

namespace {

constexpr fpu_control_t kDefaultControlWord = _FPU_EXTENDED | _FPU_RC_NEAREST | 0x3F;
constexpr unsigned kDefaultCsr = 0x1F80;

struct TState {
  fpu_control_t ControlWord;
  unsigned Csr;
};
constexpr TState kStates[] = {
    {kDefaultControlWord, kDefaultCsr},
    {_FPU_DOUBLE | _FPU_RC_NEAREST | 0x3F, kDefaultCsr},
    {_FPU_SINGLE | _FPU_RC_NEAREST | 0x3F, kDefaultCsr},
    {_FPU_EXTENDED | _FPU_RC_DOWN | 0x3F, kDefaultCsr},
    {_FPU_EXTENDED | _FPU_RC_UP | 0x3F, kDefaultCsr},
    {_FPU_EXTENDED | _FPU_RC_ZERO | 0x3F, kDefaultCsr},
    {kDefaultControlWord, kDefaultCsr | 0x2000},  // SSE rounding down
    {kDefaultControlWord, kDefaultCsr | 0x8040},  // flush to zero, denormals are zero
};

// The state for the life of the object.
class TStateGuard {
 public:
  explicit TStateGuard(const TState& S) {
    _FPU_GETCW(FControlWord);
    FCsr = _mm_getcsr();
    _FPU_SETCW(S.ControlWord);
    _mm_setcsr(S.Csr);
  }
  ~TStateGuard() {
    _FPU_SETCW(FControlWord);
    _mm_setcsr(FCsr);
  }

 private:
  fpu_control_t FControlWord;
  unsigned FCsr;
};

Extended TakeExtended(fuzz::TFuzzInput& In) {
  const auto Mant = In.Take<uint64_t>();
  return JoinExtended(Mant, In.Take<uint16_t>());
}

// A range end: a small decimal-ish number, or any extended value.
Extended RangeEnd(fuzz::TFuzzInput& In) {
  const uint8_t Kind = In.Byte();
  if (Kind % 4 == 0) return TakeExtended(In);
  const auto Whole = static_cast<Extended>(In.Take<int16_t>());
  return Kind % 4 == 1 ? Whole : Whole / static_cast<Extended>(1 + In.Take<uint16_t>());
}

// A value to look up: beside a half position (on the output's scale), a
// value through the range, or any extended value.
Extended Value(fuzz::TFuzzInput& In, const TAxisCore& A, bool Column, int32_t Scale) {
  const uint8_t Kind = In.Byte();
  if (Kind % 3 == 2) return TakeExtended(In);
  const Extended Lo = A.RangeMin, Hi = A.RangeMax;
  if (Kind % 3 == 1) return Lo + (Hi - Lo) * static_cast<Extended>(In.Take<uint16_t>()) / 65535;
  const Extended S = Column ? A.ScaleX : A.ScaleY;
  const Extended O = Column ? A.Origin.X : A.Origin.Y;
  const Extended Half = static_cast<Extended>(In.Take<int16_t>()) + 0.5L;
  // Offsets of up to 2^-53 of the position: beyond the guards, within what a
  // precision of 53 bits moves.
  const Extended P =
      (Half + static_cast<Extended>(In.Take<int8_t>()) * 0x1p-60L * std::fabs(Half)) / Scale - O;
  const Extended L = P / S;
  if (!A.LogActive) return L;
  const Extended V = std::exp(L);
  return Lo < 0 ? -V : V;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput In(Data, Size);
  const TState& State = kStates[In.Byte() % std::size(kStates)];
  const uint8_t Flags = In.Byte();
  const bool Column = (Flags & 1) != 0, Clamp = (Flags & 2) != 0, Log = (Flags & 4) != 0;
  const int32_t Scale = (Flags & 8) != 0 ? 1 + In.Byte() % 32 : 1;
  const int64_t Limit = Clamp ? int64_t{PixelLimit} : PSUnitLimit;
  const TPoint From{In.Take<int16_t>(), In.Take<int16_t>()};
  TPoint To = From;
  (Column ? To.X : To.Y) += In.Take<int16_t>();
  const Extended A = RangeEnd(In), B = RangeEnd(In);
  TAxisCore Axis(From, To, A, B, 5, 7, "");
  Axis.LogScale = Log;
  Axis.SetRange(A, B);

  const TStateGuard Guard(State);
  TRoundingCells Cells;
  Cells.Build(Axis, Column, Scale, Limit, Clamp);
  if (Cells.Ready() && !DefaultFloatState())
    fuzz::Fail("cells built under another floating-point state");
  while (!In.Empty()) {
    const Extended V = Value(In, Axis, Column, Scale);
    int64_t Key;
    if (!TruncatedKey(V, Key)) continue;
    const int64_t Got = Cells.Lookup(Key);
    if (Got == TRoundingCells::kUnsure) continue;
    const Extended C = Clamp ? ClampToRange(Axis, V) : V;
    const Extended P = Column ? Axis.ValueToXF(C) : Axis.ValueToYF(C);
    const int64_t Want = RoundHalfEvenClamped(P * static_cast<Extended>(Scale), Limit);
    if (Got != Want)
      fuzz::Fail("cells " + std::to_string(Got) + ", extended " + std::to_string(Want));
  }
  return 0;
}
