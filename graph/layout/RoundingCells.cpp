#include "graph/layout/RoundingCells.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "rtl/FloatState.h"
#include "rtl/RoundHalfEven.h"

namespace korvane {

// Why the cells give the extended result
// --------------------------------------
// Write S for the axis scale, O for its origin (an integer), K for the
// scale factor (1 on the picture, the EPS units per pixel in the file), and
// u = 2^-64 for the unit roundoff of extended arithmetic. For a value v the
// extended computation is
//   linear:      Q = fl(fl(fl(v * S) + O) * K)
//   logarithmic: Q = fl(fl(fl(L * S) + O) * K),  L = logl(|v|),
// rounded halves to even and clamped. Its exact counterpart is
// q(v) = K * (S * l(v) + O) with l(v) = v or ln|v|, continuous and monotone
// over the range, which holds values of one sign on a logarithmic axis.
//
// Error of the extended result. Each fl() is exact up to a factor (1 + e),
// |e| <= u, and the multiplication by K = 1 is exact. That is the x87 unit
// at a precision of 64 bits rounding to nearest: under any other state
// (rtl/FloatState.h) no cells are built. We take logl to be
// within 16 units in the last place, |L - ln|v|| <= 2^-59 |ln|v|| (the C
// library documents at most 1 or 2). With X the largest |l(v)| over the
// range, first order terms dominate and
//   |Q - q(v)| <= K * 2^-58 * (|S| X + |O|) =: E      for every v in range,
// and E < 1/4 whenever cells are built (checked below).
//
// Boundaries. Q rounds to the integer n whenever |Q - (n +- 1/2)| stays
// above 0, so whenever q(v) lies more than E away from every half-integer
// h. In terms of l this is |l(v) - l_h| > mu with
//   l_h = (h - K O) / (K S)   and   mu = E / (K |S|) = 2^-58 (X + |O| / |S|).
// Every half-integer between q(RangeMin) and q(RangeMax) is one of
// n + 1/2 for n from min(nA, nB) - 1 to max(nA, nB), where nA and nB are the
// rounded results at the range ends (q there is within 1/2 + E of them).
//
// Guards. l_h is computed as 2n + 1 - 2 K O (an exact integer) divided by
// fl(2 K S): two roundings, so the computed value c is within 2^-62.9 |l_h|
// of l_h. On a linear axis the guard is c -+ 2a with a = mu + 2^-62 |c|:
// the factor 2 covers the roundings of a and of c -+ 2a. On a logarithmic
// axis g = expl(c) is taken within 2^-59 of exp(c) (16 units again; the
// library documents 1 to 3), exp(c) within a factor e^(-+a) of exp(l_h +- mu)
// bounds, and the guard is g * (1 -+ b) with b = 4 (a + 2^-59), ample for
// e^a - 1 <= a (1 + a) with a tiny, and for the roundings; for a negative
// range the guard is negated. The guard bounds are then rounded outward to
// doubles, and the range ends get guards of their own (the doubles next to
// them), so that the values between two guards are either all clamped or
// none is.
//
// Inputs. A value is looked up by the key of its truncation to a double;
// TruncatedKey's ordering argument makes "key above the key of a guard's
// upper double" imply "value above that double", and likewise below. The
// conversion from 80 bits loses nothing that matters: no arithmetic is done
// on the double, it is only compared, so the input's own rounding error never
// enters the bound. Values that are zero on a logarithmic axis, subnormal
// or beyond the double range have no key (or fall outside every cell) and go
// to the extended computation. For a cell within one binade of positive
// doubles the same comparison is made on the value's bits (RawCell): equal
// exponent fields, and the mantissa's top 53 bits strictly between those of
// the two doubles.
//
// Cells. Between two consecutive guards no half-integer boundary can lie
// (every one of them has a guard), so q stays strictly within one interval
// (h - 1 + E, h - E) there and every value of the cell rounds to the same
// integer; counting the boundaries passed gives it, and the first one is
// checked against the extended result at a double inside that cell.

namespace {

double DoubleBelow(Extended X) {
  double D = static_cast<double>(X);
  while (static_cast<Extended>(D) > X) D = std::nextafter(D, -INFINITY);
  return D;
}

double DoubleAbove(Extended X) {
  double D = static_cast<double>(X);
  while (static_cast<Extended>(D) < X) D = std::nextafter(D, INFINITY);
  return D;
}

struct TGuard {
  int64_t Lo;
  int64_t Hi;
  int64_t N;  // the boundary n + 1/2, or 0 for the guard of a range end
};

// Magnitudes of scales and of logarithm arguments the cells work with.
bool Moderate(Extended V) {
  const Extended A = std::fabs(V);
  return A >= 0x1p-500L && A <= 0x1p500L;
}

// What the cells of one axis are built from (the names of the proof above).
struct TCellSetup {
  const TAxisCore* Axis = nullptr;
  bool Column = false;
  int32_t Scale = 1;  // K
  int64_t Limit = 0;
  bool Log = false;
  bool Negative = false;  // a range of negative values
  Extended Lo = 0, Hi = 0;
  int64_t O = 0;
  int64_t NA = 0, NB = 0;        // the rounded results at the range ends
  int64_t NLow = 0, NHigh = 0;   // boundaries n + 1/2 for n from NLow to NHigh
  Extended Mu = 0;
  Extended TwoKS = 0;
  // Values ascending run through the boundaries with n ascending (Dir 1) or
  // descending (Dir -1).
  int Dir = 1;

