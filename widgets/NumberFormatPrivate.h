// What a NumberFormat holds: the shared format component TNumStrCt, which
// number widgets link to, and the settings it last told of. Not installed.
#pragma once

#include <memory>

#include "widgets/ComponentWatch.h"
#include "widgets/FormatSettings.h"
#include "widgets/NumberFormat.h"

namespace korvane {

class TNumStrCt;

class NumberFormatPrivate {
 public:
  explicit NumberFormatPrivate(NumberFormat& Q);
  ~NumberFormatPrivate();

  // The component of Format; nullptr once someone else destroyed it.
  static TNumStrCt* Component(const NumberFormat& Format) { return Format.d_func()->FComponent; }

  // The settings now (the defaults once the component is gone).
  widgetformat::TSettings Settings() const;
  // Tells of the settings that changed since they were last told of.
  void Publish();

  NumberFormat& FQ;
  TNumStrCt* FComponent;
  std::unique_ptr<TComponentWatch> FWatch;
  widgetformat::TSettings FShown;
};

}  // namespace korvane
