/*
 * Applies number format settings to the edits that a derived widget reports through edits().
 * Getters read the first edit and give a default when there is none. Format setters go through
 * changeFormat, which takes typed text over, changes the format objects and writes the values
 * back. The list of edits is fetched anew in each call, so no pointer to an edit is kept between
 * calls.
 */
#include "widgets/NumberWidget.h"

#include <algorithm>

#include "numstrct/FormatComponent.h"
#include "realedit/RealEdit.h"

namespace korvane {

NumberWidget::NumberWidget(QWidget* parent) : QWidget(parent) {}

template <class Change>
void NumberWidget::changeFormat(Change change) {
  const std::vector<TRealEdit*> all = edits();
  if (all.empty()) return;
  // Must come before the change: text typed with a comma as separator could not be read once the
  // separator is a point.
  takeOver();
  std::vector<TNumStringFormat*> changed;
  for (TRealEdit* e : all) {
    TNumStringFormat* f = e->StringFormat();
    // Linked edits hold the same format object, so two of them lead to one change, while two edits
    // with their own formats lead to two.
    if (std::find(changed.begin(), changed.end(), f) != changed.end()) continue;
    change(*f);
    changed.push_back(f);
  }
  // Giving an edit its own value makes it write its text again, now in the new format.
  for (TRealEdit* e : all) e->SetValue(e->Value());
}

NumberFormat::FormatType NumberWidget::formatType() const {
  const std::vector<TRealEdit*> all = edits();
  return all.empty() ? NumberFormat::General : widgetformat::Type(*all.front()->StringFormat());
}

void NumberWidget::setFormatType(NumberFormat::FormatType type) {
  changeFormat([type](TNumStringFormat& F) { F.SetFormatType(widgetformat::FloatFormat(type)); });
}

int NumberWidget::precision() const {
  const std::vector<TRealEdit*> all = edits();
  return all.empty() ? -1 : widgetformat::Precision(*all.front()->StringFormat());
}

void NumberWidget::setPrecision(int digits) {
  changeFormat([digits](TNumStringFormat& F) { F.SetPressigion(widgetformat::PrecisionOf(digits)); });
}

int NumberWidget::fieldWidth() const {
  const std::vector<TRealEdit*> all = edits();
  return all.empty() ? 0 : all.front()->StringFormat()->Width();
}

void NumberWidget::setFieldWidth(int width) {
  changeFormat([width](TNumStringFormat& F) { F.SetWidth(widgetformat::WidthOf(width)); });
}

QString NumberWidget::decimalSeparator() const {
  const std::vector<TRealEdit*> all = edits();
  return all.empty() ? QString() : widgetformat::Separator(*all.front()->StringFormat());
}

void NumberWidget::setDecimalSeparator(const QString& separator) {
  changeFormat([&separator](TNumStringFormat& F) { widgetformat::SetSeparator(F, separator); });
}

bool NumberWidget::systemSeparator() const {
  const std::vector<TRealEdit*> all = edits();
  return all.empty() || all.front()->StringFormat()->DefaultDec();
}

void NumberWidget::setSystemSeparator(bool on) {
  changeFormat([on](TNumStringFormat& F) { F.SetDefaultDec(on); });
}

bool NumberWidget::valueFormat() const {
  const std::vector<TRealEdit*> all = edits();
  return !all.empty() && all.front()->ValueFormat();
}

void NumberWidget::setValueFormat(bool on) {
  const std::vector<TRealEdit*> all = edits();
  if (all.empty()) return;
  takeOver();
  for (TRealEdit* e : all) e->SetValueFormat(on);
}

bool NumberWidget::isReadOnly() const {
  const std::vector<TRealEdit*> all = edits();
  return !all.empty() && all.front()->ReadOnly();
}

void NumberWidget::setReadOnly(bool on) {
  for (TRealEdit* e : edits()) e->SetReadOnly(on);
}

void NumberWidget::linkFormat(NumberFormat* format) {
  const std::vector<TRealEdit*> all = edits();
  // A null format is ignored here and does not unlink. A NumberFormat whose component is gone is
  // turned away too, since handing on its null component would do what unlinkFormat does.
  if (all.empty() || format == nullptr || format->component() == nullptr) return;
  takeOver();
  for (TRealEdit* e : all) e->SetFormatControl(format->component());
}

void NumberWidget::unlinkFormat() {
  for (TRealEdit* e : edits()) e->SetFormatControl(nullptr);
}

}  // namespace korvane