  Extended Pixel(Extended V) const { return Column ? Axis->ValueToXF(V) : Axis->ValueToYF(V); }
  // The extended computation the cells stand for.
  int64_t Reference(Extended V) const {
    return RoundHalfEvenClamped(Pixel(V) * static_cast<Extended>(Scale), Limit);
  }
};

// The setup of the cells, or false where the axis gets none: mappings other
// than the linear and logarithmic ones, empty ranges, scales and ranges
// beyond what doubles carry, too many boundaries, or an error bound E not
// below 1/4.
bool Prepare(const TAxisCore& Axis, bool Column, int32_t Scale, int64_t Limit, TCellSetup& C) {
  C.Axis = &Axis;
  C.Column = Column;
  C.Scale = Scale;
  C.Limit = Limit;
  C.Log = Axis.Mapping() == TAxisMapping::Log;
  if (!C.Log && Axis.Mapping() != TAxisMapping::Linear) return false;
  const Extended S = Column ? Axis.ScaleX : Axis.ScaleY;
  C.O = Column ? Axis.Origin.X : Axis.Origin.Y;
  C.Lo = Axis.RangeMin;
  C.Hi = Axis.RangeMax;
  const Extended Lo = C.Lo, Hi = C.Hi;
  if (Scale < 1 || !Moderate(S) || !(Lo < Hi)) return false;
  if (C.Log && !((Lo > 0 && Hi > 0) || (Lo < 0 && Hi < 0))) return false;
  if (!C.Log && !(std::isfinite(Lo) && std::isfinite(Hi))) return false;
  if (C.Log && !(Moderate(Lo) && Moderate(Hi))) return false;
  int64_t Unused;
  if (!TruncatedKey(Lo, Unused) || !TruncatedKey(Hi, Unused)) return false;
  const Extended PLo = C.Pixel(Lo) * Scale;
  const Extended PHi = C.Pixel(Hi) * Scale;
  constexpr Extended kMaxPosition = 0x1p40L;
  if (!(std::fabs(PLo) < kMaxPosition && std::fabs(PHi) < kMaxPosition)) return false;
  C.NA = C.Reference(Lo);
  C.NB = C.Reference(Hi);
  C.NLow = std::min(C.NA, C.NB) - 1;
  C.NHigh = std::max(C.NA, C.NB);
  if (C.NHigh - C.NLow > (int64_t{1} << 20) ||
      std::max(std::abs(C.NLow), std::abs(C.NHigh)) + 2 >= Limit) {
    return false;
  }

  const Extended X = C.Log ? std::fmax(std::fabs(std::log(std::fabs(Lo))),
                                       std::fabs(std::log(std::fabs(Hi))))
                           : std::fmax(std::fabs(Lo), std::fabs(Hi));
  const Extended K = Scale;
  const Extended AbsO = std::fabs(static_cast<Extended>(C.O));
  const Extended E = K * 0x1p-58L * (std::fabs(S) * X + AbsO);
  if (!(E < 0.25L)) return false;
  C.Mu = 0x1p-58L * (X + AbsO / std::fabs(S));
  C.TwoKS = 2 * K * S;
  C.Negative = Lo < 0;
  C.Dir = (S > 0) != (C.Log && C.Negative) ? 1 : -1;
  return true;
}

// The guard around the boundary n + 1/2 in keys; false where its bounds
// leave the doubles or the logarithmic guard's width is not tiny.
bool BoundaryGuard(const TCellSetup& C, int64_t N, TGuard& Guard) {
  const int64_t N2 = 2 * N + 1 - 2 * int64_t{C.Scale} * C.O;
  const Extended Centre = static_cast<Extended>(N2) / C.TwoKS;
  const Extended A = C.Mu + 0x1p-62L * std::fabs(Centre);
  Extended GLo, GHi;
  if (C.Log) {
    const Extended B = 4 * (A + 0x1p-59L);
    if (!(B < 0x1p-20L)) return false;
    const Extended G = std::exp(Centre);
    GLo = G * (1 - B);
    GHi = G * (1 + B);
    if (C.Negative) {
      const Extended T = GLo;
      GLo = -GHi;
      GHi = -T;
    }
  } else {
    GLo = Centre - 2 * A;
    GHi = Centre + 2 * A;
  }
  const double DLo = DoubleBelow(GLo);
  const double DHi = DoubleAbove(GHi);
  if (!std::isfinite(DLo) || !std::isfinite(DHi)) return false;
  Guard = {DoubleKey(DLo), DoubleKey(DHi), N};
  return true;
}

// The guards in the order of their values: the guards of the range ends
// first and last, each widened over the boundary guards it touches, and
// between them the boundary guards inside the range. False where a guard
// cannot be given or two guards leave no double between them.
bool GatherGuards(const TCellSetup& C, std::vector<TGuard>& Guards) {
  TGuard Low{DoubleKey(DoubleBelow(C.Lo)), DoubleKey(DoubleAbove(C.Lo)), 0};
  TGuard High{DoubleKey(DoubleBelow(C.Hi)), DoubleKey(DoubleAbove(C.Hi)), 0};
  Guards.reserve(static_cast<size_t>(C.NHigh - C.NLow + 3));
  Guards.push_back(Low);
  for (int64_t Step = 0; Step <= C.NHigh - C.NLow; ++Step) {
    TGuard G;
    if (!BoundaryGuard(C, C.Dir > 0 ? C.NLow + Step : C.NHigh - Step, G)) return false;
    if (G.Hi < Low.Lo || G.Lo > High.Hi) continue;
    if (G.Lo <= Guards.front().Hi) {
      Guards.front().Lo = std::min(Guards.front().Lo, G.Lo);
      Guards.front().Hi = std::max(Guards.front().Hi, G.Hi);
    } else if (G.Hi >= High.Lo) {
      High.Lo = std::min(High.Lo, G.Lo);
      High.Hi = std::max(High.Hi, G.Hi);
    } else {
      Guards.push_back(G);
    }
  }
  Guards.push_back(High);
  for (size_t I = 0; I < Guards.size(); ++I) {
    if (Guards[I].Lo > Guards[I].Hi) return false;
    // Every cell holds at least one double (the one FirstRow takes for the
    // first inner cell).
    if (I > 0 && !(Guards[I].Lo > Guards[I - 1].Hi + 1)) return false;
  }
  return true;
}

// The position of the first inner cell: the extended computation at the
// double just above the low guard.
int64_t FirstRow(const TCellSetup& C, const TGuard& Low) {
  int64_t Bits = Low.Hi + 1;
  if (Bits < 0) Bits = (-Bits) | std::numeric_limits<int64_t>::min();
  double D;
  std::memcpy(&D, &Bits, sizeof D);
  return C.Reference(static_cast<Extended>(D));
}

}  // namespace

int64_t DoubleKey(double D) {
  int64_t Bits;
  std::memcpy(&Bits, &D, sizeof Bits);
  const int64_t Magnitude = Bits & std::numeric_limits<int64_t>::max();
  return Bits < 0 ? -Magnitude : Magnitude;
}

std::shared_ptr<const TRoundingCells::TTables> TRoundingCells::MakeTables(const TAxisCore& Axis,
                                                                       bool Column, int32_t Scale,
                                                                       int64_t Limit, bool Clamp) {
  TCellSetup C;
  if (!Prepare(Axis, Column, Scale, Limit, C)) return nullptr;
  std::vector<TGuard> Guards;
  if (!GatherGuards(C, Guards)) return nullptr;
  // Counting the boundaries from the first inner cell gives every cell's
  // position; the first is checked against the extended computation.
  const int64_t First = FirstRow(C, Guards.front());
  const auto Inner = std::span<const TGuard>(Guards).subspan(1, Guards.size() - 2);
  if (!Inner.empty() && First != (C.Dir > 0 ? Inner.front().N : Inner.front().N + 1))
    return nullptr;

  const size_t G = Guards.size();
  auto T = std::make_shared<TTables>();
  T->LoKey.resize(G + 1);
  T->HiKey.resize(G);
  T->Row.resize(G + 1);
  for (size_t I = 0; I < G; ++I) {
    T->LoKey[I] = Guards[I].Lo;
    T->HiKey[I] = Guards[I].Hi;
  }
  T->LoKey[G] = std::numeric_limits<int64_t>::max();
  T->Row[0] = Clamp ? C.NA : kUnsure;
  T->Row[G] = Clamp ? C.NB : kUnsure;
  T->Row[1] = First;
  for (size_t I = 1; I + 1 < G; ++I) T->Row[I + 1] = C.Dir > 0 ? Guards[I].N + 1 : Guards[I].N;
  T->Raw.resize(G + 1);
  for (size_t I = 1; I < G; ++I) T->Raw[I] = RawCell(T->HiKey[I - 1], T->LoKey[I]);
  IndexBuckets(*T);
  return T;
}

// Buckets: about four for each guard, at most 2^16, over the keys from the
// first boundary guard to the last guard.
void TRoundingCells::IndexBuckets(TTables& T) {
  const size_t G = T.HiKey.size();
  T.Base = T.LoKey[0];
  T.Span = static_cast<uint64_t>(T.HiKey[G - 1]) - static_cast<uint64_t>(T.Base);
  T.IndexBase = T.LoKey[1];
  const uint64_t Indexed = static_cast<uint64_t>(T.LoKey[G - 1]) - static_cast<uint64_t>(T.IndexBase);
  size_t Buckets = 1;
  while (Buckets < 4 * G && Buckets < (size_t{1} << 16)) Buckets *= 2;
  T.Shift = 0;
  while (T.Shift < 63 && (Indexed >> T.Shift) >= Buckets) ++T.Shift;
  const size_t Count = static_cast<size_t>(Indexed >> T.Shift) + 1;
  T.First.resize(Count);
  size_t I = 0;
  for (size_t J = 0; J < Count; ++J) {
    const auto Start =
        static_cast<int64_t>(static_cast<uint64_t>(T.IndexBase) + (uint64_t{J} << T.Shift));
    while (I < G && T.LoKey[I] <= Start) ++I;
    T.First[J] = static_cast<uint32_t>(I);
  }
}

namespace {

// What the tables of Build are made from, bit for bit.
struct TCellsKey {
  unsigned char Bytes[3 * 10 + 8 + 8 + 4 + 2];

