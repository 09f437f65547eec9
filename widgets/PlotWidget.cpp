#include "widgets/PlotWidget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "graph/axis/AxisView.h"
#include "graph/frame/ImageFrame.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/Latin1Text.h"
#include "vcl/WidgetHandle.h"
#include "widgets/ComponentWatch.h"
#include "widgets/HostedControl.h"

namespace korvane {

namespace {

TRealArray Values(const QList<double>& V) { return TRealArray(V.begin(), V.end()); }

// The value at the start and at the end of an axis as it shows them now.
Extended RangeStart(const TGraphAxis& A) { return A.Ascending ? A.RangeMin : A.RangeMax; }
Extended RangeEnd(const TGraphAxis& A) { return A.Ascending ? A.RangeMax : A.RangeMin; }

// The speed bar's place: the picture starts below it, as in the frame's form.
constexpr int kPictureInset = 2;
constexpr int kBelowSpeedBar = 3;

}  // namespace

PlotWidget::PlotWidget(QWidget* parent) : QWidget(parent) {
  FFrame = new TImageFrame(nullptr);
  FImage = FFrame->Image;
  FWatch = std::make_unique<TComponentWatch>(FFrame, [this] {
    FFrame = nullptr;
    FImage = nullptr;
  });
  FImage->Canvas()->SetTextAntialiasing(true);
  // Every drawing on the frame's own picture makes the dense one old; the
  // dense picture's own drawing neither marks it nor repaints.
  TNotifyEvent changed = FImage->Canvas()->OnChange;
  FImage->Canvas()->OnChange = [this, changed](TObject* Sender) {
    if (FDrawingDense) return;
    FDenseStale = true;
    if (changed) changed(Sender);
  };
  // The frame's read-out runs first, then the widget's.
  TMouseMoveEvent move = FImage->OnMouseMove;
  FImage->OnMouseMove = [this, move](TObject* Sender, TShiftState Shift, int32_t X, int32_t Y) {
    if (move) move(Sender, Shift, X, Y);
    mouseMoved(Shift.Contains(ssLeft), X, Y);
  };
  FImage->OnMouseDown = [this](TObject*, TMouseButton Button, TShiftState, int32_t X, int32_t Y) {
    if (!FInteractive || Button != mbLeft) return;
    FPanning = true;
    FPanFrom = QPoint(X, Y);
    FImage->Handle()->setCursor(Qt::ClosedHandCursor);
  };
  FImage->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, int32_t, int32_t) {
    if (Button != mbLeft || !FPanning) return;
    FPanning = false;
    FImage->Handle()->unsetCursor();
  };
  FImage->OnDblClick = [this](TObject*) {
    if (FInteractive) resetView();
  };
  FImage->Handle()->installEventFilter(this);

  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  FFrame->SetParentWidget(this);
  resize(sizeHint());
  layoutFrame();
}

PlotWidget::~PlotWidget() {
  // The frame goes before Qt deletes the children (with the form that keeps
  // its print settings, when printing made one).
  if (FImage != nullptr) FImage->Handle()->removeEventFilter(this);
  if (FPrintOwner != nullptr)
    delete FPrintOwner;
  else
    delete FFrame;
}

// --- Layout -----------------------------------------------------------------------

void PlotWidget::layoutFrame() {
  if (FFrame == nullptr) return;
  FFrame->SetBounds(0, 0, width(), height());
  FFrame->SpeedBar->SetVisible(FSpeedBar);
  const int inset = FSpeedBar ? kPictureInset : 0;
  const int top = FSpeedBar ? FFrame->SpeedBar->Height() + kBelowSpeedBar : 0;
  // The picture follows its control's size.
  FImage->SetBounds(inset, top, std::max(1, width() - 2 * inset), std::max(1, height() - top - inset));
  layoutAxes();
}

