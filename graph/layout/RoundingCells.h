// Rounded positions on an axis without extended arithmetic per value.
//
// A series of a million points spends most of its layout in the 80-bit
// mapping (a logarithm, a multiplication and an addition in extended
// precision, then the rounding). The rounded result only changes where the
// exact mapping crosses a half-integer, so the axis range is cut once into
// cells, one for each rounded result, separated by narrow guard intervals
// around the crossings. A value is then placed by comparing integer keys:
// inside a cell its rounded position is that cell's; inside a guard (or
// where the cells do not reach) the caller computes it in extended precision
// as before. The result is the same integer in every case.
//
// Why a value inside a cell rounds to the cell's integer: see RoundingCells.cpp.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "graph/axis/AxisModel.h"
#include "rtl/Types.h"

namespace korvane {

// The order key of V truncated toward zero to a double: keys compare as the
// values do (-0 and +0 alike). False for values that are not finite,
// subnormal as doubles, beyond the double range, or not normalised.
//
// Truncation toward zero to 53 bits gives, for a positive V, the largest
// double not above V, and for a negative V the smallest double not below it.
// So for every double B: Key(V) > Key(B) implies V > B, and Key(V) < Key(B)
// implies V < B. The cells compare keys only, never the doubles themselves.
inline bool TruncatedKey(const Extended& V, int64_t& Key) {
  uint64_t Mant;
  uint16_t SignExp;
  std::memcpy(&Mant, &V, sizeof Mant);
  std::memcpy(&SignExp, reinterpret_cast<const char*>(&V) + sizeof Mant, sizeof SignExp);
  const uint32_t E = SignExp & 0x7FFFu;
  // Biased exponents 16383 - 1022 .. 16383 + 1023 are the normal doubles.
  if (E - (16383u - 1022u) > 2045u || (Mant >> 63) == 0) {
    if (E == 0 && Mant == 0) {
      Key = 0;
      return true;
    }
    return false;
  }
  const auto Magnitude =
      static_cast<int64_t>((uint64_t{E - (16383u - 1023u)} << 52) | ((Mant >> 11) & ((uint64_t{1} << 52) - 1)));
  Key = (SignExp & 0x8000u) != 0 ? -Magnitude : Magnitude;
  return true;
}

// The key of a double (a finite one; -0 gives the key of +0).
int64_t DoubleKey(double D);

// The key of a value as the cells look it up: a double's own key (it needs
// no truncation) or TruncatedKey; false for a value without one.
inline int64_t FiniteDoubleKey(double V) {
  int64_t Bits;
  std::memcpy(&Bits, &V, sizeof Bits);
  return Bits < 0 ? -(Bits & std::numeric_limits<int64_t>::max()) : Bits;
}
inline bool ValueKey(double V, int64_t& Key) {
  if (!std::isfinite(V)) return false;
  Key = FiniteDoubleKey(V);
  return true;
}
inline bool ValueKey(const Extended& V, int64_t& Key) { return TruncatedKey(V, Key); }

// A cell of keys Low .. High (both excluded) as bounds on the bits of an
// extended value, for the commonest case of a cell within one binade of
// positive doubles: a value lies in the cell exactly when its sign and
// exponent field is Exp and its mantissa lies strictly between Lo and Hi
// (the truncated mantissa then lies between those of the two doubles).
// For any other cell no value passes (Exp is that of negative infinity and
// nothing lies between Lo and Hi), and the keys decide.
struct TRawCell {
  uint16_t Exp = 0xFFFF;
  uint64_t Lo = 0;
  uint64_t Hi = 0;
};

inline TRawCell RawCell(int64_t Low, int64_t High) {
  constexpr int64_t kMantissa = (int64_t{1} << 52) - 1;
  if (Low <= 0 || High <= 0 || High == std::numeric_limits<int64_t>::max()) return {};
  const int64_t ELow = Low >> 52, EHigh = High >> 52;
  if (ELow != EHigh || ELow == 0) return {};
  const auto MLow = static_cast<uint64_t>((Low & kMantissa) | (kMantissa + 1));
  const auto MHigh = static_cast<uint64_t>((High & kMantissa) | (kMantissa + 1));
  // Mantissas above MLow * 2^11 + 2^11 - 1 truncate above MLow.
  const uint64_t Lo = MLow == (uint64_t{1} << 53) - 1 ? ~uint64_t{0} : ((MLow + 1) << 11) - 1;
  return {static_cast<uint16_t>(ELow + (16383 - 1023)), Lo, MHigh << 11};
}

[[gnu::always_inline]] inline bool InRawCell(const TRawCell& C, const Extended& V) {
  uint64_t Mant;
  uint16_t SignExp;
  std::memcpy(&Mant, &V, sizeof Mant);
  std::memcpy(&SignExp, reinterpret_cast<const char*>(&V) + sizeof Mant, sizeof SignExp);
  return SignExp == C.Exp && Mant > C.Lo && Mant < C.Hi;
}

class TRoundingCells {
 public:
  // Lookup's answer where the caller must compute the position itself.
  static constexpr int64_t kUnsure = std::numeric_limits<int64_t>::min();

  // Without Build every lookup is unsure.
  TRoundingCells() = default;

