#include "widgets/FormatSettings.h"

#include <QMetaEnum>
#include <QObject>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "vcl/Latin1Text.h"

namespace korvane::widgetformat {

TSettings SettingsOf(const TNumStringFormat& F) {
  TSettings S;
  switch (F.FormatType()) {
    case ffExponent: S.Type = NumberFormat::Exponent; break;
    case ffFixed: S.Type = NumberFormat::Fixed; break;
    case ffNumber: S.Type = NumberFormat::Number; break;
    default: S.Type = NumberFormat::General; break;
  }
  S.Precision = F.Pressigion();
  S.Width = F.Width();
  S.Separator = QString(Latin1(F.GetDecSeparator()));
  S.System = F.DefaultDec();
  return S;
}

bool KnownType(NumberFormat::FormatType Type, const char* Where) {
  const QMetaEnum e = QMetaEnum::fromType<NumberFormat::FormatType>();
  if (e.valueToKey(Type) != nullptr) return true;
  qWarning("%s: %d is no korvane::NumberFormat::FormatType; the format type stays as it was", Where,
           static_cast<int>(Type));
  return false;
}

void SetType(TNumStringFormat& F, NumberFormat::FormatType Type) {
  switch (Type) {
    case NumberFormat::General: F.SetFormatType(ffGeneral); break;
    case NumberFormat::Exponent: F.SetFormatType(ffExponent); break;
    case NumberFormat::Fixed: F.SetFormatType(ffFixed); break;
    case NumberFormat::Number: F.SetFormatType(ffNumber); break;
  }
}

void SetPrecision(TNumStringFormat& F, int Digits) {
  F.SetPressigion(static_cast<TPressigionRange>(std::clamp(Digits, -1, 18)));
}

void SetWidth(TNumStringFormat& F, int Width) {
  F.SetWidth(static_cast<int8_t>(std::clamp(Width, -128, 127)));
}

void SetSeparator(TNumStringFormat& F, const QString& Separator) {
  if (Separator.isEmpty()) {
    F.SetDefaultDec(true);
    return;
  }
  const char16_t c = Separator.at(0).unicode();
  if (c > 0xFF) return;
  F.SetDecSeparator(static_cast<char>(c));
}

void SetSystem(TNumStringFormat& F, bool On) { F.SetDefaultDec(On); }

namespace {

// An observer's check; emptied when the observer goes, also while an
// announcement runs. (A type of this file, so that the shared pointer's
// code stays inside the library.)
struct TCheckBox {
  std::function<void()> Fn;
};
using TCheck = std::shared_ptr<TCheckBox>;

struct TObserver {
  QObject* Context;
  TCheck Check;
};

std::vector<TObserver>& Observers() {
  static std::vector<TObserver> observers;
  return observers;
}

}  // namespace

void Announce() {
  std::vector<TObserver>& all = Observers();
  std::erase_if(all, [](const TObserver& O) { return !O.Check->Fn; });
  // A check may change a format again (a slot of a change signal), add an
  // observer or destroy one; each change announces itself, so the checks
  // known now are enough here.
  std::vector<TCheck> now;
  for (const TObserver& O : all) now.push_back(O.Check);
  for (const TCheck& C : now) {
    // A copy runs, so that an observer that goes during its own check does
    // not destroy the function running.
    if (const std::function<void()> check = C->Fn) check();
  }
}

void Observe(QObject* Context, std::function<void()> Check) {
  Observers().push_back({Context, std::make_shared<TCheckBox>(TCheckBox{std::move(Check)})});
}

void Forget(QObject* Context) {
  for (TObserver& O : Observers()) {
    if (O.Context == Context) O.Check->Fn = nullptr;
  }
}

}  // namespace korvane::widgetformat