QMargins PlotWidget::plotMargins() const {
  if (FMargins) return *FMargins;
  if (FFrame == nullptr) return QMargins();
  // Room for the labels and titles in the frame's font: the y labels with
  // the title beside the top one, half an x label and the title after the
  // last one, a label's height under the ticks, and the series' labels
  // beside the axes (their strokes run four tick lengths out).
  TCanvas measure;
  measure.Font()->Assign(FFrame->Font());
  measure.SetTextAntialiasing(FImage->Canvas()->TextAntialiasing());
  const int tick = std::abs(FTick);
  const int h = measure.TextHeight("0");
  const int label = measure.TextWidth("-0.00");
  int left = std::max(40, tick + 6 + label + measure.TextWidth(FromQt(FY.Title)));
  int right = std::max(16, label / 2 + measure.TextWidth(FromQt(FX.Title)) + 6);
  for (size_t i = 1; i < FFrame->Lines.size(); ++i) {
    const TGraphLine* line = FFrame->Lines[i];
    if (line == nullptr || line->Name.empty()) continue;
    const int name = measure.TextWidth(line->Name) + 4 * tick + 4;
    if (line->LabelAtStart)
      left = std::max(left, name + label + tick);
    else
      right = std::max(right, name);
  }
  return QMargins(left, h / 2 + 4, right, tick + h + 6);
}

void PlotWidget::setPlotMargins(const QMargins& margins) {
  FMargins = margins;
  layoutAxes();
}

void PlotWidget::resetPlotMargins() {
  FMargins.reset();
  layoutAxes();
}

void PlotWidget::layoutAxes() {
  if (FFrame == nullptr) return;
  const QMargins m = plotMargins();
  const int w = FImage->Width();
  const int h = FImage->Height();
  const int left = m.left();
  const int right = std::max(left + 1, w - m.right());
  const int top = m.top();
  const int bottom = std::max(top + 1, h - m.bottom());

  // What the axes hold now stays: the view, and what a program set on them.
  struct TKept {
    Extended Start, End;
    bool Log;
    double Divisions;
    TFont Font;
  } kept[2];
  const bool haveAxes = FFrame->Axes.size() == 2 && FFrame->Axes[0] && FFrame->Axes[1];
  const TAxisSettings* settings[2] = {&FX, &FY};
  for (int i = 0; i < 2; ++i) {
    if (haveAxes) {
      const TGraphAxis& a = *FFrame->Axes[static_cast<size_t>(i)];
      kept[i].Start = RangeStart(a);
      kept[i].End = RangeEnd(a);
      kept[i].Log = a.LogScale;
      kept[i].Divisions = a.Divisions;
      kept[i].Font.Assign(a.Font);
    } else {
      kept[i].Start = settings[i]->Start;
      kept[i].End = settings[i]->End;
      kept[i].Log = settings[i]->Log;
      kept[i].Divisions = settings[i]->Divisions + 1.0;
      kept[i].Font.Assign(FFrame->Font());
    }
  }
  const int32_t last = FFrame->LastPoint;
  FFrame->InitGraph(left, top, right, bottom, FTick, static_cast<uint8_t>(FXPlace), kept[0].Start,
                    kept[0].End, FXForward, kept[0].Divisions - 1, FromQt(FX.Title),
                    static_cast<uint8_t>(FYPlace), kept[1].Start, kept[1].End, FYUp,
                    kept[1].Divisions - 1, FromQt(FY.Title));
  for (int i = 0; i < 2; ++i) {
    TGraphAxis& a = *FFrame->Axes[static_cast<size_t>(i)];
    a.LogScale = kept[i].Log;
    a.Divisions = kept[i].Divisions;
    a.SetRange(kept[i].Start, kept[i].End);
    a.Font->Assign(&kept[i].Font);
  }
  FFrame->SetLastPoint(last);
  replot();
}

