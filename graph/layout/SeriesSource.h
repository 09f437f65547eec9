// The values of a series as the layout reads them: borrowed from their
// holder, never copied, as doubles (8 bytes a value) or as extended reals
// (the frame's TRealArray), and the facts about them that the holder finds
// once per change of the data and keeps, so that a repaint reads the values
// only where it draws them.
//
//   std::vector<double> X = ..., Y = ...;
//   TValueFacts XFacts = ScanValues(X);       // after each change of X
//   ExtendFacts(XFacts, X);                   // after appending to X
//   TSeriesSource S{X, Y, &XFacts};
//
// A holder that copies the values it is given finds their facts in the same
// pass (CopyExtending), at about the cost of the copy.
//
// The facts of X name the number of values they describe; a source whose X
// has another length (appended to without ExtendFacts) is drawn without
// them, correctly but without the visible-range cut.
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "graph/KorvanePlotExport.h"
#include "rtl/Types.h"

namespace korvane {

// One coordinate of a series: a span of doubles or of extended reals.
class TSeriesValues {
 public:
  TSeriesValues() = default;
  TSeriesValues(std::span<const double> V) : FData(V.data()), FSize(V.size()) {}
  TSeriesValues(std::span<const Extended> V) : FData(V.data()), FSize(V.size()), FExtended(true) {}
  TSeriesValues(const std::vector<double>& V) : TSeriesValues(std::span<const double>(V)) {}
  TSeriesValues(const std::vector<Extended>& V) : TSeriesValues(std::span<const Extended>(V)) {}

  size_t size() const { return FSize; }
  bool empty() const { return FSize == 0; }
  bool IsExtended() const { return FExtended; }
  // The values in their own type (an empty span for the other type).
  std::span<const double> Doubles() const {
    return FExtended ? std::span<const double>()
                     : std::span(static_cast<const double*>(FData), FSize);
  }
  std::span<const Extended> Extendeds() const {
    return FExtended ? std::span(static_cast<const Extended*>(FData), FSize)
                     : std::span<const Extended>();
  }
  Extended operator[](size_t I) const {
    return FExtended ? static_cast<const Extended*>(FData)[I]
                     : static_cast<Extended>(static_cast<const double*>(FData)[I]);
  }
  // Calls F with the span of the values in their own type.
  template <class TFunction>
  decltype(auto) Visit(TFunction&& F) const {
    return FExtended ? F(Extendeds()) : F(Doubles());
  }

 private:
  const void* FData = nullptr;
  size_t FSize = 0;
  bool FExtended = false;
};

// What a holder keeps about one coordinate's values. Count is the number
// of values described. The ranges are those of the finite values; an empty
// one has Min > Max (no finite value, or none of that sign).
struct TValueFacts {
  size_t Count = 0;
  // No value is not a number and none is below the one before it: the
  // visible part of the series is found by binary search.
  bool Ascending = true;
  Extended Min = std::numeric_limits<Extended>::infinity();
  Extended Max = -std::numeric_limits<Extended>::infinity();
  // The positive values (a logarithmic axis fitted to them) and the
  // negative ones.
  Extended MinPositive = std::numeric_limits<Extended>::infinity();
  Extended MaxPositive = -std::numeric_limits<Extended>::infinity();
  Extended MinNegative = std::numeric_limits<Extended>::infinity();
  Extended MaxNegative = -std::numeric_limits<Extended>::infinity();
  // The last value described, which the next appended one is compared with.
  Extended Last = -std::numeric_limits<Extended>::infinity();
};

// The facts of all of V: one pass.
KORVANE_PLOT_INTERNAL TValueFacts ScanValues(const TSeriesValues& V);
// Facts extended over the values of All after the first Facts.Count (the
// values appended since): a pass over those only. All shorter than
// Facts.Count (values removed) is scanned again from the start.
KORVANE_PLOT_INTERNAL void ExtendFacts(TValueFacts& Facts, const TSeriesValues& All);
// Facts extended over the values of More (those that follow the Facts.Count
// described), which are copied to Out, More.size() doubles, in the same
// pass; new facts for a fresh TValueFacts.
KORVANE_PLOT_INTERNAL void CopyExtending(TValueFacts& Facts, std::span<const double> More, double* Out);

// A series as the layout draws it: point j is (X[j], Y[j]) for j below the
// shorter length of the two. XFacts, when given, are the facts of X kept by
// its holder (shared by the series that share X); they are used only when
// they describe exactly X.size() values.
struct TSeriesSource {
  TSeriesValues X;
  TSeriesValues Y;
  const TValueFacts* XFacts = nullptr;

  size_t Count() const { return X.size() < Y.size() ? X.size() : Y.size(); }
  // X is known to be ascending (for the visible-range cut).
  bool XAscending() const {
    return XFacts != nullptr && XFacts->Count == X.size() && XFacts->Ascending;
  }
};

}  // namespace korvane
