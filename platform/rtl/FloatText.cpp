// Provisional: replaced by the exact conversion.
#include "rtl/FloatText.h"
#include "rtl/Exceptions.h"
namespace korvane {
std::string FormatFloat(std::string_view, Extended) { return {}; }
bool TryTextToFloat(std::string_view, Extended&) { return false; }
Extended TextToFloat(std::string_view S) {
  throw EConvertError(FormatMsg("'%s' is not a valid floating point value", {std::string(S)}));
}
}  // namespace korvane
