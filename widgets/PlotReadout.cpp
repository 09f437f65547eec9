// The read-out of the plot widget: the mouse position in graph coordinates,
// written as the axes write their labels (one pixel's worth of digits more
// where the labels have fewer), signalled and shown in the status bar or
// as a tooltip while the mouse is over the plot.
#include <QCoreApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "graph/axis/TidyExponent.h"
#include "graph/frame/ImageFrame.h"
#include "rtl/FloatText.h"
#include "widgets/PlotWidgetPrivate.h"

namespace korvane {

namespace {

// The digits that tell two values one pixel of axis A apart.
std::string ValueText(const TAxisCore& A, Extended V) {
  const int pixels = std::max(
      1, std::abs(A.EndPoint.X - A.StartPoint.X) + std::abs(A.EndPoint.Y - A.StartPoint.Y));
  const Extended perPixel = std::fabs(A.RangeMax - A.RangeMin) / pixels;
  char format[16];
  int decimals = -1;
  if (!A.LogActive && std::sscanf(A.LabelFormat.c_str(), "%%.%df", &decimals) == 1 &&
      perPixel > 0) {
    const int wanted = static_cast<int>(std::ceil(-std::log10(static_cast<double>(perPixel))));
    std::snprintf(format, sizeof format, "%%.%df", std::clamp(std::max(decimals, wanted), 0, 18));
  } else {
    // Significant digits: as many as a pixel of the larger end needs.
    const Extended top = std::max(std::fabs(A.RangeMin), std::fabs(A.RangeMax));
    int digits = 4;
    if (!A.LogActive && perPixel > 0 && top > 0)
      digits = static_cast<int>(std::ceil(std::log10(static_cast<double>(top / perPixel)))) + 1;
    std::snprintf(format, sizeof format, "%%.%dg", std::clamp(digits, 3, 18));
  }
  return TidyExponent(FormatFloat(format, V), format);
}

// The status bar of the main window W stands in, if it has one.
const QStatusBar* StatusBarOf(const QWidget& W) {
  const auto* main = qobject_cast<const QMainWindow*>(W.window());
  return main == nullptr ? nullptr
                         : main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
}

PlotWidget::Readout Where(const QWidget& W, PlotWidget::Readout Mode) {
  if (Mode != PlotWidget::AutomaticReadout) return Mode;
  return StatusBarOf(W) != nullptr ? PlotWidget::StatusBarReadout : PlotWidget::ToolTipReadout;
}

// Shows Text in the status bar W's window hands it to (empty: none).
void ShowStatusTip(QWidget& W, const QString& Text) {
  QStatusTipEvent tip(Text);
  QCoreApplication::sendEvent(&W, &tip);
}

}  // namespace

QString PlotWidgetPrivate::ReadoutText(Extended XValue, Extended YValue) const {
  return QStringLiteral("(%1, %2)")
      .arg(QString::fromLatin1(ValueText(Axis(0).Core, XValue)),
           QString::fromLatin1(ValueText(Axis(1).Core, YValue)));
}

void PlotWidgetPrivate::MouseAt(QPoint WidgetPos) {
  const QPoint at = WidgetPos - QPoint(0, PictureTop());
  const bool showable = HasAxes() && Frame->ShowCoords;
  if (!showable || !Area.contains(at)) {
    HideReadout();
    return;
  }
  const Extended x = Frame->XValue(at.x()), y = Frame->YValue(at.y());
  emit q->cursorMoved(static_cast<double>(x), static_cast<double>(y));
  const QString text = ReadoutText(x, y);
  emit q->readoutChanged(text);
  const PlotWidget::Readout where = Where(*q, ReadoutMode);
  if (where == PlotWidget::StatusBarReadout) {
    // The window's own message comes back when the mouse leaves.
    const QStatusBar* bar = StatusBarOf(*q);
    if (!ReadoutShown && bar != nullptr) StatusBefore = bar->currentMessage();
    // Handed up the parents to the window's status bar.
    ShowStatusTip(*q, text);
    ShownReadout = text;
  } else if (where == PlotWidget::ToolTipReadout) {
    QToolTip::showText(q->mapToGlobal(WidgetPos + QPoint(12, 16)), text, q);
  }
  ReadoutShown = true;
}

void PlotWidgetPrivate::HideReadout() {
  // Only what the plot showed is taken away: the message the status bar had
  // before comes back, unless another has taken the read-out's place.
  if (!ReadoutShown) return;
  ReadoutShown = false;
  emit q->readoutChanged(QString());
  const PlotWidget::Readout where = Where(*q, ReadoutMode);
  if (where == PlotWidget::StatusBarReadout) {
    const QStatusBar* bar = StatusBarOf(*q);
    if (bar != nullptr && bar->currentMessage() == ShownReadout) ShowStatusTip(*q, StatusBefore);
    StatusBefore.clear();
    ShownReadout.clear();
  } else if (where == PlotWidget::ToolTipReadout) {
    QToolTip::hideText();
  }
}

void PlotWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  d->HideReadout();
}

}  // namespace korvane
