// Float text conversion of the run-time layer.
//
// Writing: the value's 18 significant decimal digits come from one 64 x 128
// bit product of its mantissa with a truncated power of ten. The product is
// never above the exact value and less than 2^-63 below it in units of the
// last digit, so the half-away rounding is decided from it except inside a
// window of that width below a half, where exact integers decide.
//
// Reading: up to 19 digits and a power of ten up to 10^27 either way take
// one multiplication or division by the processor, exact as OneRounding
// shows. Other digits (up to 38 of them, in 128 bits) are multiplied by the
// same powers of ten as in writing; the 64-bit mantissa and the rounding
// bit come from the top of the product (for a subnormal, from higher up)
// unless the bits below are within the error of a half, or more digits
// were given than fit and they do not settle the result. Then exact
// integers compare the text with the halfway point between neighbouring
// extended values.
#include "rtl/FloatText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "rtl/Exceptions.h"
#include "rtl/ExtendedBits.h"
#include "rtl/FloatState.h"
#include "rtl/FloatTextBig.h"
#include "rtl/FloatTextPowers.h"
#include "rtl/Separators.h"

namespace korvane {

namespace {

using floattext::BigNum;
using u128 = unsigned __int128;

// ---------------------------------------------------------------------------
// A finite value is M * 2^E with E >= kMinExp2, M the 64-bit mantissa with
// its explicit integer bit.

constexpr int kMinExp2 = -16445;  // subnormals: M * 2^-16445, M < 2^63
constexpr int kMaxExp2 = 16320;  // largest value: (2^64 - 1) * 2^16320
constexpr int kBiasedFromExp2 = 16446;  // biased exponent = E + 16446 for M >= 2^63

// ---------------------------------------------------------------------------
// Powers of ten: 10^P = (Hi * 2^64 + Lo) * 2^Exp, the mantissa in [2^127,
// 2^128), never above the exact value and less than 2^-126 of it below.

struct Pow10 {
  uint64_t Hi;
  uint64_t Lo;
  int Exp;
};

constexpr int FloorDiv(int A, int B) {
  const int q = A / B;
  return (A % B != 0 && ((A < 0) != (B < 0))) ? q - 1 : q;
}

// 10^P from the coarse table and an exact power of five.
constexpr Pow10 ComposePow10(int P) {
  using namespace floattext;
  const int j = FloorDiv(P, kPow10Step);
  const int r = P - j * kPow10Step;
  const Pow10Entry& c = kPow10Coarse[j - kPow10FirstIndex];
  if (r == 0) return {c.Hi, c.Lo, c.Exp};
  const uint64_t f = kPow5Fine[r];
  const u128 lo = static_cast<u128>(c.Lo) * f;
  const u128 hi = static_cast<u128>(c.Hi) * f;
  const u128 mid = (lo >> 64) + static_cast<uint64_t>(hi);
  const uint64_t r0 = static_cast<uint64_t>(lo);
  const uint64_t r1 = static_cast<uint64_t>(mid);
  const uint64_t r2 = static_cast<uint64_t>(hi >> 64) + static_cast<uint64_t>(mid >> 64);
  const int lz = std::countl_zero(r2);  // r2 >= 2: the product is at least 5 * 2^127
  Pow10 out{};
  if (lz == 0) {
    out.Hi = r2;
    out.Lo = r1;
  } else {
    out.Hi = (r2 << lz) | (r1 >> (64 - lz));
    out.Lo = (r1 << lz) | (r0 >> (64 - lz));
  }
  out.Exp = c.Exp + r + 64 - lz;
  return out;
}

// The powers near 10^0, which ordinary magnitudes need (writing a value
// from about 10^-46 to 10^81 takes 10^63 to 10^-64), composed once by the
// compiler: the same values without the multiplication.
constexpr int kNearFirst = -64;
constexpr int kNearCount = 128;

struct NearPowers {
  Pow10 P[kNearCount]{};
};

constexpr NearPowers MakeNearPowers() {
  NearPowers n;
  for (int i = 0; i < kNearCount; ++i) n.P[i] = ComposePow10(kNearFirst + i);
  return n;
}

constexpr NearPowers kNearPowers = MakeNearPowers();

[[gnu::noinline]] Pow10 FarPow10(int P) { return ComposePow10(P); }

// 10^P: the entry of the powers near 10^0, or composed into Far. The
// products read the power where it is stored rather than from a copy.
inline const Pow10& GetPow10(int P, Pow10& Far) {
  const auto i = static_cast<unsigned>(P - kNearFirst);
  if (i < static_cast<unsigned>(kNearCount)) return kNearPowers.P[i];
  Far = FarPow10(P);
  return Far;
}

// floor(B * log10(2)), exact for |B| < 16700.
constexpr int FloorLog10Pow2(int B) {
  return static_cast<int>((static_cast<int64_t>(B) * 1292913986) >> 32);
}

constexpr uint64_t kPow10U64[20] = {1ull,
                                    10ull,
                                    100ull,
                                    1000ull,
                                    10000ull,
                                    100000ull,
                                    1000000ull,
                                    10000000ull,
                                    100000000ull,
                                    1000000000ull,
                                    10000000000ull,
                                    100000000000ull,
                                    1000000000000ull,
                                    10000000000000ull,
                                    100000000000000ull,
                                    1000000000000000ull,
                                    10000000000000000ull,
                                    100000000000000000ull,
                                    1000000000000000000ull,
                                    10000000000000000000ull};
constexpr uint64_t kE18 = kPow10U64[18];

// ---------------------------------------------------------------------------
// The 18-digit decimal expansion.

// Whether M * 2^E * 10^-S >= T / 2, decided on exact integers.
bool AtLeastHalf(uint64_t M, int E, int S, uint64_t T) {
  BigNum a(M);
  BigNum b(T);
  if (S < 0) {
    a.MulPow5(-static_cast<int64_t>(S));
  } else {
    b.MulPow5(S);
  }
  return CompareScaled(a, static_cast<int64_t>(E) + 1 - S, b) >= 0;
}

// For X = M * 2^E > 0 with the top bit of M set: Q in [10^17, 10^18) and
// the decimal exponent D with X = 0.q1 q2 ... q18 * 10^D, the 18 digits
// rounded half away from zero from the exact value.
void Digits18(uint64_t M, int E, uint64_t& Q, int& D) {
  // X in [2^b, 2^(b+1)): Y = X / 10^s lies in [10^17, 2 * 10^18).
  const int s = FloorLog10Pow2(E + 63) - 17;
  Pow10 far;
  const Pow10& p = GetPow10(-s, far);
  const u128 lo = static_cast<u128>(M) * p.Lo;
  const u128 hi = static_cast<u128>(M) * p.Hi;
  const u128 mid = (lo >> 64) + static_cast<uint64_t>(hi);
  const uint64_t r1 = static_cast<uint64_t>(mid);
  const uint64_t r2 = static_cast<uint64_t>(hi >> 64) + static_cast<uint64_t>(mid >> 64);
  // Y = product * 2^-(128 + sh); with Y in that range sh is 2..8.
  const int sh = -(E + p.Exp) - 128;
  const uint64_t yi = r2 >> sh;
  const uint64_t frac = (r2 << (64 - sh)) | (r1 >> sh);  // in units of 2^-64
  // Y has 18 digits, or 19 and is rounded at the last but one. The rest
  // below the digits kept, in units of 2^-64 of the last digit of Y, is
  // compared with the half of the digit kept; the computed Y is at most 2
  // units of frac below the exact one, so only within a few units below
  // the half do exact integers decide. No branch depends on the digits.
  const bool nineteen = yi >= kE18;
  const uint64_t lead = nineteen ? yi / 10 : yi;
  const u128 rest = nineteen ? (static_cast<u128>(yi % 10) << 64) | frac : u128{frac};
  const u128 half = nineteen ? u128{5} << 64 : u128{1} << 63;
  constexpr u128 kWindow = 5;
  bool up = rest >= half;
  // One test for "below the half by at most kWindow": at or above the
  // half, half - rest - 1 wraps around to a large number.
  if (half - rest - 1 < kWindow) {
    up = AtLeastHalf(M, E, s, nineteen ? 2 * (yi + 1) : 2 * yi + 1);
  }
  Q = lead + (up ? 1 : 0);
  D = s + (nineteen ? 19 : 18);
  if (Q >= kE18) {
    Q /= 10;
    ++D;
  }
}

// ---------------------------------------------------------------------------
// Templates.

bool ParseNumber(std::string_view T, size_t& I, int& Out) {
  if (I >= T.size() || T[I] < '0' || T[I] > '9') return false;
  int v = 0;
  while (I < T.size() && T[I] >= '0' && T[I] <= '9') {
    v = v * 10 + (T[I] - '0');
    if (v > FloatTemplateLimit) return false;
    ++I;
  }
  Out = v;
  return true;
}

bool ParseTemplate(std::string_view T, TFloatTemplate& Spec) {
  size_t i = 0;
  if (i >= T.size() || T[i] != '%') return false;
  ++i;
  if (i < T.size() && T[i] == '-') {
    Spec.Left = true;
    ++i;
  }
  if (i < T.size() && T[i] >= '0' && T[i] <= '9' && !ParseNumber(T, i, Spec.Width)) return false;
  if (i < T.size() && T[i] == '.') {
    ++i;
    Spec.Precision = 0;
    if (i < T.size() && T[i] >= '0' && T[i] <= '9' && !ParseNumber(T, i, Spec.Precision)) {
      return false;
    }
  }
  if (i + 1 != T.size()) return false;
  switch (T[i]) {
    case 'g':
    case 'G': Spec.Letter = 'g'; return true;
    case 'e':
    case 'E': Spec.Letter = 'e'; return true;
    case 'f':
    case 'F': Spec.Letter = 'f'; return true;
    default: return false;
  }
}

// ---------------------------------------------------------------------------
// Writing. Each digit is made once, at its place in the text: the rounded
// digits go in as one integer, eight at a time, and only the digits before
// the point move one place to make room for it.

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline void Write2(char* Out, uint64_t V) { std::memcpy(Out, kDigitPairs + 2 * V, 2); }

// Writes V < 10^N, 0 <= N <= 8, as exactly N digits (leading zeros
// included) at Out, a pair of digits a multiplication. With k = ceil(N / 2)
// pairs and c = ceil(2^48 / 100^(k-1)), y = V * c is 2^48 times
// V / 100^(k-1) + d, where 0 <= d < V / 2^48 < 100^k / 2^48. The integer
// part of y / 2^48 is the first pair, and each time the fraction is
// multiplied by 100 the next pair becomes the integer part. Before the
// j-th pair the exact fraction lies at least 100^-(k-1-j) below the next
// integer, while the error has grown to 100^j * d; so every pair is exact
// when d < 100^-(k-1), which holds as 100^(2k-1) <= 10^14 < 2^48. All of
// it is integer arithmetic below 100 * 2^48 < 2^55.
constexpr uint64_t kPairScale[5] = {0, uint64_t{1} << 48, 2814749767107ull, 28147497672ull,
                                    281474977ull};  // ceil(2^48 / 100^(k-1))
constexpr uint64_t kPairMask = (uint64_t{1} << 48) - 1;

[[gnu::always_inline]] inline void WriteUpTo8(char* Out, uint64_t V, int N) {
  if (N <= 0) return;
  const int pairs = (N + 1) / 2;
  uint64_t y = V * kPairScale[pairs];
  if (N % 2 != 0) {
    *Out++ = static_cast<char>('0' + (y >> 48));
  } else {
    Write2(Out, y >> 48);
    Out += 2;
  }
  for (int i = 1; i < pairs; ++i, Out += 2) {
    y = (y & kPairMask) * 100;
    Write2(Out, y >> 48);
  }
}

// WriteUpTo8 for eight digits, unrolled.
[[gnu::always_inline]] inline void Write8(char* Out, uint64_t V) {
  uint64_t y = V * kPairScale[4];
  Write2(Out, y >> 48);
  y = (y & kPairMask) * 100;
  Write2(Out + 2, y >> 48);
  y = (y & kPairMask) * 100;
  Write2(Out + 4, y >> 48);
  y = (y & kPairMask) * 100;
  Write2(Out + 6, y >> 48);
}

// Writes V < 10^N, 1 <= N <= 4, as exactly N digits (leading zeros
// included) at Out: the two pairs of V, of which the last N digits. A
// branch on N alone, which stays the same for a template.
[[gnu::always_inline]] inline void WriteUpTo4(char* Out, uint64_t V, int N) {
  const uint64_t high = V / 100;
  const uint64_t low = V - high * 100;
  switch (N) {
    case 4:
      Write2(Out, high);
      Write2(Out + 2, low);
      break;
    case 3:
      Out[0] = static_cast<char>('0' + high);
      Write2(Out + 1, low);
      break;
    case 2: Write2(Out, low); break;
    default: Out[0] = static_cast<char>('0' + low); break;
  }
}

// Writes V < 10^N, N <= 19, as exactly N digits (leading zeros included)
// at Out: up to two groups of eight from the right, and the rest.
[[gnu::always_inline]] inline void WriteDigits(char* Out, uint64_t V, int N) {
  if (N <= 8) return WriteUpTo8(Out, V, N);
  const uint64_t high = V / 100000000;
  Write8(Out + N - 8, V - high * 100000000);
  if (N <= 16) return WriteUpTo8(Out, high, N - 8);
  // The front digits from V itself, not from high: the two divisions run
  // side by side rather than one after the other.
  const uint64_t top = V / 10000000000000000;
  Write8(Out + N - 16, high - top * 100000000);
  WriteUpTo4(Out, top, N - 16);
}

// Writes the magnitude of the exponent X (below 10^4 in magnitude) with
// at least MinDigits (at most 4) digits. The count is summed from
// comparisons rather than found by a loop, whose exit would depend on the
// value.
char* WriteInt(char* Out, int X, int MinDigits) {
  const auto v = static_cast<uint32_t>(X < 0 ? -static_cast<int64_t>(X) : X);
  const int n = std::max(1 + int{v >= 10} + int{v >= 100} + int{v >= 1000}, MinDigits);
  WriteUpTo4(Out, v, n);
  return Out + n;
}

char* WriteZeros(char* Out, int N) {
  if (N <= 0) return Out;
  std::memset(Out, '0', static_cast<size_t>(N));
  return Out + N;
}

// A non-zero value rounded to Count significant digits: Digits < 10^Count
// (Count at most 18), value = 0.d1 d2 ... * 10^Exp. Count is 0 when the
// value rounded to nothing.
struct Rounded {
  uint64_t Digits;
  int Count;
  int Exp;
};

// floor(X / 10^J) for X < 2^61 and 1 <= J <= 18 by one multiplication,
// as the processor's division by a number known only at run time is slow.
// With e = floor(J * log2(10)) and M = ceil(2^(64+e) / 10^J) < 2^64,
// X * M / 2^(64+e) = X / 10^J + X * t / 2^(64+e) with 0 <= t < 1, an error
// below 2^61 / 2^(64+e) = 2^-(e+3) <= 10^-J (as e + 3 > J * log2(10)); the
// fraction of X / 10^J is a multiple of 10^-J below 1, so the error never
// reaches the next integer.
struct DivPow10 {
  uint64_t M;
  int Shift;  // 64 + e
};

constexpr DivPow10 MakeDivPow10(int J) {
  int e = 0;
  while ((u128{1} << (e + 1)) < kPow10U64[J]) ++e;  // 2^(e+1) < 10^J: e = floor(J log2 10)
  const u128 num = u128{1} << (64 + e);
  return {static_cast<uint64_t>((num + kPow10U64[J] - 1) / kPow10U64[J]), 64 + e};
}

constexpr auto kDivPow10 = [] {
  std::array<DivPow10, 19> table{};
  for (int j = 1; j <= 18; ++j) table[static_cast<size_t>(j)] = MakeDivPow10(j);
  return table;
}();

uint64_t DividePow10(uint64_t X, int J) {
  const DivPow10& d = kDivPow10[static_cast<size_t>(J)];
  return static_cast<uint64_t>((static_cast<u128>(X) * d.M) >> d.Shift);
}

// Rounds the 18-digit Q (exponent D) to Keep digits, half away from zero.
[[gnu::always_inline]] inline Rounded RoundTo(uint64_t Q, int D, int Keep) {
  if (Keep >= 18) return {Q, 18, D};
  if (Keep < 0) return {0, 0, D};
  const uint64_t unit = kPow10U64[18 - Keep];
  // Keep digits, or 10^Keep after a carry; Q + unit / 2 < 1.5 * 10^18 < 2^61.
  const uint64_t k = DividePow10(Q + unit / 2, 18 - Keep);
  if (k == 0) return {0, 0, D};
  if (k == kPow10U64[Keep]) {
    // 9.99 became 10.0: one digit more in front, the same count.
    return Keep == 0 ? Rounded{1, 1, D + 1} : Rounded{k / 10, Keep, D + 1};
  }
  return {k, Keep, D};
}

// Writes the Count digits of R at Out + 1 and returns how many are left
// without their trailing zeros (at least one).
int WriteStripped(char* Out, const Rounded& R) {
  WriteDigits(Out + 1, R.Digits, R.Count);
  int n = R.Count;
  while (n > 1 && Out[n] == '0') --n;
  return n;
}

// The exponent of the "g" and "e" rules: "E", the sign, the digits.
char* WriteExponentPart(char* Out, int X, bool PlusSign, int MinDigits) {
  // The sign is stored in any case and kept when it counts: the sign of
  // an exponent is no branch.
  Out[0] = 'E';
  Out[1] = X < 0 ? '-' : '+';
  return WriteInt(Out + 1 + int{X < 0 || PlusSign}, X, MinDigits);
}

// Scientific notation of the "g" rule: d[.ddd]E[-]xxx, the N digits of R
// (trailing zeros stripped) already written at Out + 1.
char* WriteScientific(char* Out, const Rounded& R, int N, char Sep, int MinExpDigits) {
  Out[0] = Out[1];
  if (N > 1) Out[1] = Sep;
  return WriteExponentPart(Out + (N > 1 ? N + 1 : 1), R.Exp - 1, false, MinExpDigits);
}

char* WriteGeneral(char* Out, uint64_t Q, int D, int N, char Sep) {
  const Rounded r = RoundTo(Q, D, N);
  const int e = r.Exp;
  if (e < -3 || e > N) return WriteScientific(Out, r, WriteStripped(Out, r), Sep, 3);
  if (e <= 0) {
    // 0.000ddd: the digits after the point and -e zeros.
    Out[0] = '0';
    Out[1] = Sep;
    char* digits = WriteZeros(Out + 2, -e);
    return digits + WriteStripped(digits - 1, r);
  }
  const int n = WriteStripped(Out, r);
  if (n <= e) {
    // No digit after the point: the digits and zeros up to the point.
    std::memmove(Out, Out + 1, static_cast<size_t>(n));
    return WriteZeros(Out + n, e - n);
  }
  std::memmove(Out, Out + 1, static_cast<size_t>(e));
  Out[e] = Sep;
  return Out + n + 1;
}

char* WriteExponent(char* Out, uint64_t Q, int D, int N, char Sep, bool Zero) {
  if (Zero) {
    Out[0] = '0';
    Out[1] = Sep;
    return WriteExponentPart(WriteZeros(Out + 2, N - 1), 0, true, 3);
  }
  const Rounded r = RoundTo(Q, D, N);
  WriteDigits(Out + 1, r.Digits, r.Count);
  Out[0] = Out[1];
  Out[1] = Sep;
  return WriteExponentPart(WriteZeros(Out + r.Count + 1, N - r.Count), r.Exp - 1, true, 3);
}

char* WriteFixed(char* Out, uint64_t Q, int D, int Decimals, char Sep, bool Zero) {
  if (!Zero && D > 18) {
    // More than 18 integer digits: the "g" rule with 18 digits.
    const Rounded r = RoundTo(Q, D, 18);
    return WriteScientific(Out, r, WriteStripped(Out, r), Sep, Decimals > 4 ? 0 : Decimals);
  }
  const Rounded r = Zero ? Rounded{0, 0, 0} : RoundTo(Q, D, D + Decimals);
  // Every digit kept stands before the last decimal: Count <= Exp + Decimals.
  const int e = r.Count == 0 ? 0 : r.Exp;
  if (e <= 0) {
    // 0.000ddd000
    *Out++ = '0';
    if (Decimals == 0) return Out;
    *Out++ = Sep;
    Out = WriteZeros(Out, -e);
    WriteDigits(Out, r.Digits, r.Count);
    return WriteZeros(Out + r.Count, Decimals + e - r.Count);
  }
  // ddd[000][.ddd000]: the digits written one place to the right, those
  // before the point moved back over it.
  WriteDigits(Out + 1, r.Digits, r.Count);
  WriteZeros(Out + 1 + r.Count, e + Decimals - r.Count);
  std::memmove(Out, Out + 1, static_cast<size_t>(e));
  if (Decimals == 0) return Out + e;
  Out[e] = Sep;
  return Out + e + 1 + Decimals;
}

size_t FormatSpec(char* Buf, const TFloatTemplate& Spec, TExtendedBits Parts) {
  char* out = Buf;
  const bool neg = (Parts.SignExp & 0x8000u) != 0;
  const unsigned biased = Parts.SignExp & 0x7FFFu;
  const bool intBit = (Parts.Mant >> 63) != 0;
  if (biased == 0x7FFF || (biased != 0 && !intBit)) {
    // Infinity; everything else with the top exponent, and the unnormals
    // the processor refuses as operands, is not a number.
    if (biased == 0x7FFF && intBit && (Parts.Mant << 1) == 0) {
      if (neg) *out++ = '-';
      std::memcpy(out, "INF", 3);
      out += 3;
    } else {
      std::memcpy(out, "NAN", 3);
      out += 3;
    }
  } else {
    const bool zero = Parts.Mant == 0;
    uint64_t q = 0;
    int d = 0;
    if (!zero) {
      // Only a subnormal's mantissa needs shifting to its top bit; the
      // power of ten for a normal value waits for no count of its zeros.
      uint64_t m = Parts.Mant;
      int e = static_cast<int>(biased) - kBiasedFromExp2;
      if (biased == 0) {
        const int lz = std::countl_zero(m);
        m <<= lz;
        e = kMinExp2 - lz;
      }
      Digits18(m, e, q, d);
      // A negative zero is written as zero. The sign is stored in any case
      // and kept for a negative value: no branch on the sign.
      *out = '-';
      out += neg ? 1 : 0;
    }
    const char sep = DecimalSeparator;
    if (Spec.Letter == 'f') {
      out = WriteFixed(out, q, d, Spec.Precision < 0 ? 2 : Spec.Precision, sep, zero);
    } else {
      const int n = Spec.Precision < 0 ? 15 : (Spec.Precision < 2 ? 2 : Spec.Precision);
      if (Spec.Letter == 'e') {
        out = WriteExponent(out, q, d, n, sep, zero);
      } else if (zero) {
        *out++ = '0';
      } else {
        out = WriteGeneral(out, q, d, n, sep);
      }
    }
  }
  size_t len = static_cast<size_t>(out - Buf);
  const size_t width = static_cast<size_t>(Spec.Width);
  if (width > len) {
    const size_t pad = width - len;
    if (Spec.Left) {
      std::memset(Buf + len, ' ', pad);
    } else {
      std::memmove(Buf + pad, Buf, len);
      std::memset(Buf, ' ', pad);
    }
    len = width;
  }
  return len;
}

// ---------------------------------------------------------------------------
// Reading: the conversion of the scanned digits (the scan is in
// rtl/NumberScan.h).

constexpr int kHalfDigits = TNumberScan::kHalfDigits;

// The collected digits as one integer.
u128 Leading(const TNumberScan& S) {
  if (S.Collected <= kHalfDigits) return S.High;
  return static_cast<u128>(S.High) * kPow10U64[S.Collected - kHalfDigits] + S.Low;
}

// A finite positive result M * 2^E (M < 2^64, E >= kMinExp2; M >= 2^63
// unless E == kMinExp2).
struct Binary {
  uint64_t M;
  int E;
};

// Product of the normalised digits W (top bit set) and 10^Q: the 64-bit
// truncated mantissa of W * 2^-Shift * 10^Q, its exponent and the 128 bits
// below. The product is less than 2^68 units of those bits below the exact
// one.
struct Product {
  uint64_t M;
  int E;
  uint64_t Rh;
  uint64_t Rl;
};

Product Multiply(u128 W, int Shift, int Q) {
  Pow10 far;
  const Pow10& p = GetPow10(Q, far);
  const uint64_t wh = static_cast<uint64_t>(W >> 64);
  const uint64_t wl = static_cast<uint64_t>(W);
  // Top three 64-bit limbs of the 256-bit W * P (the lowest one dropped).
  const u128 hh = static_cast<u128>(wh) * p.Hi;
  const u128 hl = static_cast<u128>(wh) * p.Lo;
  u128 mid = static_cast<u128>(static_cast<uint64_t>(hh)) + (hl >> 64);
  u128 low = static_cast<uint64_t>(hl);
  if (wl != 0) {
    const u128 lh = static_cast<u128>(wl) * p.Hi;
    const u128 ll = static_cast<u128>(wl) * p.Lo;
    low += static_cast<uint64_t>(lh);
    low += ll >> 64;
    mid += lh >> 64;
  }
  mid += low >> 64;
  const uint64_t l1 = static_cast<uint64_t>(low);
  const uint64_t l2 = static_cast<uint64_t>(mid);
  const uint64_t l3 = static_cast<uint64_t>(hh >> 64) + static_cast<uint64_t>(mid >> 64);
  Product r;
  if ((l3 >> 63) != 0) {
    r.M = l3;
    r.Rh = l2;
    r.Rl = l1;
    r.E = p.Exp - Shift + 192;
  } else {
    r.M = (l3 << 1) | (l2 >> 63);
    r.Rh = (l2 << 1) | (l1 >> 63);
    r.Rl = l1 << 1;
    r.E = p.Exp - Shift + 191;
  }
  return r;
}

// Rounds a product to the nearest extended value, ties to even; false when
// the product's error leaves the rounding open (the caller decides
// exactly). An exponent above kMaxExp2 in Out means overflow.
bool RoundProduct(const Product& P, Binary& Out) {
  constexpr uint64_t kHalf = 1ull << 63;
  const int shift = kMinExp2 - P.E;  // mantissa bits a subnormal loses
  if (shift <= 0) {
    if (P.Rh < kHalf ? P.Rh >= kHalf - 16 : (P.Rh == kHalf && P.Rl == 0)) return false;
    uint64_t m = P.M + (P.Rh >= kHalf ? 1 : 0);
    int e = P.E;
    if (m == 0) {
      m = 1ull << 63;
      ++e;
    }
    Out = {m, e};
    return true;
  }
  if (shift > 63) return false;
  const uint64_t rem = P.M & ((1ull << shift) - 1);
  const uint64_t half = 1ull << (shift - 1);
  bool up;
  if (rem > half) {
    up = true;
  } else if (rem == half) {
    if (P.Rh == 0 && P.Rl == 0) return false;
    up = true;
  } else if (rem + 1 == half) {
    if (P.Rh >= ~uint64_t{0} - 15) return false;
    up = false;
  } else {
    up = false;
  }
  Out = {(P.M >> shift) + (up ? 1 : 0), kMinExp2};
  return true;
}

// Compares the text value D * 10^Q (+ a tail below one unit of D when
// Sticky) with the halfway point (2M + 1) * 2^(E - 1), given
// Lhs = D * 5^max(Q, 0) and Pow5 = 5^max(-Q, 0).
int CompareHalfway(const BigNum& Lhs, const BigNum& Pow5, int64_t Q, const Binary& B) {
  BigNum rhs(static_cast<u128>(B.M) * 2 + 1);
  rhs.Mul(Pow5);
  return CompareScaled(Lhs, Q - (static_cast<int64_t>(B.E) - 1), rhs);
}

// Up to this many significant digits take part in the exact decision; the
// halfway points between extended values have fewer, so later digits only
// matter by being non-zero.
constexpr int64_t kExactDigits = 11600;

// The exact nearest value, ties to even, for the digits of S. Estimate is
// the product for the leading digits: never above the value and at most a
// unit or two of its mantissa below it.
Binary ExactNearest(const TNumberScan& S, const Product& Estimate) {
  BigNum digits;
  bool sticky = false;
  int64_t taken = 0;
  bool started = false;
  uint32_t chunk = 0;
  int chunkLen = 0;
  for (const char* c = S.Begin; c != S.End; ++c) {
    if (!IsDecimalDigit(*c)) continue;  // the point, grouping
    const int d = *c - '0';
    if (!started) {
      if (d == 0) continue;
      started = true;
    }
    if (taken == kExactDigits) {
      if (d != 0) {
        sticky = true;
        break;
      }
      continue;
    }
    chunk = chunk * 10 + static_cast<uint32_t>(d);
    ++taken;
    if (++chunkLen == 9) {
      digits.MulAdd(1000000000u, chunk);
      chunk = 0;
      chunkLen = 0;
    }
  }
  if (chunkLen > 0) {
    static constexpr uint32_t kScale[9] = {1,      10,      100,      1000,     10000,
                                           100000, 1000000, 10000000, 100000000};
    digits.MulAdd(kScale[chunkLen], chunk);
  }
  const int64_t q = S.PointExp - taken;
  BigNum lhs = digits;
  BigNum pow5(1);
  if (q >= 0) {
    lhs.MulPow5(q);
  } else {
    pow5.MulPow5(-q);
  }
  // Start from the estimate, which is not above the value, and step up
  // while the value lies beyond the halfway point to the next one.
  Binary b{Estimate.M, Estimate.E};
  if (b.E < kMinExp2) {
    const int shift = kMinExp2 - b.E;
    b.M = shift >= 64 ? 0 : b.M >> shift;
    b.E = kMinExp2;
  }
  for (;;) {
    const int c = CompareHalfway(lhs, pow5, q, b);
    const bool up = c > 0 || (c == 0 && (sticky || (b.M & 1) != 0));
    if (!up) break;
    if (++b.M == 0) {
      b.M = 1ull << 63;
      ++b.E;
    }
  }
  return b;
}

Extended Encode(const Binary& B, bool Neg) {
  const uint16_t sign = Neg ? 0x8000u : 0u;
  if (B.M == 0) return JoinExtended(0, sign);
  if ((B.M >> 63) == 0) return JoinExtended(B.M, sign);  // subnormal, E == kMinExp2
  return JoinExtended(B.M, static_cast<uint16_t>(sign | (B.E + kBiasedFromExp2)));
}

int CountLeadingZeros(u128 W) {
  const auto high = static_cast<uint64_t>(W >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<uint64_t>(W));
}

// The product of the digits W (not 0) and 10^Q.
Product MultiplyDigits(u128 W, int Q) {
  const int lz = CountLeadingZeros(W);
  return Multiply(W << lz, lz, Q);
}

// The nearest value of the scanned digits (not all zero), ties to even. An
// exponent above kMaxExp2 means overflow. For the digits 125 and 10^-1 of
// the scan example in rtl/NumberScan.h:
//   125 is normalised to 125 * 2^121 (121 leading zeros in 128 bits);
//   10^-1 is 0xCCCCCCCCCCCCCCCC'CCCCCCCCCCCCCCCC * 2^-131, a little below
//   the exact value;
//   the product's top 64 bits are M = 0xC7FFFFFFFFFFFFFF with E = -60, and
//   the 128 bits below start 0xFFFFFFFFFFFFFFFF: above a half and far
//   from it, so the product rounds up to 0xC800000000000000 * 2^-60, 12.5,
//   without an exact decision.
Binary NearestOfDigits(const TNumberScan& S) {
  const u128 w = Leading(S);
  const int q = static_cast<int>(S.PointExp) - S.Collected;
  const Product product = MultiplyDigits(w, q);
  Binary b;
  bool decided = RoundProduct(product, b);
  if (decided && S.DroppedNonZero) {
    // The digits lie between w and w + 1 units: both ends must agree.
    Binary upper;
    decided = RoundProduct(MultiplyDigits(w + 1, q), upper) && upper.M == b.M && upper.E == b.E;
  }
  return decided ? b : ExactNearest(S, product);
}

// The largest extended value is written with 18 significant digits as
// 1.18973149535723177E4932, just above itself. That text, and anything
// between it and the maximum, reads as the maximum, so that a shown maximum
// can be read back; beyond it the text is out of range.
bool ReadsAsMaximum(const TNumberScan& S) {
  if (S.PointExp != 4933) return false;
  u128 scaled = Leading(S);
  for (int i = S.Collected; i < 2 * kHalfDigits; ++i) scaled *= 10;
  const u128 written = static_cast<u128>(118973149535723177ull) * kPow10U64[19] * 10;
  return scaled < written || (scaled == written && !S.DroppedNonZero);
}

// ---------------------------------------------------------------------------
// Reading, the short way: one rounding by the processor.
//
// Texts of at most 19 significant digits with a small power of ten, most of
// what people type, need neither the product nor the exact decision:
//   - the digits w < 10^19 < 2^64 are an extended value exactly (64-bit
//     mantissa);
//   - 10^k = 5^k * 2^k is one exactly for 0 <= k <= 27, since its odd part
//     5^k must fit the mantissa and 5^27 < 2^64 < 5^28; from 10^28 on the
//     power itself is rounded, and one rounding of an inexact operand is no
//     longer the rounding of the exact value;
//   - the text's value is w * 10^q or w / 10^-q exactly, and one
//     multiplication or division of two exact operands gives that exact
//     result rounded once, to the precision and in the direction in force;
//     held in the 80-bit register and stored as 80 bits, it is not rounded
//     again;
//   - with the control word at its default (64-bit precision, rounding to
//     nearest, exceptions masked) that one rounding gives the nearest
//     extended value with ties to even, which is what the exact path
//     finds;
//   - the result lies between 10^-27 and 10^46, far inside the normal
//     range: it can neither underflow nor overflow.
// Under any other control word the text takes the integer path, which
// depends on no floating-point state.

constexpr int kExactPow10Max = 27;

constexpr Extended kExactPow10[kExactPow10Max + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
static_assert(kExactPow10[27] == 7450580596923828125.0L * 134217728.0L,
              "10^27 = 5^27 * 2^27, exact");

// The value of the scanned digits by one rounding; false when the text is
// not of that kind.
bool OneRounding(const TNumberScan& S, Extended& Value) {
  if (S.Significant > kHalfDigits) return false;
  const int64_t q = S.PointExp - S.Significant;
  if (q < -kExactPow10Max || q > kExactPow10Max || !DefaultX87State()) return false;
  const Extended w = static_cast<Extended>(S.High);
  const Extended v = q >= 0 ? w * kExactPow10[q] : w / kExactPow10[-q];
  Value = S.Negative ? -v : v;
  return true;
}

// The value of other non-zero digits, by the product and where needed the
// exact decision; false when it is out of range. Kept out of line, so that
// the short way needs no stack frame of its size.
[[gnu::noinline]] bool ConvertByProduct(const TNumberScan& S, Extended& Value) {
  // The value lies in [10^(PointExp - 1), 10^PointExp).
  if (S.PointExp > 4933) return false;  // above the largest extended value
  Binary b = NearestOfDigits(S);
  if (b.E > kMaxExp2) {
    if (!ReadsAsMaximum(S)) return false;
    b = {~uint64_t{0}, kMaxExp2};
  }
  Value = Encode(b, S.Negative);
  return true;
}

}  // namespace

namespace {

// The magnitude of a finite value as M * 2^E, M < 2^64.
Binary Magnitude(const TExtendedBits& V) {
  const unsigned biased = V.SignExp & 0x7FFFu;
  return {V.Mant, biased == 0 ? kMinExp2 : static_cast<int>(biased) - kBiasedFromExp2};
}

}  // namespace

bool MayBeWrittenAs(const Extended& Value, const TNumberScan& Text) {
  const TExtendedBits bits = SplitExtended(Value);
  const unsigned biased = bits.SignExp & 0x7FFFu;
  // Written as "INF" or "NAN", never as number text.
  if (biased == 0x7FFF || (biased != 0 && (bits.Mant >> 63) == 0)) return false;
  // Zero, and more digits than written, are not ruled out.
  if (Text.Significant == 0 || Text.Significant > 18) return true;
  // The text's number is d = w * 10^q, w = High with n = Significant
  // digits, in [10^(P-1), 10^P) for P = PointExp. Written for Value, d is
  // Value's 18-digit expansion (exact within half its last place, 10^q at
  // most as n <= 18) rounded half away from zero at the place of the
  // text's last digit, 10^q, or further right (where "g" drops zeros). So
  // |Value - d| <= 10^q, that is |X - w| <= 1 for X = |Value| / 10^q when
  // the signs agree.
  const uint64_t w = Text.High;
  const bool negative = (bits.SignExp & 0x8000u) != 0;
  // A zero or another sign puts Value at least d = w * 10^q away.
  if (bits.Mant == 0 || negative != Text.Negative) return w < 2;
  // Only the powers near 10^0 are taken; texts beyond them are rare and
  // are not ruled out.
  const int64_t q = Text.PointExp - Text.Significant;
  const auto index = static_cast<uint64_t>(-q - kNearFirst);
  if (index >= static_cast<uint64_t>(kNearCount)) return true;
  // X' = |Value| * 10^-q from the truncated power and the top 128 bits of
  // the product, X' = top * 2^s: never above X, and less than 2^(s+1)
  // below it. With s <= -2 the integer part I = floor(X') has
  // I <= X < I + 2; with s >= -1, X >= X' >= 2^62 > w + 1, as top >= 2^63
  // and w < 10^18.
  const Binary v = Magnitude(bits);
  const Pow10& p = kNearPowers.P[index];
  const u128 lo = static_cast<u128>(v.M) * p.Lo;
  const u128 hi = static_cast<u128>(v.M) * p.Hi;
  const u128 mid = (lo >> 64) + static_cast<uint64_t>(hi);
  const uint64_t high = static_cast<uint64_t>(hi >> 64) + static_cast<uint64_t>(mid >> 64);
  const u128 top = (static_cast<u128>(high) << 64) | static_cast<uint64_t>(mid);
  const int64_t s = static_cast<int64_t>(v.E) + p.Exp + 64;
  if (s >= -1) return false;
  const u128 integer = s <= -128 ? 0 : top >> -s;
  if ((integer >> 64) != 0) return false;
  const auto i = static_cast<uint64_t>(integer);
  return i < w + 2 && i + 3 > w;
}

bool ConvertScanned(const TNumberScan& S, Extended& Value) {
  // Zero, or below half the smallest subnormal.
  if (S.Significant == 0 || S.PointExp <= -4951) {
    Value = Encode({0, kMinExp2}, S.Negative);
    return true;
  }
  return OneRounding(S, Value) || ConvertByProduct(S, Value);
}

TFloatTemplate ParseFloatTemplate(std::string_view Template) {
  TFloatTemplate spec;
  if (!ParseTemplate(Template, spec)) spec = TFloatTemplate{};
  return spec;
}

size_t FormatFloatBuf(char* Buf, const TFloatTemplate& Template, const Extended& Value) {
  return FormatSpec(Buf, Template, SplitExtended(Value));
}

size_t FormatFloatBuf(char* Buf, std::string_view Template, Extended Value) {
  return FormatSpec(Buf, ParseFloatTemplate(Template), SplitExtended(Value));
}

std::string FormatFloat(std::string_view Template, Extended Value) {
  char buf[FloatTextMaxLength];
  return std::string(buf, FormatFloatBuf(buf, Template, Value));
}

namespace {

// The canonical syntax: spaces around, the DecimalSeparator, "E" or "e".
struct TCanonicalSyntax {
  char Point;
  static bool IsBlank(char C) { return C == ' '; }
  bool IsPoint(char C) const { return C == Point; }
  static bool IsExponentLetter(char C) { return C == 'E' || C == 'e'; }
};

}  // namespace

bool TryTextToFloat(std::string_view Text, Extended& Value) {
  TNumberScan scan;
  return ScanNumberText(Text, TCanonicalSyntax{DecimalSeparator}, scan) &&
         ConvertScanned(scan, Value);
}

Extended TextToFloat(std::string_view S) {
  Extended v = 0;
  if (!TryTextToFloat(S, v)) {
    throw EConvertError(FormatMsg("'%s' is not a valid floating point value", {std::string(S)}));
  }
  return v;
}

}  // namespace korvane