void PlotWidget::setAxisPlacement(int xPlace, int yPlace, bool xForward, bool yUp) {
  FXPlace = std::clamp(xPlace, 0, 2);
  FYPlace = std::clamp(yPlace, 0, 2);
  FXForward = xForward;
  FYUp = yUp;
  layoutAxes();
}

void PlotWidget::setTickLength(int pixels) {
  if (pixels == FTick) return;
  FTick = pixels;
  layoutAxes();
}

void PlotWidget::setSpeedBarVisible(bool on) {
  if (on == FSpeedBar) return;
  FSpeedBar = on;
  layoutFrame();
}

QSize PlotWidget::sizeHint() const { return QSize(480, 360); }

QSize PlotWidget::minimumSizeHint() const { return QSize(160, 120); }

void PlotWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Qt's own events: an error goes to the application's error report.
  TControlBridge::Safe([this] { layoutFrame(); });
}

// --- Drawing ----------------------------------------------------------------------

void PlotWidget::replot() {
  FReplotPending = false;
  if (FFrame == nullptr) return;
  FFrame->DrawGraph();
}

void PlotWidget::scheduleReplot() {
  if (FReplotPending) return;
  FReplotPending = true;
  QMetaObject::invokeMethod(
      this, [this] { TControlBridge::Safe([this] { if (FReplotPending) replot(); }); },
      Qt::QueuedConnection);
}

QImage PlotWidget::picture() {
  if (FFrame == nullptr) return QImage();
  if (FReplotPending) replot();
  return FImage->Picture();
}

QImage PlotWidget::screenPicture() {
  if (FFrame == nullptr) return QImage();
  if (FReplotPending) replot();
  const qreal ratio = FImage->Handle()->devicePixelRatioF();
  if (ratio == 1) return FImage->Picture();
  if (FDenseStale || FDense.devicePixelRatio() != ratio) renderDense(ratio);
  return FDense;
}

void PlotWidget::renderDense(double ratio) {
  const QImage& own = FImage->Picture();
  QImage dense(QSize(static_cast<int>(std::ceil(own.width() * ratio)),
                     static_cast<int>(std::ceil(own.height() * ratio))),
               QImage::Format_RGB32);
  dense.setDevicePixelRatio(ratio);
  dense.fill(Qt::white);
  // The frame draws the same graph once more, onto the denser picture.
  TCanvas* canvas = FImage->Canvas();
  QImage* target = canvas->Image();
  FDrawingDense = true;
  canvas->AttachImage(&dense);
  TControlBridge::Safe([this] { FFrame->DrawGraph(); });
  canvas->AttachImage(target);
  FDrawingDense = false;
  FDense = dense;
  FDenseStale = false;
}

bool PlotWidget::eventFilter(QObject* watched, QEvent* event) {
  // The picture's wheel events and its painting at the screen's density.
  if (FImage == nullptr || watched != FImage->Handle()) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::Wheel) return wheeled(static_cast<QWheelEvent*>(event));
  if (event->type() != QEvent::Paint) return false;
  QWidget* handle = FImage->Handle();
  const qreal ratio = handle->devicePixelRatioF();
  if (ratio == 1) return false;  // the picture itself
  if (FDenseStale || FDense.devicePixelRatio() != ratio || FDense.deviceIndependentSize() != QSizeF(FImage->Picture().size()))
    renderDense(ratio);
  QPainter painter(handle);
  painter.drawImage(QPoint(0, 0), FDense);
  return true;
}

bool PlotWidget::antialiasedText() const {
  return FImage != nullptr && FImage->Canvas()->TextAntialiasing();
}

void PlotWidget::setAntialiasedText(bool on) {
  if (FImage == nullptr || on == antialiasedText()) return;
  FImage->Canvas()->SetTextAntialiasing(on);
  layoutAxes();
}

// --- Ranges and settings ------------------------------------------------------------

void PlotWidget::applyRange(int axis, const TAxisSettings& s) {
  if (FFrame == nullptr || FFrame->Axes.size() != 2) return;
  FFrame->Axes[static_cast<size_t>(axis)]->SetRange(s.Start, s.End);
  scheduleReplot();
}

