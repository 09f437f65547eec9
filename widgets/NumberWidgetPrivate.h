// What the number widgets hold behind NumberWidget: the component with its
// number edits, the settings last told of, and the hooks each widget fills
// in. Not installed.
#pragma once

#include <QPalette>
#include <vector>

#include "widgets/FormatSettings.h"
#include "widgets/NumberWidget.h"

namespace korvane {

class TRealEdit;
class TWinControl;

class NumberWidgetPrivate {
 public:
  NumberWidgetPrivate() = default;
  NumberWidgetPrivate(const NumberWidgetPrivate&) = delete;
  NumberWidgetPrivate& operator=(const NumberWidgetPrivate&) = delete;
  virtual ~NumberWidgetPrivate();

  // The widget, once it is constructed: its format settings are followed
  // from then on, until Detach (the widget starts to go).
  void Attach(NumberWidget& Q);
  void Detach();

  // The number edits of the component; none once it is gone.
  virtual std::vector<TRealEdit*> Edits() const = 0;
  // The component's control, hosted in the widget; nullptr once it is gone.
  virtual TWinControl* Control() const = 0;
  // Takes typed text over, telling of text that was no number and of a new
  // value.
  virtual void TakeOver() = 0;

  // The format settings of the first edit (the defaults without one), and
  // the telling of those that changed since they were last told of.
  widgetformat::TSettings Settings() const;
  void PublishFormat();

  // The component's font and colours from the widget's font and palette;
  // the component's widgets inherit the palette as Qt widgets do.
  void FollowFont();
  void FollowPalette();

  // The widget, from Attach on.
  NumberWidget* FQ = nullptr;

 private:
  bool FObserving = false;
  widgetformat::TSettings FShown;
};

}  // namespace korvane
