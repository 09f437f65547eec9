// The settings of a number format object in the widgets' terms, shared by
// NumberFormat and the number widgets: reading them, changing them with the
// widgets' checks, and telling every format observer that one changed. The
// widgets' own helpers; not installed, not exported.
#pragma once

#include <QString>
#include <functional>

#include "numstrct/NumStringFormat.h"
#include "widgets/NumberFormat.h"

class QObject;

namespace korvane::widgetformat {

// What the properties of a format show.
struct TSettings {
  NumberFormat::FormatType Type = NumberFormat::General;
  int Precision = -1;
  int Width = 0;
  QString Separator;
  bool System = true;
  bool operator==(const TSettings&) const = default;
};

TSettings SettingsOf(const TNumStringFormat& F);

// Whether Type is one of the enumerators; an unknown value is reported
// through Qt's message handler (Where names the setter), so that a form or
// a script that sets one learns why nothing changed.
bool KnownType(NumberFormat::FormatType Type, const char* Where);

// The changes themselves, as the properties take them: the precision held
// within -1 to 18 and the width within -128 to 127; an empty separator goes
// back to the system's, another text gives its first character (one without
// an 8-bit form is refused, as the format refuses characters that play
// another part in number text).
void SetType(TNumStringFormat& F, NumberFormat::FormatType Type);
void SetPrecision(TNumStringFormat& F, int Digits);
void SetWidth(TNumStringFormat& F, int Width);
void SetSeparator(TNumStringFormat& F, const QString& Separator);
void SetSystem(TNumStringFormat& F, bool On);

// Emits the change signal of each setting that differs between Old and New
// (the observer has the signals formatTypeChanged ... systemSeparatorChanged).
template <class Observer>
void EmitChanges(Observer& O, const TSettings& Old, const TSettings& New) {
  if (New.Type != Old.Type) emit O.formatTypeChanged(New.Type);
  if (New.Precision != Old.Precision) emit O.precisionChanged(New.Precision);
  if (New.Width != Old.Width) emit O.fieldWidthChanged(New.Width);
  if (New.Separator != Old.Separator) emit O.decimalSeparatorChanged(New.Separator);
  if (New.System != Old.System) emit O.systemSeparatorChanged(New.System);
}

// A format object changed (any setter, a link made or cut): every observer
// compares its settings with the ones it last told of.
void Announce();
// Runs Check after each announcement until Forget(Context), which the
// observer calls before it goes.
void Observe(QObject* Context, std::function<void()> Check);
void Forget(QObject* Context);

}  // namespace korvane::widgetformat
