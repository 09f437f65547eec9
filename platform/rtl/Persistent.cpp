#include "rtl/Persistent.h"

#include "rtl/Exceptions.h"

namespace korvane {

void TPersistent::Assign(TPersistent* Source) {
  if (Source != nullptr) {
    Source->AssignTo(this);
  } else {
    AssignError(nullptr);
  }
}

void TPersistent::AssignTo(TPersistent* Dest) {
  if (Dest == nullptr)
    throw EConvertError(FormatMsg("Cannot assign a %s to a %s", {ClassName(), "nil"}));
  Dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent* Source) const {
  const std::string source = Source != nullptr ? Source->ClassName() : std::string("nil");
  throw EConvertError(FormatMsg("Cannot assign a %s to a %s", {source, ClassName()}));
}

}  // namespace korvane
