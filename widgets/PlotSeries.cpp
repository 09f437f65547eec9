#include "widgets/PlotSeries.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "widgets/PlotSeriesPrivate.h"
#include "widgets/PlotWidget.h"

namespace korvane {

namespace {

std::span<const double> SpanOf(const QList<double>& V) {
  return std::span<const double>(V.constData(), static_cast<size_t>(V.size()));
}

bool KnownMarker(PlotSeries::Marker M) {
  return M >= PlotSeries::NoMarker && M <= PlotSeries::Triangle;
}

}  // namespace

void PlotSeriesPrivate::Assign(std::span<const double> x, std::span<const double> y, bool Append) {
  const size_t n = std::min(x.size(), y.size());
  if (x.size() != y.size())
    qWarning("PlotSeries: %zu x values and %zu y values; the series takes the first %zu points",
             x.size(), y.size(), n);
  if (SharedX != nullptr) {
    // A series that followed the plot's shared x values has x values of its
    // own from now on, keeping its points when more are appended.
    const std::span<const double> keptX = Append ? X() : std::span<const double>();
    OwnX.assign(keptX.begin(), keptX.end());
    OwnY.resize(keptX.size());
    SharedX = nullptr;
    ExtentChanged();
  }
  if (!Append) {
    // Exactly the size asked for: no room held beyond the points.
    for (std::vector<double>* v : {&OwnX, &OwnY})
      if (v->size() != n) *v = std::vector<double>(n);
    // The facts of x are wanted by every paint (the visible part of sorted
    // x), those of y only by a fit: found when it asks.
    FXFacts.emplace();
    FYFacts.reset();
  } else {
    // The facts of the points there are, extended below.
    XFacts();
    YFacts();
    OwnX.resize(OwnX.size() + n);
    OwnY.resize(OwnY.size() + n);
  }
  // The values copied and their facts found in one pass.
  CopyExtending(*FXFacts, x.first(n), OwnX.data() + OwnX.size() - n);
  if (FYFacts)
    CopyExtending(*FYFacts, y.first(n), OwnY.data() + OwnY.size() - n);
  else
    std::copy(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(n),
              OwnY.end() - static_cast<std::ptrdiff_t>(n));
}

PlotSeries::PlotSeries(PlotWidget* plot)
    : QObject(plot), d(std::make_unique<PlotSeriesPrivate>(plot)) {}

PlotSeries::~PlotSeries() = default;

PlotWidget* PlotSeries::plot() const { return d->Plot; }

void PlotSeries::setData(const QList<double>& x, const QList<double>& y) {
  setData(SpanOf(x), SpanOf(y));
}

void PlotSeries::setData(std::span<const double> x, std::span<const double> y) {
  d->Assign(x, y, false);
  emit dataChanged();
}

void PlotSeries::append(const QList<double>& x, const QList<double>& y) {
  append(SpanOf(x), SpanOf(y));
}

void PlotSeries::append(std::span<const double> x, std::span<const double> y) {
  if (x.empty() && y.empty()) return;
  d->Assign(x, y, true);
  emit dataChanged();
}

void PlotSeries::clear() {
  if (size() == 0 && d->SharedX == nullptr) return;
  d->Assign({}, {}, false);
  emit dataChanged();
}

qsizetype PlotSeries::size() const { return static_cast<qsizetype>(d->Count()); }
std::span<const double> PlotSeries::xData() const { return d->X(); }
std::span<const double> PlotSeries::yData() const { return d->Y(); }

QString PlotSeries::name() const { return d->Name; }

void PlotSeries::setName(const QString& name) {
  if (name == d->Name) return;
  d->Name = name;
  emit nameChanged(name);
}

bool PlotSeries::isVisible() const { return d->Visible; }

void PlotSeries::setVisible(bool on) {
  if (on == d->Visible) return;
  d->Visible = on;
  emit visibleChanged(on);
}

QPen PlotSeries::pen() const { return d->Pen; }

void PlotSeries::setPen(const QPen& pen) {
  if (pen == d->Pen) return;
  d->Pen = pen;
  emit penChanged(pen);
}

PlotSeries::Marker PlotSeries::marker() const { return d->Marker; }
double PlotSeries::markerSize() const { return d->MarkerSize; }

void PlotSeries::setMarker(Marker marker, double size) {
  if (!KnownMarker(marker)) {
    qWarning("PlotSeries::setMarker: %d is no marker; the marker stays", int(marker));
    marker = d->Marker;
  }
  if (!(size > 0) || !std::isfinite(size)) {
    qWarning("PlotSeries::setMarker: a marker size of %g pixels; the size stays", size);
    size = d->MarkerSize;
  }
  // Larger markers than this cover the plot: held there.
  size = std::min(size, 1000.0);
  if (marker == d->Marker && size == d->MarkerSize) return;
  d->Marker = marker;
  d->MarkerSize = size;
  emit markerChanged();
}

void PlotSeries::setMarker(Marker marker) { setMarker(marker, d->MarkerSize); }
void PlotSeries::setMarkerSize(double size) { setMarker(d->Marker, size); }

bool PlotSeries::isLineVisible() const { return d->LineVisible; }

void PlotSeries::setLineVisible(bool on) {
  if (on == d->LineVisible) return;
  d->LineVisible = on;
  emit lineVisibleChanged(on);
}

}  // namespace korvane
