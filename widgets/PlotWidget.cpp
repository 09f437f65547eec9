/*
 * Keeps the plot's settings and series and turns each change into a new layout or a repaint. A
 * typical setter checks or clamps its value, stores it through Assign(), which ends the call when
 * nothing changed, then lays out or calls Changed(), and emits its signal last, so slots see the
 * finished state. Series report through their own signals to SeriesChanged(), which may refit the
 * view before it drops the held picture. paintEvent() prepares that picture again only when it is
 * no longer valid. The settings live in the private part and outlast the frame, so the axes are
 * reached only after HasAxes() says they exist.
 */
#include "widgets/PlotWidget.h"

#include <QMetaEnum>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>

#include "graph/frame/ImageFrame.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/WidgetHandle.h"
#include "widgets/ComponentWatch.h"
#include "widgets/HostedControl.h"
#include "widgets/PlotPalette.h"
#include "widgets/PlotSeriesPrivate.h"
#include "widgets/PlotWidgetPrivate.h"

namespace korvane {

namespace {

// The span points into the list's own storage and copies nothing, so the list must outlive it and
// stay unchanged meanwhile.
std::span<const double> SpanOf(const QList<double>& V) {
  return std::span<const double>(V.constData(), static_cast<size_t>(V.size()));
}

// An alignment the legend can take: at most one horizontal and one vertical
// flag (without one, the right and the top), and no other; else a warning
// and false.
bool LegendPlace(Qt::Alignment A) {
  // Masking leaves the horizontal and vertical flags apart, and a flag in neither mask makes A
  // differ from h | v. AlignCenter passes with one bit in each; AlignLeft | AlignRight fails with
  // two bits in h; AlignJustify fails the comparison. No flag at all passes.
  const unsigned h = (A & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter)).toInt();
  const unsigned v = (A & (Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter)).toInt();
  if (A.toInt() == (h | v) && std::popcount(h) <= 1 && std::popcount(v) <= 1) return true;
  qWarning("PlotWidget::setLegendAlignment: %d is not a place for the legend; the setting stays",
           static_cast<int>(A.toInt()));
  return false;
}

// A value of a checked enum: true when Value is one of its enumerators,
// else a warning naming the setter, and false.
template <class TEnum>
bool Known(TEnum Value, const char* Setter) {
  // Works only for enums registered with Q_ENUM. valueToKey() gives nullptr for a number without
  // an enumerator, such as one cast from an int.
  const QMetaEnum meta = QMetaEnum::fromType<TEnum>();
  if (meta.valueToKey(static_cast<int>(Value)) != nullptr) return true;
  qWarning("PlotWidget::%s: %d is not a %s; the setting stays", Setter, static_cast<int>(Value),
           meta.name());
  return false;
}

// Sets Field to Value and says whether it changed.
template <class T>
bool Assign(T& Field, const T& Value) {
  // The setters leave early on false, which saves a layout and also ends the loop when two objects
  // set each other through their change signals.
  if (Field == Value) return false;
  Field = Value;
  return true;
}

// The longest ticks and widest margins the layout holds: far beyond any
// screen, far from the limits of pixel arithmetic.
constexpr int kTickLimit = 100;
constexpr int kMarginLimit = 10000;
constexpr int kDivisionsLimit = 1000;

}  // namespace

// --- The private part ---------------------------------------------------------------

