/*
 * Finds the lowest and highest value of a block with their first places, giving up early when a
 * value is not strictly between the bounds. Doubles are read in pairs, chunk by chunk, and their
 * places come from a short second search; extended reals go one at a time and note places
 * directly. Both overloads read V[0] before anything else, so Count must be at least 1.
 */
#include "graph/layout/ValueBlocks.h"

#include <emmintrin.h>

#include <algorithm>

namespace korvane {

namespace {

// Values are read in chunks of this many: the chunk where the lowest (or
// highest) value first appears is noted, and only it is searched for the
// value's first place at the end.
constexpr size_t kChunk = 64;

template <class TValue>
size_t FirstOf(const TValue* V, size_t From, size_t To, TValue X) {
  return static_cast<size_t>(std::find(V + From, V + To, X) - V);
}

}  // namespace

TBlockExtremes<double> BlockExtremes(const double* V, size_t Count, double Above, double Below) {
  TBlockExtremes<double> R;
  const __m128d LowBound = _mm_set1_pd(Above), HighBound = _mm_set1_pd(Below);
  double Low = V[0], High = V[0];
  size_t LowChunk = 0, HighChunk = 0;
  for (size_t From = 0; From < Count; From += kChunk) {
    const size_t To = std::min(Count, From + kChunk);
    // The lanes start from the chunk's own first value, so a last chunk of under four values still
    // hands valid extremes to the tail loop.
    __m128d Lo0 = _mm_set1_pd(V[From]), Hi0 = Lo0, Lo1 = Lo0, Hi1 = Lo0;
    __m128d In = _mm_castsi128_pd(_mm_set1_epi32(-1));
    size_t i = From;
    for (; i + 4 <= To; i += 4) {
      const __m128d A = _mm_loadu_pd(V + i), B = _mm_loadu_pd(V + i + 2);
      Lo0 = _mm_min_pd(Lo0, A);
      Hi0 = _mm_max_pd(Hi0, A);
      Lo1 = _mm_min_pd(Lo1, B);
      Hi1 = _mm_max_pd(Hi1, B);
      In = _mm_and_pd(In, _mm_and_pd(_mm_cmpgt_pd(A, LowBound), _mm_cmplt_pd(A, HighBound)));
      In = _mm_and_pd(In, _mm_and_pd(_mm_cmpgt_pd(B, LowBound), _mm_cmplt_pd(B, HighBound)));
    }
    // A value that is not a number compares false and clears its lane, so it ends the scan just as
    // one out of bounds does.
    if (_mm_movemask_pd(In) != 3) return R;
    alignas(16) double L[2], H[2];
    _mm_store_pd(L, _mm_min_pd(Lo0, Lo1));
    _mm_store_pd(H, _mm_max_pd(Hi0, Hi1));
    double ChunkLow = std::min(L[0], L[1]), ChunkHigh = std::max(H[0], H[1]);
    for (; i < To; ++i) {
      if (!(V[i] > Above && V[i] < Below)) return R;
      ChunkLow = std::min(ChunkLow, V[i]);
      ChunkHigh = std::max(ChunkHigh, V[i]);
    }
    // Strict comparison keeps the earliest chunk on a tie: with the lowest value at 10 and 70,
    // LowChunk stays 0 and LowAt becomes 10.
    if (ChunkLow < Low) Low = ChunkLow, LowChunk = From;
    if (ChunkHigh > High) High = ChunkHigh, HighChunk = From;
  }
  R.Inside = true;
  R.Low = Low;
  R.High = High;
  R.LowAt = FirstOf(V, LowChunk, std::min(Count, LowChunk + kChunk), Low);
  R.HighAt = FirstOf(V, HighChunk, std::min(Count, HighChunk + kChunk), High);
  return R;
}

TBlockExtremes<Extended> BlockExtremes(const Extended* V, size_t Count, Extended Above,
                                       Extended Below) {
  TBlockExtremes<Extended> R;
  Extended Low = V[0], High = V[0];
  size_t LowAt = 0, HighAt = 0;
  for (size_t i = 0; i < Count; ++i) {
    const Extended X = V[i];
    if (!(X > Above && X < Below)) return R;
    if (X < Low) Low = X, LowAt = i;
    if (X > High) High = X, HighAt = i;
  }
  return {true, Low, High, LowAt, HighAt};
}

}  // namespace korvane