  // Cells for the rounded position of a value on Axis (its column when
  // Column, else its row) times Scale, as
  //   RoundHalfEvenClamped(ToPixel(value) * Scale, Limit)
  // computes it in extended precision, for the values of the axis range.
  // With Clamp, values beyond the range take the position of the range end
  // they lie beyond (the picture's rule); without it they are unsure.
  // Mappings other than the axis's linear and logarithmic ones, empty
  // ranges and scales or ranges beyond what doubles carry get no cells, and
  // nor does any axis under a floating-point state other than the default
  // one (rtl/FloatState.h), for which the cells are proven.
  void Build(const TAxisCore& Axis, bool Column, int32_t Scale, int64_t Limit, bool Clamp);

  bool Ready() const { return FTables != nullptr; }

  // The position of the value whose TruncatedKey is Key, or kUnsure. The
  // cell found last is tried first, so that a smooth series mostly costs
  // two comparisons; loops keep CellLow, CellHigh and CellRow in their own
  // variables and call Search when a key lies outside that cell.
  int64_t Lookup(int64_t Key) {
    if (Key > FCellLow && Key < FCellHigh) return FCellRow;
    return Search(Key);
  }
  int64_t CellLow() const { return FCellLow; }
  int64_t CellHigh() const { return FCellHigh; }
  int64_t CellRow() const { return FCellRow; }
  // The same cell on the bits of values (RawCell).
  const TRawCell& CellRaw() const { return FCellRaw; }

  // The position of the key found through its bucket, which rarely spans
  // more than one guard: two steps without a branch, a loop for the rest.
  // Makes the cell found the one tried first when its position is sure (so
  // that CellLow .. CellHigh always name a cell of CellRow).
  int64_t Search(int64_t Key) {
    const uint64_t Offset = static_cast<uint64_t>(Key) - static_cast<uint64_t>(FBase);
    if (Offset > FSpan) {
      // Beyond every guard: the outer cells, kept as the cell found when
      // their position is sure.
      const bool Below = Key < FBase;
      const int64_t Row = Below ? FRowFront : FRowBack;
      if (Row != kUnsure) {
        FCellLow = Below ? std::numeric_limits<int64_t>::min() : FHiBack;
        FCellHigh = Below ? FBase : std::numeric_limits<int64_t>::max();
        FCellRow = Row;
        FCellRaw = TRawCell();
      }
      return Row;
    }
    // Keys below the first boundary guard lie in the first cell or the
    // guard of the range start; the buckets begin at that guard, so that a
    // range end far from the rest (0 on a linear axis, an end of another
    // binade) does not crowd the boundaries into a few buckets.
    const uint64_t Inner = static_cast<uint64_t>(Key) - static_cast<uint64_t>(FIndexBase);
    size_t I = Key < FIndexBase ? 1 : FFirst[std::min<uint64_t>(Inner >> FShift, FLastBucket)];
    I += Key >= FLoKey[I];
    I += Key >= FLoKey[I];
    while (Key >= FLoKey[I]) ++I;
    // Here I >= 1: the key is at least FBase = FLoKey[0].
    if (Key <= FHiKey[I - 1]) return kUnsure;
    FCellLow = FHiKey[I - 1];
    FCellHigh = FLoKey[I];
    FCellRow = FRow[I];
    FCellRaw = FRaw[I];
    return FCellRow;
  }

 private:
  // Guard K spans the keys LoKey[K] .. HiKey[K]; cell K lies below guard
  // K and above guard K - 1, with the position Row[K] (one more cell than
  // guards). LoKey ends with a sentinel above every key. Where a search
  // starts: First[J] is the first guard that can lie above a key of bucket
  // J, the keys from IndexBase (the bottom of guard 1) on in steps of
  // 2^Shift; keys beyond the last bucket start from it. Base + Span is the
  // top of the last guard. The tables depend only on what Build is given, so
  // that cells built again for the same axis share them.
  struct TTables {
    std::vector<int64_t> LoKey;
    std::vector<int64_t> HiKey;
    std::vector<int64_t> Row;
    std::vector<TRawCell> Raw;  // RawCell of each cell with a sure position
    std::vector<uint32_t> First;
    int64_t Base = 0;
    uint64_t Span = 0;
    int64_t IndexBase = 0;
    int Shift = 0;
  };
  static std::shared_ptr<const TTables> MakeTables(const TAxisCore& Axis, bool Column,
                                                   int32_t Scale, int64_t Limit, bool Clamp);
  // The search buckets over the guards' keys.
  static void IndexBuckets(TTables& T);
  void Use(std::shared_ptr<const TTables> Tables);

  std::shared_ptr<const TTables> FTables;
  // The tables' contents, as the searches read them.
  const int64_t* FLoKey = nullptr;
  const int64_t* FHiKey = nullptr;
  const int64_t* FRow = nullptr;
  const TRawCell* FRaw = nullptr;
  const uint32_t* FFirst = nullptr;
  int64_t FRowFront = kUnsure;
  int64_t FRowBack = kUnsure;
  int64_t FHiBack = 0;  // the top of the last guard
  int64_t FBase = std::numeric_limits<int64_t>::max();
  uint64_t FSpan = 0;
  int64_t FIndexBase = std::numeric_limits<int64_t>::max();
  uint64_t FLastBucket = 0;
  int FShift = 0;
  // The cell found last: keys strictly between FCellLow and FCellHigh.
  int64_t FCellLow = 0;
  int64_t FCellHigh = 0;
  int64_t FCellRow = kUnsure;
  TRawCell FCellRaw;
};

}  // namespace korvane