PlotWidgetPrivate::PlotWidgetPrivate(PlotWidget* Q) : q(Q) {
  Frame = new TImageFrame(nullptr);
  Image = Frame->Image;
  // When the frame is destroyed from elsewhere, both pointers are cleared at once. HasAxes() is
  // then false, and the range setters go on storing their values without touching an axis.
  Watch = std::make_unique<TComponentWatch>(Frame, [this] {
    Frame = nullptr;
    Image = nullptr;
    Changed();
  });
  // The plot is the widget's own drawing; the frame's picture is filled
  // with it only to be saved or printed, and the speed bar's buttons do so
  // first.
  Image->SetVisible(false);
  Image->SetBounds(0, 0, 1, 1);
  Frame->SpeedButton2->OnClick = [this](TObject*) {
    // A named local, so that it lives until SaveAs() has returned; a temporary would be gone
    // before the dialog opens.
    const TFramePicture picture(*this);
    Frame->SaveAs(nullptr);
  };
  Frame->SpeedButton3->OnClick = [this](TObject*) {
    // The list of formats can be changed by the program, so "eps" may be missing from it; the
    // button then does nothing.
    if (const PlotWidget::ExportFormat* eps = FormatOf(QStringLiteral("eps")))
      ExportWithDialog(*eps);
  };
  Frame->SpeedButton4->OnClick = [this](TObject*) { q->print(); };
  Frame->SetParentWidget(q);
}

PlotWidgetPrivate::~PlotWidgetPrivate() = default;

// Must hold before any call of Axis(), which dereferences without a check of its own.
bool PlotWidgetPrivate::HasAxes() const {
  return Frame != nullptr && Frame->Axes.size() == 2 && Frame->Axes[0] && Frame->Axes[1];
}

// Index 0 is the x axis and 1 the y axis.
TGraphAxis& PlotWidgetPrivate::Axis(int Index) const {
  return *Frame->Axes[static_cast<size_t>(Index)];
}

// Both steps are needed: update() alone would paint the held picture again, and forgetting alone
// would schedule no paint. Qt merges several update() calls into one paint event, so calling this
// repeatedly is cheap.
void PlotWidgetPrivate::Changed() {
  ForgetShown();
  q->update();
}

// Name and pen are written straight into the private part before the signals are connected, so
// nothing is laid out or fitted yet. The caller must fill in the data and then call LayoutAxes()
// where needed and SeriesChanged(true).
PlotSeries* PlotWidgetPrivate::NewSeries(const QString& Name, const QPen& Pen) {
  auto* s = new PlotSeries(q);
  PlotSeriesPrivate& sd = PlotSeriesPrivate::Of(*s);
  sd.Name = Name;
  sd.Pen = Pen;
  Series.push_back(s);
  // Every change of the series shows; new data may fit the view.
  QObject::connect(s, &PlotSeries::dataChanged, q, [this] { SeriesChanged(true); });
  // Counts as a data change because Fit() leaves out hidden series, so hiding or showing one can
  // alter the fitted range.
  QObject::connect(s, &PlotSeries::visibleChanged, q, [this] { SeriesChanged(true); });
  for (auto signal : {&PlotSeries::markerChanged})
    QObject::connect(s, signal, q, [this] { SeriesChanged(false); });
  QObject::connect(s, &PlotSeries::penChanged, q, [this] { SeriesChanged(false); });
  QObject::connect(s, &PlotSeries::lineVisibleChanged, q, [this] { SeriesChanged(false); });
  QObject::connect(s, &PlotSeries::nameChanged, q, [this] {
    // Names take up room only when they stand beside the lines, and that room matters only while
    // the margins are measured rather than set.
    if (!Margins && LineNames) LayoutAxes();
    SeriesChanged(false);
  });
  return s;
}

// FitNewData() returns without showing anything when both ranges are set and automatic rescaling
// is off, so Changed() has to follow in any case.
void PlotWidgetPrivate::SeriesChanged(bool Data) {
  if (Data) FitNewData();
  Changed();
}

// --- Construction -------------------------------------------------------------------