void PlotWidget::setXRange(double start, double end) {
  FX.Start = start;
  FX.End = end;
  applyRange(0, FX);
}

void PlotWidget::setYRange(double start, double end) {
  FY.Start = start;
  FY.End = end;
  applyRange(1, FY);
}

void PlotWidget::setTitle(int axis, TAxisSettings& s, const QString& title) {
  s.Title = title;
  if (FFrame != nullptr) FFrame->Axes[static_cast<size_t>(axis)]->Title = FromQt(title);
  if (!FMargins) layoutAxes();
  scheduleReplot();
}

void PlotWidget::rangeAgain(int axis) {
  TGraphAxis& a = *FFrame->Axes[static_cast<size_t>(axis)];
  a.SetRange(RangeStart(a), RangeEnd(a));
  scheduleReplot();
}

void PlotWidget::setDivisions(int axis, TAxisSettings& s, int n) {
  s.Divisions = n;
  if (FFrame == nullptr) return;
  // The axis counts labelled positions; a new step follows the next range.
  FFrame->Axes[static_cast<size_t>(axis)]->Divisions = n + 1.0;
  rangeAgain(axis);
}

void PlotWidget::setLogScale(int axis, TAxisSettings& s, bool on) {
  s.Log = on;
  if (FFrame == nullptr) return;
  FFrame->Axes[static_cast<size_t>(axis)]->LogScale = on;
  rangeAgain(axis);
}

void PlotWidget::setXTitle(const QString& title) { setTitle(0, FX, title); }
void PlotWidget::setYTitle(const QString& title) { setTitle(1, FY, title); }
void PlotWidget::setXDivisions(int n) { setDivisions(0, FX, n); }
void PlotWidget::setYDivisions(int n) { setDivisions(1, FY, n); }
void PlotWidget::setXLogScale(bool on) { setLogScale(0, FX, on); }
void PlotWidget::setYLogScale(bool on) { setLogScale(1, FY, on); }

// --- Data ------------------------------------------------------------------------------

void PlotWidget::updateLastPoint() {
  size_t count = std::numeric_limits<size_t>::max();
  bool any = false;
  for (const TGraphLine* line : FFrame->Lines) {
    if (line == nullptr || line->Data == nullptr) continue;
    count = std::min(count, line->Data->size());
    any = true;
  }
  FFrame->SetLastPoint(any && count > 0 ? static_cast<int32_t>(count - 1) : -1);
}

void PlotWidget::setXData(const QList<double>& x) {
  if (FFrame == nullptr) return;
  // The points in use are counted again once the new values are there.
  FFrame->SetLastPoint(-1);
  FFrame->SetXValues(Values(x));
  updateLastPoint();
  scheduleReplot();
}

int PlotWidget::addSeries(const QList<double>& y, const QColor& color, const QString& name,
                          bool labelAtStart) {
  if (FFrame == nullptr) return -1;
  const int32_t last = FFrame->LastPoint;
  FFrame->SetLastPoint(-1);
  int32_t index = -1;
  try {
    index = FFrame->AddSeries(QColorToColor(color), FromQt(name), labelAtStart, Values(y));
  } catch (...) {
    FFrame->SetLastPoint(last);
    throw;
  }
  updateLastPoint();
  if (!FMargins && !name.isEmpty()) layoutAxes();
  scheduleReplot();
  return index;
}

void PlotWidget::clearSeries() {
  if (FFrame == nullptr) return;
  for (size_t i = FFrame->Lines.size(); i-- > 1;) FFrame->DeleteSeries(static_cast<int32_t>(i));
  updateLastPoint();
  if (!FMargins) layoutAxes();
  scheduleReplot();
}

void PlotWidget::clearData() {
  if (FFrame == nullptr) return;
  FFrame->ClearLines();
  if (!FMargins) layoutAxes();
  scheduleReplot();
}

