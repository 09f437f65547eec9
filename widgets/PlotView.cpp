// The view of the plot widget: the ranges its axes show, changed by
// zooming, panning, fitting to the data and walking the view history, each
// through the axes' own range rule.
#include <cmath>

#include "graph/axis/AxisView.h"
#include "graph/frame/ImageFrame.h"
#include "widgets/PlotFit.h"
#include "widgets/PlotSeriesPrivate.h"
#include "widgets/PlotWidgetPrivate.h"

namespace korvane {

namespace {

// A new range for an axis, taken only when it is one: two different finite
// values.
bool Usable(Extended A, Extended B) { return std::isfinite(A) && std::isfinite(B) && A != B; }

}  // namespace

PlotWidgetPrivate::TView PlotWidgetPrivate::CurrentView() const {
  if (!HasAxes()) return {X.Start, X.End, Y.Start, Y.End};
  return {Axis(0).RangeStart(), Axis(0).RangeEnd(), Axis(1).RangeStart(), Axis(1).RangeEnd()};
}

void PlotWidgetPrivate::Show(const TView& View) {
  if (!HasAxes()) return;
  if (Usable(View.XStart, View.XEnd)) Axis(0).SetRange(View.XStart, View.XEnd);
  if (Usable(View.YStart, View.YEnd)) Axis(1).SetRange(View.YStart, View.YEnd);
  ViewChanged();
}

void PlotWidgetPrivate::ViewChanged() {
  Changed();
  emit q->viewChanged();
}

void PlotWidgetPrivate::Remember(int Gesture) {
  const bool same = Gesture != 0 && Gesture == LastGesture && HistoryAt == History.size();
  LastGesture = Gesture;
  if (same || !HasAxes()) return;
  History.resize(HistoryAt);
  History.push_back(CurrentView());
  HistoryAt = History.size();
}

std::optional<PlotWidgetPrivate::TView> PlotWidgetPrivate::Fit() const {
  TValueFacts xs, ys;
  for (const PlotSeries* s : Series) {
    const PlotSeriesPrivate& sd = PlotSeriesPrivate::Of(*s);
    if (!sd.Visible) continue;
    MergeRanges(xs, sd.XFacts());
    MergeRanges(ys, sd.YFacts());
  }
  const auto x = FitRange(xs, X.Log, X.Divisions + 1.0);
  const auto y = FitRange(ys, Y.Log, Y.Divisions + 1.0);
  if (!x && !y) return std::nullopt;
  TView v = CurrentView();
  // In the axis's direction: a set range that falls keeps falling.
  if (x) {
    const bool falling = X.Start > X.End;
    v.XStart = falling ? x->second : x->first;
    v.XEnd = falling ? x->first : x->second;
  }
  if (y) {
    const bool falling = Y.Start > Y.End;
    v.YStart = falling ? y->second : y->first;
    v.YEnd = falling ? y->first : y->second;
  }
  return v;
}

void PlotWidgetPrivate::ApplyFit(bool RememberView) {
  const std::optional<TView> fit = Fit();
  if (!fit) return;
  if (RememberView) Remember();
  // The fitted ranges become the set ones.
  const bool xChanged = X.Start != fit->XStart || X.End != fit->XEnd;
  const bool yChanged = Y.Start != fit->YStart || Y.End != fit->YEnd;
  X.Start = static_cast<double>(fit->XStart);
  X.End = static_cast<double>(fit->XEnd);
  Y.Start = static_cast<double>(fit->YStart);
  Y.End = static_cast<double>(fit->YEnd);
  X.RangeSet = Y.RangeSet = true;
  Show(*fit);
  if (xChanged) emit q->xRangeChanged(X.Start, X.End);
  if (yChanged) emit q->yRangeChanged(Y.Start, Y.End);
}

void PlotWidgetPrivate::FitNewData() {
  if (AutoRescale) {
    ApplyFit(false);
    return;
  }
  if (X.RangeSet && Y.RangeSet) return;
  // The first data fits an axis whose range nobody set.
  const std::optional<TView> fit = Fit();
  if (!fit) return;
  TView v = CurrentView();
  if (!X.RangeSet) {
    v.XStart = fit->XStart;
    v.XEnd = fit->XEnd;
    X.Start = static_cast<double>(v.XStart);
    X.End = static_cast<double>(v.XEnd);
    X.RangeSet = true;
    emit q->xRangeChanged(X.Start, X.End);
  }
  if (!Y.RangeSet) {
    v.YStart = fit->YStart;
    v.YEnd = fit->YEnd;
    Y.Start = static_cast<double>(v.YStart);
    Y.End = static_cast<double>(v.YEnd);
    Y.RangeSet = true;
    emit q->yRangeChanged(Y.Start, Y.End);
  }
  Show(v);
}

// --- The public side ---------------------------------------------------------------

bool PlotWidget::isInteractive() const { return d->Interactive; }

void PlotWidget::setInteractive(bool on) {
  if (on == d->Interactive) return;
  d->Interactive = on;
  setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
  if (!on && d->Drag != PlotWidgetPrivate::dgNone) {
    d->Drag = PlotWidgetPrivate::dgNone;
    unsetCursor();
    update();
  }
  emit interactiveChanged(on);
}

void PlotWidgetPrivate::ZoomAbout(QPointF At, double Factor) {
  if (!HasAxes()) return;
  // The point under the mouse stays where it is; the ends move toward it
  // (or away), no nearer than the axes can label and map, nor farther.
  TView v = CurrentView();
  Extended a, b;
  if (ZoomedRange(Axis(0).Core, At.x(), Factor, a, b)) v.XStart = a, v.XEnd = b;
  if (ZoomedRange(Axis(1).Core, At.y(), Factor, a, b)) v.YStart = a, v.YEnd = b;
  Show(v);
}

void PlotWidgetPrivate::PanBy(QPointF Delta) {
  if (!HasAxes()) return;
  TView v = CurrentView();
  Extended a, b;
  if (PannedRange(Axis(0).Core, -Delta.x(), a, b)) v.XStart = a, v.XEnd = b;
  if (PannedRange(Axis(1).Core, -Delta.y(), a, b)) v.YStart = a, v.YEnd = b;
  Show(v);
}

void PlotWidget::zoom(const QPointF& at, double factor) {
  d->Remember();
  d->ZoomAbout(at, factor);
}

void PlotWidget::pan(const QPointF& delta) {
  d->Remember();
  d->PanBy(delta);
}

void PlotWidget::zoomTo(const QRectF& rect) {
  if (!d->HasAxes() || !rect.isValid()) return;
  const TImageFrame& f = *d->Frame;
  const TAxisCore& x = d->Axis(0).Core;
  const TAxisCore& y = d->Axis(1).Core;
  // Each axis starts at the rectangle's edge on the side it starts from.
  const bool xRight = x.StartPoint.X <= x.EndPoint.X;
  const bool yDown = y.StartPoint.Y <= y.EndPoint.Y;
  const Extended left = f.XValue(rect.left()), right = f.XValue(rect.right());
  const Extended top = f.YValue(rect.top()), bottom = f.YValue(rect.bottom());
  PlotWidgetPrivate::TView v = d->CurrentView();
  Extended x0 = xRight ? left : right, x1 = xRight ? right : left;
  Extended y0 = yDown ? top : bottom, y1 = yDown ? bottom : top;
  // No narrower than the axes can label and map, about the box's middle.
  if (FitRange(x, x0, x1, (x0 + x1) / 2)) v.XStart = x0, v.XEnd = x1;
  if (FitRange(y, y0, y1, (y0 + y1) / 2)) v.YStart = y0, v.YEnd = y1;
  d->Remember();
  d->Show(v);
}

void PlotWidget::resetView() {
  d->Remember();
  d->Show({d->X.Start, d->X.End, d->Y.Start, d->Y.End});
}

void PlotWidget::rescaleAxes() { d->ApplyFit(true); }

bool PlotWidget::autoRescale() const { return d->AutoRescale; }

void PlotWidget::setAutoRescale(bool on) {
  if (on == d->AutoRescale) return;
  d->AutoRescale = on;
  if (on) d->ApplyFit(true);
  emit autoRescaleChanged(on);
}

bool PlotWidget::canGoBack() const { return d->HistoryAt > 0; }

bool PlotWidget::canGoForward() const { return d->HistoryAt + 1 < d->History.size(); }

void PlotWidget::back() {
  if (!canGoBack()) return;
  // The view shown now is where forward() comes back to.
  if (d->HistoryAt == d->History.size()) d->History.push_back(d->CurrentView());
  --d->HistoryAt;
  d->LastGesture = 0;
  d->Show(d->History[d->HistoryAt]);
}

void PlotWidget::forward() {
  if (!canGoForward()) return;
  ++d->HistoryAt;
  d->LastGesture = 0;
  d->Show(d->History[d->HistoryAt]);
}

}  // namespace korvane