PlotWidget::PlotWidget(QWidget* parent)
    : QWidget(parent), d(std::make_unique<PlotWidgetPrivate>(this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt sends mouse moves only while a button is down, and the read-out would not
  // follow the mouse.
  setMouseTracking(true);
  // Qt no longer clears the background, so paintEvent() has to cover the whole exposed area
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(sizeHint());
  d->ApplyLook();
  // Qt holds back the resize event of a hidden widget until it is shown, so the first layout is
  // made here; the plot can then be measured before it appears.
  d->LayoutFrame();
}

PlotWidget::~PlotWidget() {
  // The series go before the private part they report to.
  qDeleteAll(d->Series);
  // Leaves no dangling pointers for code that runs while the frame is being deleted below.
  d->Series.clear();
  // The frame goes before Qt deletes the children (with the form that keeps
  // its print settings, when printing made one).
  if (d->PrintOwner != nullptr)
    delete d->PrintOwner;
  else
    delete d->Frame;
}

TImageFrame* PlotWidget::frame() const { return d->Frame; }

// --- Set ranges and settings ---------------------------------------------------------

void PlotWidget::setXRange(double start, double end) {
  if (!std::isfinite(start) || !std::isfinite(end)) {
    qWarning("PlotWidget::setXRange: the range %g to %g is not finite; it stays", start, end);
    return;
  }
  PlotWidgetPrivate::TAxisSettings& s = d->X;
  // Set even when the numbers stay the same: from now on the first data no longer fits this axis.
  s.RangeSet = true;
  // The single | makes both assignments run. With ||, going from 0..1 to 2..5 would stop after the
  // start and leave the end at 1.
  const bool changed = Assign(s.Start, start) | Assign(s.End, end);
  // Done even when the set range is unchanged, so setting 0..10 again after zooming to 4..6 shows
  // 0..10, without xRangeChanged(). The settings keep the numbers as given, while the axis applies
  // its own range rule.
  if (d->HasAxes()) d->Axis(0).SetRange(start, end);
  d->Changed();
  if (changed) emit xRangeChanged(start, end);
}

// Follows the same rules as setXRange(), on axis 1.
void PlotWidget::setYRange(double start, double end) {
  if (!std::isfinite(start) || !std::isfinite(end)) {
    qWarning("PlotWidget::setYRange: the range %g to %g is not finite; it stays", start, end);
    return;
  }
  PlotWidgetPrivate::TAxisSettings& s = d->Y;
  s.RangeSet = true;
  const bool changed = Assign(s.Start, start) | Assign(s.End, end);
  if (d->HasAxes()) d->Axis(1).SetRange(start, end);
  d->Changed();
  if (changed) emit yRangeChanged(start, end);
}

double PlotWidget::xStart() const { return d->X.Start; }
// The setters of one end go through the whole range, so they also bring the view back to the other
// set end. Setting 5 and then 10 on a range of 0..1 passes through the falling range 5..1 and
// emits xRangeChanged() twice.
void PlotWidget::setXStart(double v) { setXRange(v, d->X.End); }
double PlotWidget::xEnd() const { return d->X.End; }
void PlotWidget::setXEnd(double v) { setXRange(d->X.Start, v); }
double PlotWidget::yStart() const { return d->Y.Start; }
void PlotWidget::setYStart(double v) { setYRange(v, d->Y.End); }
double PlotWidget::yEnd() const { return d->Y.End; }
void PlotWidget::setYEnd(double v) { setYRange(d->Y.Start, v); }

QString PlotWidget::xTitle() const { return d->X.Title; }
QString PlotWidget::yTitle() const { return d->Y.Title; }

void PlotWidget::setXTitle(const QString& title) {
  if (!Assign(d->X.Title, title)) return;
  // The title takes part in the measured margins, so the axes are placed anew before the repaint.
  d->LayoutAxes();
  d->Changed();
  emit xTitleChanged(title);
}

void PlotWidget::setYTitle(const QString& title) {
  if (!Assign(d->Y.Title, title)) return;
  d->LayoutAxes();
  d->Changed();
  emit yTitleChanged(title);
}

int PlotWidget::xDivisions() const { return d->X.Divisions; }
int PlotWidget::yDivisions() const { return d->Y.Divisions; }

void PlotWidget::setXDivisions(int n) {
  // Out-of-range counts are held without a warning: 0 becomes 1 and 5000 becomes 1000. The signal
  // carries the held number.
  n = std::clamp(n, 1, kDivisionsLimit);
  if (!Assign(d->X.Divisions, n)) return;
  d->AxisSettingChanged(0);
  emit xDivisionsChanged(n);
}

void PlotWidget::setYDivisions(int n) {
  n = std::clamp(n, 1, kDivisionsLimit);
  if (!Assign(d->Y.Divisions, n)) return;
  d->AxisSettingChanged(1);
  emit yDivisionsChanged(n);
}

bool PlotWidget::xLogScale() const { return d->X.Log; }
bool PlotWidget::yLogScale() const { return d->Y.Log; }

void PlotWidget::setXLogScale(bool on) {
  if (!Assign(d->X.Log, on)) return;
  d->AxisSettingChanged(0);
  emit xLogScaleChanged(on);
}

void PlotWidget::setYLogScale(bool on) {
  if (!Assign(d->Y.Log, on)) return;
  d->AxisSettingChanged(1);
  emit yLogScaleChanged(on);
}

int PlotWidget::tickLength() const { return d->Tick; }

void PlotWidget::setTickLength(int pixels) {
  if (pixels < 0 || pixels > kTickLimit)
    qWarning("PlotWidget::setTickLength: %d pixels; held within 0 to %d", pixels, kTickLimit);
  // Clamped after the warning, which thus names the length asked for.
  pixels = std::clamp(pixels, 0, kTickLimit);
  if (!Assign(d->Tick, pixels)) return;
  d->LayoutAxes();
  emit tickLengthChanged(pixels);
}

void PlotWidget::setAxisPlacement(AxisPlacement xPlace, AxisPlacement yPlace, bool xForward,
                                  bool yUp) {
  // Each placement is checked on its own: an unknown x placement keeps the old one, while the y
  // placement and both directions still take effect.
  if (Known(xPlace, "setAxisPlacement")) d->XPlace = xPlace;
  if (Known(yPlace, "setAxisPlacement")) d->YPlace = yPlace;
  d->XForward = xForward;
  d->YUp = yUp;
  d->LayoutAxes();
}

PlotWidget::AxisPlacement PlotWidget::xPlacement() const { return d->XPlace; }
PlotWidget::AxisPlacement PlotWidget::yPlacement() const { return d->YPlace; }
bool PlotWidget::xForward() const { return d->XForward; }
bool PlotWidget::yUp() const { return d->YUp; }

QMargins PlotWidget::plotMargins() const { return d->Margins ? *d->Margins : d->MeasuredMargins(); }

void PlotWidget::setPlotMargins(const QMargins& margins) {
  auto held = [](int v) { return std::clamp(v, 0, kMarginLimit); };
  const QMargins m(held(margins.left()), held(margins.top()), held(margins.right()),
                   held(margins.bottom()));
  if (m != margins)
    qWarning("PlotWidget::setPlotMargins: held within 0 to %d pixels", kMarginLimit);
  // From here on the margins are fixed, and changes of the series names skip the layout until
  // resetPlotMargins() empties the value.
  d->Margins = m;
  d->LayoutAxes();
}

void PlotWidget::resetPlotMargins() {
  d->Margins.reset();
  d->LayoutAxes();
}

// --- Series ----------------------------------------------------------------------------

PlotSeries* PlotWidget::addSeries(const QList<double>& x, const QList<double>& y,
                                  const QString& name) {
  return addSeries(SpanOf(x), SpanOf(y), name);
}

PlotSeries* PlotWidget::addSeries(std::span<const double> x, std::span<const double> y,
                                  const QString& name) {
  PlotSeries* s = d->NewSeries(name, SeriesPen(d->NextColor++));
  PlotSeriesPrivate::Of(*s).Assign(x, y, false);
  // NewSeries() set the name without a signal, so the room for it has to be made here.
  if (!d->Margins && d->LineNames && !name.isEmpty()) d->LayoutAxes();
  d->SeriesChanged(true);
  return s;
}

int PlotWidget::seriesCount() const { return static_cast<int>(d->Series.size()); }

PlotSeries* PlotWidget::series(int index) const {
  if (index < 0 || index >= seriesCount()) return nullptr;
  return d->Series[static_cast<size_t>(index)];
}

bool PlotWidget::removeSeries(PlotSeries* series) {
  // Only pointers are compared, so a series of another plot is refused without being touched.
  const auto at = std::find(d->Series.begin(), d->Series.end(), series);
  if (series == nullptr || at == d->Series.end()) return false;
  // Taken off the list before it is destroyed, so that no fit or paint can meet a dead series.
  d->Series.erase(at);
  delete series;
  if (!d->Margins && d->LineNames) d->LayoutAxes();
  d->SeriesChanged(true);
  return true;
}

void PlotWidget::setXData(const QList<double>& x) {
  // Refills the same vector, so the pointers the series hold to it stay valid.
  d->SharedX.assign(x.begin(), x.end());
  for (PlotSeries* s : d->Series) {
    PlotSeriesPrivate& sd = PlotSeriesPrivate::Of(*s);
    // A non-null pointer marks a series that reads the shared values; its x values have just
    // changed without its own doing. The fit and repaint follow once, after all of them are told.
    if (sd.SharedX != nullptr) sd.ExtentChanged();
  }
  d->SeriesChanged(true);
}

int PlotWidget::addSeries(const QList<double>& y, const QColor& color, const QString& name,
                          bool labelAtStart) {
  // Width 0 makes a cosmetic pen, one pixel wide whatever the painter's scale.
  PlotSeries* s = d->NewSeries(name, QPen(color, 0));
  PlotSeriesPrivate& sd = PlotSeriesPrivate::Of(*s);
  // Points at the plot's vector instead of copying it. The destructor deletes the series before
  // the private part, so the pointer does not outlive its target.
  sd.SharedX = &d->SharedX;
  sd.OwnY.assign(y.begin(), y.end());
  sd.ExtentChanged();
  sd.LabelAtStart = labelAtStart;
  if (!d->Margins && d->LineNames && !name.isEmpty()) d->LayoutAxes();
  d->SeriesChanged(true);
  // The number counts from 1, whereas series() counts from 0: the first series gives 1 here and is
  // series(0).
  return seriesCount();
}

void PlotWidget::clearSeries() {
  std::vector<PlotSeries*> gone;
  // The list is already empty while the series are destroyed. The colour counter is not reset
  // here, so later series carry on in the colour cycle.
  gone.swap(d->Series);
  qDeleteAll(gone);
  if (!d->Margins && d->LineNames) d->LayoutAxes();
  d->SeriesChanged(true);
}

void PlotWidget::clearData() {
  // The series go first, so none is left with y values whose shared x values have vanished.
  clearSeries();
  d->SharedX.clear();
}

// --- Look --------------------------------------------------------------------------------

bool PlotWidget::isSpeedBarVisible() const { return d->SpeedBar; }

void PlotWidget::setSpeedBarVisible(bool on) {
  if (!Assign(d->SpeedBar, on)) return;
  d->LayoutFrame();
  emit speedBarVisibleChanged(on);
}

bool PlotWidget::antialiasedText() const { return d->AntialiasedText; }

void PlotWidget::setAntialiasedText(bool on) {
  if (!Assign(d->AntialiasedText, on)) return;
  d->ApplyLook();
  d->LayoutAxes();
  emit antialiasedTextChanged(on);
}

bool PlotWidget::antialiased() const { return d->Antialiased; }

void PlotWidget::setAntialiased(bool on) {
  if (!Assign(d->Antialiased, on)) return;
  d->Changed();
  emit antialiasedChanged(on);
}

PlotWidget::Readout PlotWidget::readout() const { return d->ReadoutMode; }

void PlotWidget::setReadout(Readout mode) {
  // The order matters: an unknown value must be turned away before Assign() could store it. No
  // repaint is needed, as the read-out appears in a tooltip or the status bar and not in the plot.
  if (!Known(mode, "setReadout") || !Assign(d->ReadoutMode, mode)) return;
  emit readoutModeChanged(mode);
}

bool PlotWidget::isLegendVisible() const { return d->Legend; }

void PlotWidget::setLegendVisible(bool on) {
  if (!Assign(d->Legend, on)) return;
  d->Changed();
  emit legendVisibleChanged(on);
}

Qt::Alignment PlotWidget::legendAlignment() const { return d->LegendAlignment; }

void PlotWidget::setLegendAlignment(Qt::Alignment alignment) {
  // The flags are compared as given, so AlignTop and AlignTop | AlignRight count as a change
  // although both mean the top right.
  if (!LegendPlace(alignment) || !Assign(d->LegendAlignment, alignment)) return;
  d->Changed();
  emit legendAlignmentChanged(alignment);
}

bool PlotWidget::isGridVisible() const { return d->Grid; }

void PlotWidget::setGridVisible(bool on) {
  if (!Assign(d->Grid, on)) return;
  d->Changed();
  emit gridVisibleChanged(on);
}

bool PlotWidget::isMinorGridVisible() const { return d->MinorGrid; }

void PlotWidget::setMinorGridVisible(bool on) {
  if (!Assign(d->MinorGrid, on)) return;
  d->Changed();
  emit minorGridVisibleChanged(on);
}

bool PlotWidget::lineNamesVisible() const { return d->LineNames; }

void PlotWidget::setLineNamesVisible(bool on) {
  if (!Assign(d->LineNames, on)) return;
  if (!d->Margins) d->LayoutAxes();
  // Needed even with fixed margins, where no layout runs but the names still appear or vanish.
  d->Changed();
  emit lineNamesVisibleChanged(on);
}

// --- Drawing ----------------------------------------------------------------------------

void PlotWidget::replot() {
  // Changes made directly through frame() do not reach Changed(), so the held picture must be
  // dropped here. repaint() then paints at once instead of waiting for the event loop.
  d->ForgetShown();
  repaint();
}

QSize PlotWidget::sizeHint() const { return QSize(480, 360); }

QSize PlotWidget::minimumSizeHint() const { return QSize(160, 120); }

void PlotWidget::paintEvent(QPaintEvent* event) {
  // The held picture was painted with the margins its labels need; every
  // change that could move them forgets it.
  if (!d->Shown.Valid) TControlBridge::Safe([this] { d->Prepare(); });
  // Straight onto the widget: one pass at the screen's density.
  QPainter painter(this);
  painter.setClipRegion(event->region());
  // The picture starts below the speed bar, so its own coordinates are shifted down by that
  // height.
  painter.translate(0, d->PictureTop());
  d->PaintShown(painter);
  // The drag points are in widget coordinates, so the shift must be undone first. The box lies
  // over the held picture, which need not be prepared again as the box grows.
  painter.resetTransform();
  if (d->Drag == PlotWidgetPrivate::dgBox) {
    // The rectangle being dragged, in the palette's highlight.
    QColor fill = palette().color(QPalette::Highlight);
    fill.setAlpha(48);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 0));
    painter.setBrush(fill);
    // Dragging up or to the left, say from (200, 150) to (80, 40), gives a negative size, which
    // normalized() turns round.
    painter.drawRect(QRect(d->DragFrom, d->DragTo).normalized());
  }
}

void PlotWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Qt's own events: an error goes to the application's error report.
  TControlBridge::Safe([this] { d->LayoutFrame(); });
}

void PlotWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  const QEvent::Type t = event->type();
  if (t != QEvent::PaletteChange && t != QEvent::FontChange && t != QEvent::StyleChange) return;
  TControlBridge::Safe([this, t] {
    // The look comes before the layout, since the margins are measured from the font. New colours
    // move no text, so a palette change skips the layout and only repaints.
    d->ApplyLook();
    if (t != QEvent::PaletteChange) d->LayoutAxes();
    d->Changed();
  });
}

}  // namespace korvane
