/*
 * Keeps one shared format component and reports its changes as Qt signals. A setter changes the
 * component's format object and announces it; the announcement comes back to Publish, which
 * compares the settings with FShown and emits what differs. A change announced by a linked widget
 * takes the same way.
 */
#include "widgets/NumberFormat.h"

#include "numstrct/FormatComponent.h"
#include "widgets/NumberFormatPrivate.h"

namespace korvane {

// FComponent must be set before FShown, which is read from it through Settings(). The first
// settings thus count as told already and emit nothing.
NumberFormatPrivate::NumberFormatPrivate(NumberFormat& Q)
    : FQ(Q),
      FComponent(new TNumStrCt(nullptr)),
      FWatch(std::make_unique<TComponentWatch>(FComponent, [this] { FComponent = nullptr; })),
      FShown(Settings()) {
  widgetformat::Observe(&FQ, [this] { Publish(); });
}

NumberFormatPrivate::~NumberFormatPrivate() {
  // Comes before the deletion, so that no announcement made meanwhile runs Publish on a format
  // being destroyed. If someone else destroyed the component earlier, FWatch has set FComponent to
  // null and the delete does nothing.
  widgetformat::Forget(&FQ);
  // The linked widgets take their copies of the settings now.
  delete FComponent;
}

widgetformat::TSettings NumberFormatPrivate::Settings() const {
  return FComponent != nullptr ? widgetformat::SettingsOf(*FComponent->NumStringFormat())
                               : widgetformat::TSettings{};
}

void NumberFormatPrivate::Publish() {
  const widgetformat::TSettings now = Settings();
  if (now == FShown) return;
  const widgetformat::TSettings old = FShown;
  // Updated before the signals: a slot that changes a setting runs Publish again inside this call,
  // and that inner run must compare with the settings already being told.
  FShown = now;
  widgetformat::EmitChanges(FQ, old, now);
  emit FQ.changed();
}

NumberFormat::NumberFormat(QObject* parent)
    : QObject(parent), d_impl(std::make_unique<NumberFormatPrivate>(*this)) {}

NumberFormat::~NumberFormat() = default;

namespace {

// Changes the format object of the format's component and tells every
// observer, this format among them.
template <class Change>
void ChangeFormat(TNumStrCt* Component, Change change) {
  // Once the component is gone the setters do nothing, and the getters give the defaults.
  if (Component == nullptr) return;
  change(*Component->NumStringFormat());
  widgetformat::Announce();
}

}  // namespace

NumberFormat::FormatType NumberFormat::formatType() const { return d_func()->Settings().Type; }

void NumberFormat::setFormatType(FormatType type) {
  if (!widgetformat::KnownType(type, "NumberFormat::setFormatType")) return;
  ChangeFormat(d_func()->FComponent,
               [type](TNumStringFormat& F) { widgetformat::SetType(F, type); });
}

int NumberFormat::precision() const { return d_func()->Settings().Precision; }

void NumberFormat::setPrecision(int digits) {
  ChangeFormat(d_func()->FComponent,
               [digits](TNumStringFormat& F) { widgetformat::SetPrecision(F, digits); });
}

int NumberFormat::fieldWidth() const { return d_func()->Settings().Width; }

void NumberFormat::setFieldWidth(int width) {
  ChangeFormat(d_func()->FComponent,
               [width](TNumStringFormat& F) { widgetformat::SetWidth(F, width); });
}

QString NumberFormat::decimalSeparator() const { return d_func()->Settings().Separator; }

void NumberFormat::setDecimalSeparator(const QString& separator) {
  ChangeFormat(d_func()->FComponent,
               [&separator](TNumStringFormat& F) { widgetformat::SetSeparator(F, separator); });
}

bool NumberFormat::systemSeparator() const { return d_func()->Settings().System; }

void NumberFormat::setSystemSeparator(bool on) {
  ChangeFormat(d_func()->FComponent, [on](TNumStringFormat& F) { widgetformat::SetSystem(F, on); });
}

}  // namespace korvane
