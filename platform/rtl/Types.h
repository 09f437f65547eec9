// Basic value types shared by every layer.
#pragma once

#include <bitset>
#include <cfloat>
#include <cstdint>
#include <functional>

namespace korvane {

// The 80-bit extended real of x86: 64-bit mantissa, 15-bit exponent.
using Extended = long double;
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "Extended must be the 80-bit x87 extended real");

// A set of 8-bit characters, indexed by the unsigned character code.
using TCharSet = std::bitset<256>;

inline bool InSet(const TCharSet& s, char c) { return s.test(static_cast<unsigned char>(c)); }
inline void Include(TCharSet& s, char c) { s.set(static_cast<unsigned char>(c)); }

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Colour: red in the low byte, then green, then blue.
using TColor = int32_t;

class TObject;
using TNotifyEvent = std::function<void(TObject*)>;

enum TFloatFormat : uint8_t { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

}  // namespace korvane
