/*
 * Clears the upper register halves, behind a processor test made once, on the first call.
 */
#include "graph/layout/VectorState.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace korvane {

#if defined(__x86_64__) || defined(__i386__)

namespace {

// Built for AVX by itself, so call it only after HasAvx.
__attribute__((target("avx"))) void ZeroUpper() { _mm256_zeroupper(); }

bool HasAvx() {
  static const bool Has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  return Has;
}

}  // namespace

void ClearUpperVectorState() {
  if (HasAvx()) ZeroUpper();
}

#else

void ClearUpperVectorState() {}

#endif

}  // namespace korvane
