// The floating-point state that the fast exact paths are proven for: the
// x87 unit at a precision of 64 bits, rounding to nearest, its exceptions
// masked; the SSE unit rounding to nearest, its exceptions masked, without
// flushing results or reading inputs as zero when subnormal. Code whose
// exactness rests on that state checks it and, in any other, steps aside to
// a way that depends on no state or to the plain computation it stands for.
#pragma once

#include <fpu_control.h>
#include <xmmintrin.h>

namespace korvane {

// The x87 control word: precision 64 bits, rounding to nearest, the six
// exceptions masked; its other bits play no part.
inline bool DefaultX87State() {
  fpu_control_t cw;
  _FPU_GETCW(cw);
  return (cw & (_FPU_EXTENDED | _FPU_RC_ZERO | 0x3F)) == (_FPU_EXTENDED | 0x3F);
}

// MXCSR: the exception masks set, rounding to nearest, neither
// flush-to-zero (bit 15) nor denormals-are-zero (bit 6); the flags (bits 0
// to 5) play no part.
inline bool DefaultSseState() { return (_mm_getcsr() & 0xFFC0u) == 0x1F80u; }

inline bool DefaultFloatState() { return DefaultX87State() && DefaultSseState(); }

}  // namespace korvane