// --- The view ----------------------------------------------------------------------

void PlotWidget::setInteractive(bool on) {
  FInteractive = on;
  if (!on && FPanning && FImage != nullptr) {
    FPanning = false;
    FImage->Handle()->unsetCursor();
  }
}

void PlotWidget::zoom(const QPointF& at, double factor) {
  if (FFrame == nullptr || !(factor > 0)) return;
  TGraphAxis& x = *FFrame->Axes[0];
  TGraphAxis& y = *FFrame->Axes[1];
  // The point under the mouse stays where it is; the ends move toward it
  // (or away), no nearer than the axes can label and map, nor farther.
  Extended x0, x1, y0, y1;
  if (ZoomedRange(x, at.x(), factor, x0, x1)) x.SetRange(x0, x1);
  if (ZoomedRange(y, at.y(), factor, y0, y1)) y.SetRange(y0, y1);
  replot();
  emit viewChanged();
}

void PlotWidget::pan(const QPointF& delta) {
  if (FFrame == nullptr) return;
  TGraphAxis& x = *FFrame->Axes[0];
  TGraphAxis& y = *FFrame->Axes[1];
  Extended x0, x1, y0, y1;
  if (PannedRange(x, -delta.x(), x0, x1)) x.SetRange(x0, x1);
  if (PannedRange(y, -delta.y(), y0, y1)) y.SetRange(y0, y1);
  replot();
  emit viewChanged();
}

void PlotWidget::resetView() {
  if (FFrame == nullptr) return;
  FFrame->Axes[0]->SetRange(FX.Start, FX.End);
  FFrame->Axes[1]->SetRange(FY.Start, FY.End);
  replot();
  emit viewChanged();
}

bool PlotWidget::wheeled(QWheelEvent* event) {
  if (!FInteractive || event->angleDelta().y() == 0) return false;
  // One notch (120) shows 0.8 of the ranges.
  TControlBridge::Safe([&] { zoom(event->position(), std::pow(0.8, event->angleDelta().y() / 120.0)); });
  event->accept();
  return true;
}

// --- The read-out ---------------------------------------------------------------------

void PlotWidget::mouseMoved(bool left, int x, int y) {
  if (FPanning) {
    if (left) {
      pan(QPointF(x - FPanFrom.x(), y - FPanFrom.y()));
      FPanFrom = QPoint(x, y);
    } else {
      FPanning = false;
      FImage->Handle()->unsetCursor();
    }
  }
  if (!FFrame->ShowCoords || FFrame->Axes.size() != 2) return;
  emit cursorMoved(static_cast<double>(FFrame->XValue(x)), static_cast<double>(FFrame->YValue(y)));
  const QString text = Latin1(FFrame->Hint());
  emit readoutChanged(text);
  showReadout(text, x, y);
}

bool PlotWidget::statusBarShown() const {
  const auto* main = qobject_cast<const QMainWindow*>(window());
  return main != nullptr && main->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

void PlotWidget::showReadout(const QString& text, int x, int y) {
  Readout mode = FReadout;
  if (mode == AutomaticReadout) mode = statusBarShown() ? StatusBarReadout : ToolTipReadout;
  if (mode == StatusBarReadout) {
    // Handed up the parents to the window's status bar.
    QStatusTipEvent tip(text);
    QCoreApplication::sendEvent(this, &tip);
  } else if (mode == ToolTipReadout) {
    QWidget* handle = FImage->Handle();
    QToolTip::showText(handle->mapToGlobal(QPoint(x + 12, y + 16)), text, handle);
  }
}

void PlotWidget::setReadout(Readout mode) { FReadout = mode; }

void PlotWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  Readout mode = FReadout;
  if (mode == AutomaticReadout) mode = statusBarShown() ? StatusBarReadout : ToolTipReadout;
  if (mode == StatusBarReadout) {
    QStatusTipEvent tip{QString()};
    QCoreApplication::sendEvent(this, &tip);
  } else if (mode == ToolTipReadout) {
    QToolTip::hideText();
  }
}

