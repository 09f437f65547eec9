// What mouse and keys do to the plot widget while it is interactive: the
// wheel zooms about the mouse, the left button pans, the right button (or
// Ctrl and the left) drags a rectangle to zoom into, a double click shows
// the set ranges; keys zoom, pan, reset and walk the view history. The
// context menu opens where the right button is released without a drag.
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>
#include <memory>

#include "vcl/WidgetHandle.h"
#include "widgets/PlotWidgetPrivate.h"

namespace korvane {

namespace {

// A run of wheel notches is one step of the view history.
constexpr int kWheelGesture = 1;
// A smaller rectangle is a click, not a zoom.
constexpr int kLeastBox = 4;
// One notch, or one + or - key, shows this much of the ranges.
constexpr double kZoomStep = 0.8;
// An arrow key moves the view by this part of the plot.
constexpr double kPanStep = 0.1;

bool StartsBox(const QMouseEvent& E) {
  return E.button() == Qt::RightButton ||
         (E.button() == Qt::LeftButton && (E.modifiers() & Qt::ControlModifier));
}

}  // namespace

void PlotWidget::mousePressEvent(QMouseEvent* event) {
  if (!d->Interactive || !d->HasAxes()) return QWidget::mousePressEvent(event);
  const QPoint at = event->position().toPoint();
  if (StartsBox(*event)) {
    d->Drag = PlotWidgetPrivate::dgBox;
    d->DragFrom = d->DragTo = at;
  } else if (event->button() == Qt::LeftButton) {
    d->Drag = PlotWidgetPrivate::dgPan;
    d->DragFrom = at;
    d->Remember();
    setCursor(Qt::ClosedHandCursor);
  }
  event->accept();
}

void PlotWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  TControlBridge::Safe([&] {
    if (d->Drag == PlotWidgetPrivate::dgPan) {
      d->PanBy(QPointF(at - d->DragFrom));
      d->DragFrom = at;
    } else if (d->Drag == PlotWidgetPrivate::dgBox) {
      d->DragTo = at;
      update();
    }
    d->MouseAt(at);
  });
}

void PlotWidget::mouseReleaseEvent(QMouseEvent* event) {
  const PlotWidgetPrivate::TDrag drag = d->Drag;
  d->Drag = PlotWidgetPrivate::dgNone;
  if (drag == PlotWidgetPrivate::dgPan) unsetCursor();
  if (drag != PlotWidgetPrivate::dgBox) return QWidget::mouseReleaseEvent(event);
  update();
  const QRect box = QRect(d->DragFrom, d->DragTo).normalized();
  if (box.width() >= kLeastBox && box.height() >= kLeastBox) {
    TControlBridge::Safe([&] { zoomTo(QRectF(box.translated(0, -d->PictureTop()))); });
  } else if (event->button() == Qt::RightButton) {
    std::unique_ptr<QMenu> menu(createContextMenu());
    menu->exec(event->globalPosition().toPoint());
  }
  event->accept();
}

void PlotWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!d->Interactive || event->button() != Qt::LeftButton)
    return QWidget::mouseDoubleClickEvent(event);
  TControlBridge::Safe([this] { resetView(); });
  event->accept();
}

void PlotWidget::wheelEvent(QWheelEvent* event) {
  if (!d->Interactive || event->angleDelta().y() == 0) return QWidget::wheelEvent(event);
  const QPointF at = event->position() - QPointF(0, d->PictureTop());
  TControlBridge::Safe([&] {
    d->Remember(kWheelGesture);
    d->ZoomAbout(at, std::pow(kZoomStep, event->angleDelta().y() / 120.0));
  });
  event->accept();
}

void PlotWidget::keyPressEvent(QKeyEvent* event) {
  if (!d->Interactive || !d->HasAxes()) return QWidget::keyPressEvent(event);
  const QRect area = d->PlotRect();
  const QPointF centre = QRectF(area).center();
  const double dx = area.width() * kPanStep, dy = area.height() * kPanStep;
  const bool alt = event->modifiers() & Qt::AltModifier;
  std::function<void()> action;
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: action = [&] { zoom(centre, kZoomStep); }; break;
    case Qt::Key_Minus: action = [&] { zoom(centre, 1 / kZoomStep); }; break;
    case Qt::Key_Left:
      action = alt ? std::function<void()>([this] { back(); }) : [&] { pan(QPointF(dx, 0)); };
      break;
    case Qt::Key_Right:
      action = alt ? std::function<void()>([this] { forward(); }) : [&] { pan(QPointF(-dx, 0)); };
      break;
    case Qt::Key_Up: action = [&] { pan(QPointF(0, dy)); }; break;
    case Qt::Key_Down: action = [&] { pan(QPointF(0, -dy)); }; break;
    case Qt::Key_Home: action = [this] { resetView(); }; break;
    case Qt::Key_Backspace: action = [this] { back(); }; break;
    default: return QWidget::keyPressEvent(event);
  }
  TControlBridge::Safe(action);
  event->accept();
}

void PlotWidget::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  // With interaction, the right button's menu opens when it is released
  // without dragging a rectangle.
  if (event->reason() == QContextMenuEvent::Mouse && d->Interactive) return;
  std::unique_ptr<QMenu> menu(createContextMenu());
  menu->exec(event->globalPos());
}

}  // namespace korvane