  TCellsKey(const TAxisCore& Axis, bool Column, int32_t Scale, int64_t Limit, bool Clamp) {
    unsigned char* P = Bytes;
    const auto Put = [&P](const void* V, size_t N) {
      std::memcpy(P, V, N);
      P += N;
    };
    // Of an extended value only its 10 bytes count, not the padding.
    const Extended S = Column ? Axis.ScaleX : Axis.ScaleY;
    Put(&S, 10);
    Put(&Axis.RangeMin, 10);
    Put(&Axis.RangeMax, 10);
    const int64_t O = Column ? Axis.Origin.X : Axis.Origin.Y;
    Put(&O, sizeof O);
    Put(&Limit, sizeof Limit);
    Put(&Scale, sizeof Scale);
    const unsigned char Flags[2] = {static_cast<unsigned char>(Axis.Mapping()),
                                    static_cast<unsigned char>(Clamp ? 1 : 0)};
    Put(Flags, sizeof Flags);
  }
  bool operator==(const TCellsKey& Other) const {
    return std::memcmp(Bytes, Other.Bytes, sizeof Bytes) == 0;
  }
};

}  // namespace

void TRoundingCells::Build(const TAxisCore& Axis, bool Column, int32_t Scale, int64_t Limit,
                           bool Clamp) {
  // The proof holds for extended arithmetic rounding to nearest at 64 bits
  // (and the tables are made with it); under any other floating-point state
  // every value goes to the extended computation as that state gives it.
  if (!DefaultFloatState()) {
    Use(nullptr);
    return;
  }
  // A graph drawn again with the same axes, or several series on them, take
  // the tables made last: the few latest of each thread are kept, those of
  // at most 1 MiB (an axis of some ten thousand positions).
  struct TKept {
    TCellsKey Key;
    std::shared_ptr<const TTables> Tables;
  };
  constexpr size_t kKept = 4;
  constexpr size_t kKeptBytes = size_t{1} << 20;
  thread_local std::vector<TKept> Kept;
  const TCellsKey Key(Axis, Column, Scale, Limit, Clamp);
  for (size_t I = 0; I < Kept.size(); ++I) {
    if (Kept[I].Key == Key) {
      std::rotate(Kept.begin(), Kept.begin() + static_cast<std::ptrdiff_t>(I),
                  Kept.begin() + static_cast<std::ptrdiff_t>(I) + 1);
      Use(Kept.front().Tables);
      return;
    }
  }
  std::shared_ptr<const TTables> T = MakeTables(Axis, Column, Scale, Limit, Clamp);
  const size_t Bytes = T == nullptr ? 0
                                    : (T->LoKey.size() + T->HiKey.size() + T->Row.size()) * 8 +
                                          T->Raw.size() * sizeof(TRawCell) + T->First.size() * 4;
  if (Bytes <= kKeptBytes) {
    if (Kept.size() == kKept) Kept.pop_back();
    Kept.insert(Kept.begin(), TKept{Key, T});
  }
  Use(std::move(T));
}

void TRoundingCells::Use(std::shared_ptr<const TTables> Tables) {
  *this = TRoundingCells();
  if (Tables == nullptr) return;
  FTables = std::move(Tables);
  const TTables& T = *FTables;
  FLoKey = T.LoKey.data();
  FHiKey = T.HiKey.data();
  FRow = T.Row.data();
  FRaw = T.Raw.data();
  FFirst = T.First.data();
  FRowFront = T.Row.front();
  FRowBack = T.Row.back();
  FHiBack = T.HiKey.back();
  FBase = T.Base;
  FSpan = T.Span;
  FIndexBase = T.IndexBase;
  FLastBucket = T.First.size() - 1;
  FShift = T.Shift;
}

}  // namespace korvane