// --- Output ------------------------------------------------------------------------------

bool PlotWidget::saveFile(const ExportFormat& format, const QString& fileName) {
  FError.clear();
  if (FFrame == nullptr || !format.write) {
    FError = tr("There is no plot to save");
    return false;
  }
  try {
    if (FReplotPending) replot();
    format.write(*this, fileName);
    return true;
  } catch (const std::exception& E) {
    FError = QString::fromLocal8Bit(E.what());
    return false;
  }
}

bool PlotWidget::savePng(const QString& fileName) {
  for (const ExportFormat& f : exportFormats())
    if (f.suffix == QLatin1String("png")) return saveFile(f, fileName);
  return false;
}

bool PlotWidget::saveEps(const QString& fileName) {
  for (const ExportFormat& f : exportFormats())
    if (f.suffix == QLatin1String("eps")) return saveFile(f, fileName);
  return false;
}

void PlotWidget::exportWithDialog(const ExportFormat& format) {
  if (FFrame == nullptr || FFrame->SaveDialog == nullptr) return;
  // The frame's save dialog, with this format's filter for the time of the
  // command (the file name carries over, without its extension).
  TSaveDialog* d = FFrame->SaveDialog;
  const std::string filter = d->Filter();
  const int32_t index = d->FilterIndex();
  const std::string ext = d->DefaultExt();
  d->SetFilter(FromQt(format.name + QLatin1Char('|') + format.pattern));
  d->SetFilterIndex(1);
  d->SetDefaultExt(FromQt(format.suffix));
  std::string name = d->FileName();
  if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && name.find('/', dot) == std::string::npos)
    name.erase(dot);
  d->SetFileName(name);
  bool chosen = false;
  TControlBridge::Safe([&] { chosen = d->Execute(); });
  d->SetFilter(filter);
  d->SetFilterIndex(index);
  d->SetDefaultExt(ext);
  if (!chosen) return;
  // A failed write goes to the application's error report, as the frame's
  // own commands do.
  const QString file = QFile::decodeName(QByteArray::fromStdString(d->FileName()));
  TControlBridge::Safe([&] {
    if (FReplotPending) replot();
    format.write(*this, file);
  });
}

void PlotWidget::ensurePrintOwner() {
  if (FPrintOwner != nullptr || FFrame == nullptr) return;
  // The frame prints for the form it belongs to, which keeps the scaling
  // chosen from one print to the next.
  Application->CreateForm(FPrintOwner);
  FPrintOwnerWatch = std::make_unique<TComponentWatch>(FPrintOwner, [this] { FPrintOwner = nullptr; });
  FPrintOwner->InsertComponent(FFrame);
}

void PlotWidget::print() {
  if (FFrame == nullptr) return;
  TControlBridge::Safe([this] {
    ensurePrintOwner();
    // The dialogs open over this window.
    const QRect g = window()->frameGeometry();
    FPrintOwner->SetBounds(g.x(), g.y(), g.width(), g.height());
    if (FReplotPending) replot();
    FFrame->ImagePrint(nullptr);
  });
}

QMenu* PlotWidget::createContextMenu() {
  auto* menu = new QMenu(this);
  for (const ExportFormat& f : exportFormats())
    menu->addAction(tr("Save as %1...").arg(f.name), this, [this, f] { exportWithDialog(f); });
  menu->addAction(tr("Print..."), this, &PlotWidget::print);
  if (FInteractive) {
    menu->addSeparator();
    menu->addAction(tr("Show the set ranges"), this, &PlotWidget::resetView);
  }
  emit contextMenuAboutToShow(menu);
  return menu;
}

void PlotWidget::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(createContextMenu());
  menu->exec(event->globalPos());
  event->accept();
}

}  // namespace korvane
