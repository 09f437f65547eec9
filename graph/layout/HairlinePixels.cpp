#include "graph/layout/HairlinePixels.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "graph/layout/VectorState.h"

namespace korvane {

namespace {

// Positions in 64ths of a pixel, cut down as the raster engine takes them; the
// limit keeps every product below within 64 bits.
constexpr int64_t kSub = 64;
constexpr double kLimit = 1e12;

int64_t Sub(double V) {
  const double Scaled = std::clamp(V, -kLimit, kLimit) * static_cast<double>(kSub);
  const auto Cut = static_cast<int64_t>(Scaled);
  return Cut - (Scaled < static_cast<double>(Cut));  // rounded down
}

// The whole pixels below a position, rounded down (a shift of a negative
// number is one since C++20).
int64_t Whole(int64_t V) { return V >> 6; }
static_assert(kSub == 64);

// Each channel of X times A of 255, rounded.
uint32_t Times(uint32_t X, uint32_t A) {
  uint32_t Low = (X & 0xff00ffu) * A;
  Low = ((Low + ((Low >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
  uint32_t High = ((X >> 8) & 0xff00ffu) * A;
  High = (High + ((High >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
  return High | Low;
}

// The opaque colour X by A of 255 over Y: X's share and Y's rounded apart,
// as Qt blends a colour by coverage (a share of the colour's alpha is A).
uint32_t Mix(uint32_t X, uint32_t A, uint32_t Y) { return Times(X, A) + Times(Y, 255 - A); }

// Pixel P blended with Colour by Alpha of 255.
inline void Put(uint32_t& P, uint32_t Alpha, uint32_t Colour) {
  if (Alpha >= 255)
    P = Colour;
  else if (Alpha > 0)
    P = Mix(Colour, Alpha, P);
}

// The two neighbouring pixels at P blended with Colour by Near and Next of
// 255, as Put does, both at once.
inline void PutPair(uint32_t* P, uint32_t Near, uint32_t Next, __m128i Colour) {
  const __m128i Zero = _mm_setzero_si128();
  const __m128i Alpha = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<int16_t>(Near)),
                                           _mm_set1_epi16(static_cast<int16_t>(Next)));
  const __m128i Ground = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<__m128i*>(P)), Zero);
  __m128i T = _mm_add_epi16(_mm_mullo_epi16(Colour, Alpha),
                            _mm_mullo_epi16(Ground, _mm_sub_epi16(_mm_set1_epi16(255), Alpha)));
  T = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(T, _mm_srli_epi16(T, 8)), _mm_set1_epi16(0x80)),
                     8);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(P), _mm_packus_epi16(T, Zero));
}

}  // namespace

THairlinePixels::THairlinePixels(uint32_t* Bits, ptrdiff_t Stride, const TPixelBounds& Clip,
                                 uint32_t Colour)
    : FBits(Bits), FStride(Stride), FClip(Clip), FColour(Colour) {
  // The painting before this one may have left the vector registers' upper
  // halves in use, which would slow every blend here several times.
  ClearUpperVectorState();
}

void THairlinePixels::Blend(int32_t X, int32_t Y, uint32_t Alpha) {
  if (X < FClip.Left || X > FClip.Right || Y < FClip.Top || Y > FClip.Bottom) return;
  Put(FBits[static_cast<ptrdiff_t>(Y) * FStride + X], Alpha, FColour);
}

void THairlinePixels::Segment(TPointD A, TPointD B, TSaturatedColumns::TRows Skipped) {
  if (!std::isfinite(A.X) || !std::isfinite(A.Y) || !std::isfinite(B.X) || !std::isfinite(B.Y))
    return;
  const int64_t X0 = Sub(A.X), Y0 = Sub(A.Y), X1 = Sub(B.X), Y1 = Sub(B.Y);
  if (std::abs(Y1 - Y0) > std::abs(X1 - X0))
    Walk<true>(X0, Y0, X1, Y1, Skipped);
  else
    Walk<false>(Y0, X0, Y1, X1, {});
}

template <bool Steep>
void THairlinePixels::Walk(int64_t Minor0, int64_t Major0, int64_t Minor1, int64_t Major1,
                           TSaturatedColumns::TRows Skipped) {
  if (Major0 == Major1) return;
  if (Major0 > Major1) {
    std::swap(Major0, Major1);
    std::swap(Minor0, Minor1);
  }
  // The rows (or columns) the segment spans, within the clip, and the
  // pixels across them within it.
  const int64_t First = std::max<int64_t>(Whole(Major0), Steep ? FClip.Top : FClip.Left);
  const int64_t Last =
      std::min<int64_t>(Whole(Major1 + kSub - 1) - 1, Steep ? FClip.Bottom : FClip.Right);
  if (First > Last) return;
  const int32_t Low = Steep ? FClip.Left : FClip.Top, High = Steep ? FClip.Right : FClip.Bottom;
  const ptrdiff_t AlongMajor = Steep ? FStride : 1, AlongMinor = Steep ? 1 : FStride;
  const double Slope = static_cast<double>(Minor1 - Minor0) / static_cast<double>(Major1 - Major0);
  // Where the segment crosses the middle of row First, less half a pixel:
  // the left of the two pixels it covers there, and how far into it. Over
  // the rows it moves across by at most as many pixels.
  const double Start = (static_cast<double>(Minor0) +
                        static_cast<double>(First * kSub + kSub / 2 - Major0) * Slope) /
                           static_cast<double>(kSub) -
                       0.5;
  const auto Rows = static_cast<double>(Last - First + 1);
  if (!(Start > Low - Rows - 2 && Start < High + Rows + 2)) return;
  // From here on in 32.32 fixed point.
  constexpr double kOne = 4294967296.0;
  // (Cut toward zero: a 2^32th of a pixel is far below a level.)
  const auto Base = static_cast<int64_t>(Start * kOne);
  const auto Step = static_cast<int64_t>(Slope * kOne);
  const uint32_t Colour = FColour;
  const __m128i Colours =
      _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int32_t>(Colour)), _mm_setzero_si128());
  for (int64_t R = First; R <= Last; ++R) {
    if (R >= Skipped.Top && R <= Skipped.Bottom) {
      R = Skipped.Bottom;
      continue;
    }
    const int64_t At = Base + (R - First) * Step;
    const int64_t C = At >> 32;
    const auto Far = static_cast<uint32_t>(At >> 24) & 0xffu;
    uint32_t Near = 255 - Far, Next = Far;
    // The part of the row spanned, in 256ths, at the ends.
    if (R * kSub < Major0 || (R + 1) * kSub > Major1) {
      const auto Spanned =
          static_cast<uint32_t>(std::min(Major1, (R + 1) * kSub) - std::max(Major0, R * kSub)) * 4;
      Near = (Near * Spanned) >> 8;
      Next = (Next * Spanned) >> 8;
    }
    uint32_t* Pixel = FBits + R * AlongMajor + C * AlongMinor;
    if (Steep && C >= Low && C < High) {
      PutPair(Pixel, Near, Next, Colours);
      continue;
    }
    if (C >= Low && C <= High) Put(*Pixel, Near, Colour);
    if (C + 1 >= Low && C + 1 <= High) Put(Pixel[AlongMinor], Next, Colour);
  }
}

}  // namespace korvane
