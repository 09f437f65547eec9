/*
 * Applies format, read-only state, font and colours to the edits a widget holds. Getters read the
 * first edit, which stands for the others, while setters go through all of them; without edits the
 * getters give defaults and the setters do nothing. A format setter emits no signal itself: its
 * announcement reaches PublishFormat, which emits what differs from FShown. The value format and
 * read-only setters emit theirs directly.
 */
#include "widgets/NumberWidget.h"

#include <algorithm>
#include <utility>

#include "numstrct/FormatComponent.h"
#include "realedit/RealEdit.h"
#include "widgets/HostedControl.h"
#include "widgets/NumberFormatPrivate.h"
#include "widgets/NumberWidgetPrivate.h"

namespace korvane {

// --- The private part -----------------------------------------------------------

NumberWidgetPrivate::~NumberWidgetPrivate() { Detach(); }

// The edits should exist by now: without them FShown holds the defaults, and the next announcement
// would report the edits' real settings as changes. Needs a Detach before it is called again,
// since Observe adds a further entry each time.
void NumberWidgetPrivate::Attach(NumberWidget& Q) {
  FQ = &Q;
  FShown = Settings();
  FObserving = true;
  widgetformat::Observe(FQ, [this] { PublishFormat(); });
}

// FObserving makes a repeated call harmless, as the destructor calls this too.
void NumberWidgetPrivate::Detach() {
  if (FObserving) widgetformat::Forget(FQ);
  FObserving = false;
}

widgetformat::TSettings NumberWidgetPrivate::Settings() const {
  const std::vector<TRealEdit*> all = Edits();
  return all.empty() ? widgetformat::TSettings{}
                     : widgetformat::SettingsOf(*all.front()->StringFormat());
}

void NumberWidgetPrivate::PublishFormat() {
  if (!FObserving) return;
  const widgetformat::TSettings now = Settings();
  if (now == FShown) return;
  const widgetformat::TSettings old = FShown;
  // Set before the signals, so that a slot changing the format again is compared with the new
  // settings and not told of the same change twice.
  FShown = now;
  widgetformat::EmitChanges(*FQ, old, now);
}

void NumberWidgetPrivate::FollowFont() {
  if (FQ == nullptr) return;
  if (TWinControl* c = Control()) AssignQtFont(*c->Font(), FQ->font());
  // A font assigned to a control sets the colours of its widget again.
  FollowPalette();
}

void NumberWidgetPrivate::FollowPalette() {
  TWinControl* c = Control();
  if (c == nullptr || FQ == nullptr) return;
  const QPalette& palette = FQ->palette();
  const std::vector<TRealEdit*> edits = Edits();
  // When the control is itself one of the edits, it takes the colours of an input field.
  if (std::find(edits.begin(), edits.end(), c) != edits.end()) {
    AssignQtColors(*c, palette, QPalette::Base, QPalette::Text);
  } else {
    // A panel around the edits: it paints its ground and its caption.
    AssignQtColors(*c, palette, QPalette::Window, QPalette::WindowText);
    for (TRealEdit* e : edits)
      e->SetColor(QColorToColor(palette.color(QPalette::Active, QPalette::Base)));
  }
  // Stays after the colour assignments: those serve what the control paints itself, while the Qt
  // widgets take their colours, the disabled group's included, from the parent.
  InheritPalette(*c->Handle());
}

// --- The widget -----------------------------------------------------------------------

NumberWidget::NumberWidget(std::unique_ptr<NumberWidgetPrivate> d, QWidget* parent)
    : QWidget(parent), d_impl(std::move(d)) {}

NumberWidget::~NumberWidget() = default;

namespace {

// Takes typed text over, changes the format objects of the edits (each
// once), shows the values in the new format and tells every observer.
template <class Change>
void ChangeFormat(NumberWidgetPrivate& d, Change change) {
  const std::vector<TRealEdit*> all = d.Edits();
  if (all.empty()) return;
  // Must come before the change, while the old format still reads what was typed: "1,5" entered
  // with a comma as separator would not be read the same way once the separator is a point.
  d.TakeOver();
  std::vector<TNumStringFormat*> changed;
  for (TRealEdit* e : all) {
    TNumStringFormat* f = e->StringFormat();
    // Edits can share a format object. With the objects A, A and B, the change runs once on A and
    // once on B.
    if (std::find(changed.begin(), changed.end(), f) != changed.end()) continue;
    change(*f);
    changed.push_back(f);
  }
  // Setting the same value again writes the text anew, now in the changed format. It runs for each
  // edit, including those whose format object was skipped above as already changed.
  for (TRealEdit* e : all) e->SetValue(e->Value());
  // Comes last, so that slots of the change signals find the texts already rewritten. Other
  // widgets and the NumberFormat that use the same object learn of the change here.
  widgetformat::Announce();
}

}  // namespace

NumberFormat::FormatType NumberWidget::formatType() const { return d_func()->Settings().Type; }

void NumberWidget::setFormatType(NumberFormat::FormatType type) {
  if (!widgetformat::KnownType(type, "NumberWidget::setFormatType")) return;
  ChangeFormat(*d_func(), [type](TNumStringFormat& F) { widgetformat::SetType(F, type); });
}

int NumberWidget::precision() const { return d_func()->Settings().Precision; }

void NumberWidget::setPrecision(int digits) {
  ChangeFormat(*d_func(), [digits](TNumStringFormat& F) { widgetformat::SetPrecision(F, digits); });
}

int NumberWidget::fieldWidth() const { return d_func()->Settings().Width; }

void NumberWidget::setFieldWidth(int width) {
  ChangeFormat(*d_func(), [width](TNumStringFormat& F) { widgetformat::SetWidth(F, width); });
}

QString NumberWidget::decimalSeparator() const { return d_func()->Settings().Separator; }

void NumberWidget::setDecimalSeparator(const QString& separator) {
  ChangeFormat(*d_func(),
               [&separator](TNumStringFormat& F) { widgetformat::SetSeparator(F, separator); });
}

bool NumberWidget::systemSeparator() const { return d_func()->Settings().System; }

void NumberWidget::setSystemSeparator(bool on) {
  ChangeFormat(*d_func(), [on](TNumStringFormat& F) { widgetformat::SetSystem(F, on); });
}

bool NumberWidget::valueFormat() const {
  const std::vector<TRealEdit*> all = d_func()->Edits();
  return !all.empty() && all.front()->ValueFormat();
}

void NumberWidget::setValueFormat(bool on) {
  Q_D(NumberWidget);
  const std::vector<TRealEdit*> all = d->Edits();
  // Returning early on an equal value keeps the signal to real changes and leaves typed text
  // untouched.
  if (all.empty() || on == valueFormat()) return;
  d->TakeOver();
  for (TRealEdit* e : all) e->SetValueFormat(on);
  emit valueFormatChanged(on);
}

bool NumberWidget::isReadOnly() const {
  const std::vector<TRealEdit*> all = d_func()->Edits();
  return !all.empty() && all.front()->ReadOnly();
}

void NumberWidget::setReadOnly(bool on) {
  const std::vector<TRealEdit*> all = d_func()->Edits();
  if (all.empty() || on == isReadOnly()) return;
  for (TRealEdit* e : all) e->SetReadOnly(on);
  emit readOnlyChanged(on);
}

void NumberWidget::linkFormat(NumberFormat* format) {
  Q_D(NumberWidget);
  const std::vector<TRealEdit*> all = d->Edits();
  TNumStrCt* component = format != nullptr ? NumberFormatPrivate::Component(*format) : nullptr;
  // A null format, or one whose component is gone, leaves the present link as it is.
  if (all.empty() || component == nullptr) return;
  // Typed text is taken over under the format it was typed in, before the link replaces that
  // format.
  d->TakeOver();
  for (TRealEdit* e : all) e->SetFormatControl(component);
  // Linking can change the settings the edits show without any setter being called, so the
  // widget's signals depend on this announcement.
  widgetformat::Announce();
}

void NumberWidget::unlinkFormat() {
  for (TRealEdit* e : d_func()->Edits()) e->SetFormatControl(nullptr);
}

void NumberWidget::interpretText() { d_func()->TakeOver(); }

}  // namespace korvane
