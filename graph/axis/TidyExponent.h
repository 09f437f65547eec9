// Shortening of the exponent part of an axis label text.
#pragma once

#include <string>
#include <string_view>
#include "graph/KorvanePlotExport.h"


namespace korvane {

// Rewrites the exponent after the first "E" of S (when a sign or a digit
// follows it): a "+" is dropped and leading zeros of the exponent go, the
// last digit staying; under the label format "%.1e" a mantissa "1,0" right
// before the "E" becomes "1". '1,0E+006' gives '1E6', '2,5E-003' '2,5E-3'.
KORVANE_PLOT_INTERNAL std::string TidyExponent(std::string S, std::string_view LabelFormat);

}  // namespace korvane
