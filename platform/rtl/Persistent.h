// The root object, and persistent objects that can be copied with Assign.
#pragma once

#include <string>

#include "rtl/Types.h"

namespace korvane {

// Declares the class's name for ClassName(); put it in every class whose
// name matters (assignment errors, form descriptions).
#define KORVANE_CLASS(Name) \
 public: \
  static constexpr const char* StaticClassName() { return #Name; } \
  std::string ClassName() const override { return #Name; } \
\
 private:

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
  virtual std::string ClassName() const { return "TObject"; }
};

class TPersistent : public TObject {
  KORVANE_CLASS(TPersistent)
 public:
  // Copies Source into this object. The standard form asks Source to assign
  // itself to this object and fails with EConvertError when it cannot.
  virtual void Assign(TPersistent* Source);
  // Copies this object into Dest; the standard form fails with EConvertError.
  virtual void AssignTo(TPersistent* Dest);

 protected:
  // Raises "Cannot assign a <Source> to a <this>".
  [[noreturn]] void AssignError(const TPersistent* Source) const;
};

}  // namespace korvane
