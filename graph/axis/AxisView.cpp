#include "graph/axis/AxisView.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "graph/axis/AxisMath.h"

namespace korvane {

namespace {

constexpr Extended kLargest = std::numeric_limits<Extended>::max();
constexpr Extended kSmallestNormal = std::numeric_limits<Extended>::min();

// The logarithms of the magnitudes a logarithmic range may reach, a little
// inside those of the normal extended values so that their exponentials
// stay normal.
const Extended kLogLow = std::log(kSmallestNormal) + 0x1p-20L;
const Extended kLogHigh = std::log(kLargest) - 0x1p-20L;

// The axis runs along x unless it is vertical.
bool AlongX(const TAxisCore& A) { return A.Span.X != 0; }
Extended ValueAt(const TAxisCore& A, Extended P) {
  return AlongX(A) ? A.XToValue(P) : A.YToValue(P);
}
Extended ScaleAlong(const TAxisCore& A) { return AlongX(A) ? A.ScaleX : A.ScaleY; }

bool Empty(const TAxisCore& A) { return IsZeroScale(A.ScaleX) && IsZeroScale(A.ScaleY); }

// Where Fixed lies from A to B: 0 at A, 1 at B, held within them.
Extended Fraction(Extended A, Extended B, Extended Fixed) {
  const Extended Width = B - A;
  const Extended T = std::isfinite(Width) ? (Fixed - A) / Width
                                          : (Fixed / 2 - A / 2) / (B / 2 - A / 2);  // in halves
  return std::isnan(T) ? 0.5L : std::fmin(std::fmax(T, 0), 1);
}

// The window of Width (positive) with Fixed at the fraction T of it from its
// low end, moved inside [Low, High] where it leaves them; Width is at most
// High - Low.
void Window(Extended Fixed, Extended T, Extended Width, Extended Low, Extended High, Extended& Lo,
            Extended& Hi) {
  Lo = Fixed - T * Width;
  Hi = Fixed + (1 - T) * Width;
  if (!std::isfinite(Lo) || !std::isfinite(Hi)) {
    // Both ends in halves, which do not overflow.
    const Extended LoHalf = Fixed / 2 - T * (Width / 2);
    const Extended HiHalf = Fixed / 2 + (1 - T) * (Width / 2);
    Lo = LoHalf < Low / 2 ? Low : 2 * LoHalf;
    Hi = HiHalf > High / 2 ? High : 2 * HiHalf;
  }
  if (Hi > High) {
    Hi = High;
    Lo = High - Width;
  } else if (Lo < Low) {
    Lo = Low;
    Hi = Low + Width;
  }
}

// A linear range from A toward B (Width signed: B - A, possibly infinite)
// with Fixed at the fraction T of the way, its width held within the
// limits. The narrowest width is taken with a margin for the ends, which
// may lie farther from 0 by the width and round by a unit in the last place
// each (2^-7 of a pixel's values).
void LinearWindow(const TAxisCore& Axis, Extended Fixed, Extended T, Extended Width, Extended& A,
                  Extended& B) {
  Extended W = std::fabs(Width);
  if (!(W <= kLargest)) {
    W = kLargest;
  } else {
    const Extended Narrowest = NarrowestWidth(Axis, std::fabs(Fixed) + W) * (1 + 0x1p-4L);
    if (W < Narrowest) W = Narrowest;
  }
  const bool Rising = !(Width < 0);
  Extended Lo, Hi;
  Window(Fixed, Rising ? T : 1 - T, W, -kLargest, kLargest, Lo, Hi);
  A = Rising ? Lo : Hi;
  B = Rising ? Hi : Lo;
}

// A logarithmic range of the sign Sign from magnitude e^LA toward e^LB with
// the magnitude e^LF at the fraction T of the way in logarithms, kept within
// the normal values.
void LogWindow(Extended Sign, Extended LF, Extended T, Extended LA, Extended LB, Extended& A,
               Extended& B) {
  const Extended L = std::fmin(std::fabs(LB - LA), kLogHigh - kLogLow);
  const bool Rising = LA < LB;
  Extended Lo, Hi;
  Window(std::fmin(std::fmax(LF, kLogLow), kLogHigh), Rising ? T : 1 - T, L, kLogLow, kLogHigh, Lo,
         Hi);
  A = Sign * std::exp(Rising ? Lo : Hi);
  B = Sign * std::exp(Rising ? Hi : Lo);
}

bool Finite(Extended A, Extended B, Extended C) {
  return std::isfinite(A) && std::isfinite(B) && std::isfinite(C);
}

}  // namespace

Extended NarrowestWidth(const TAxisCore& Axis, Extended Magnitude) {
  const Extended M = std::fabs(Magnitude);
  // The pixels: 2^7 units in the last place each.
  const int64_t Pixels = std::max<int64_t>(std::llabs(Axis.Span.X), std::llabs(Axis.Span.Y));
  const Extended Mapped = std::ldexp(M, -56) * static_cast<Extended>(std::max<int64_t>(Pixels, 1));
  // The labels: a step of at least the unit of the 15th significant digit
  // of M, or 10^-5, needs an ideal step of 4/3 of it (the rule's step is at
  // least 3/4 of the ideal one) in each interval.
  const Extended Unit = M > 0 ? std::fmin(axismath::Pow10(axismath::FloorLog10(M) - 14), 1e-5L) : 0;
  const Extended Intervals = std::fmax(Axis.Divisions, 2) - 1;
  const Extended Labelled = Unit * (4.0L / 3) * Intervals;
  return std::fmax(std::fmax(Mapped, Labelled), kSmallestNormal);
}

bool CanShowRange(const TAxisCore& Axis, Extended A, Extended B) {
  if (!std::isfinite(A) || !std::isfinite(B) || A == B) return false;
  if (Axis.UsesLogMapping(A, B))
    return std::fabs(A) >= kSmallestNormal && std::fabs(B) >= kSmallestNormal;
  const Extended Width = std::fabs(B - A);
  return Width <= kLargest && Width >= NarrowestWidth(Axis, std::fmax(std::fabs(A), std::fabs(B)));
}

bool FitRange(const TAxisCore& Axis, Extended& A, Extended& B, Extended Fixed) {
  if (!Finite(A, B, Fixed) || A == B) return false;
  if (CanShowRange(Axis, A, B)) return true;
  Extended NewA, NewB;
  if (Axis.UsesLogMapping(A, B)) {
    const Extended LA = std::log(std::fabs(A)), LB = std::log(std::fabs(B));
    const Extended LF = std::log(std::fabs(Fixed));
    LogWindow(A < 0 ? -1 : 1, LF, Fraction(LA, LB, LF), LA, LB, NewA, NewB);
  } else {
    LinearWindow(Axis, Fixed, Fraction(A, B, Fixed), B - A, NewA, NewB);
  }
  if (!CanShowRange(Axis, NewA, NewB)) return false;
  A = NewA;
  B = NewB;
  return true;
}

bool ZoomedRange(const TAxisCore& Axis, Extended At, Extended Factor, Extended& A, Extended& B) {
  if (!(Factor > 0) || !std::isfinite(Factor) || Empty(Axis)) return false;
  const Extended Start = Axis.RangeStart(), End = Axis.RangeEnd();
  // The pixel At as a fraction of the way from the start point to the end
  // point, and the value there on the range itself (which the pixel rule
  // may place up to half a pixel off, by the rounding of its origin): so
  // the value that stays put does not wander from notch to notch.
  const Extended From = AlongX(Axis) ? Axis.StartPoint.X : Axis.StartPoint.Y;
  const Extended T = (At - From) / (AlongX(Axis) ? Axis.Span.X : Axis.Span.Y);
  if (!Finite(Start, End, T)) return false;
  Extended NewA, NewB, Fixed;
  if (Axis.LogActive) {
    const Extended LA = std::log(std::fabs(Start)), LB = std::log(std::fabs(End));
    const Extended LF = LA + T * (LB - LA);
    const Extended Sign = Start < 0 ? -1 : 1;
    Fixed = Sign * std::exp(LF);
    LogWindow(Sign, LF, T, LF - T * (LB - LA) * Factor, LF + (1 - T) * (LB - LA) * Factor, NewA,
              NewB);
  } else {
    const Extended Width = End - Start;
    Fixed = std::isfinite(Width) ? Start + T * Width : 2 * (Start / 2 + T * (End / 2 - Start / 2));
    LinearWindow(Axis, Fixed, T, Width * Factor, NewA, NewB);
  }
  // A logarithmic range zoomed in until it is linear takes the linear limits.
  if (!FitRange(Axis, NewA, NewB, Fixed)) return false;
  A = NewA;
  B = NewB;
  return true;
}

bool PannedRange(const TAxisCore& Axis, Extended Pixels, Extended& A, Extended& B) {
  const Extended Scale = ScaleAlong(Axis);
  if (!std::isfinite(Pixels) || Empty(Axis) || IsZeroScale(Scale)) return false;
  Extended NewA = Axis.RangeStart(), NewB = Axis.RangeEnd();
  if (Axis.LogActive) {
    const Extended Ratio = std::exp(Pixels / Scale);
    NewA *= Ratio;
    NewB *= Ratio;
  } else {
    // The change of value over Pixels, measured where the axis starts.
    const Extended From = AlongX(Axis) ? Axis.StartPoint.X : Axis.StartPoint.Y;
    const Extended Shift = ValueAt(Axis, From + Pixels) - ValueAt(Axis, From);
    NewA += Shift;
    NewB += Shift;
  }
  if (!CanShowRange(Axis, NewA, NewB)) return false;
  A = NewA;
  B = NewB;
  return true;
}

}  // namespace korvane
