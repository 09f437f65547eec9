// PlotSeries: one data series of a PlotWidget, with its own x and y values,
// its pen, its markers and its name.
#pragma once

#include <QList>
#include <QObject>
#include <QPen>
#include <QString>
#include <memory>
#include <span>

#include "widgets/KorvaneWidgetsExport.h"

namespace korvane {

class PlotWidget;
class PlotSeriesPrivate;

/// \brief One data series of a PlotWidget: points (x, y) joined by a line,
/// with optional markers, and a name for the legend.
///
/// A series is made by PlotWidget::addSeries() and belongs to the widget,
/// which destroys it with itself or in PlotWidget::removeSeries().
///
/// \code
/// korvane::PlotSeries* s = plot->addSeries(x, y, "sin x");
/// s->setPen(QPen(Qt::darkBlue, 2, Qt::DashLine));
/// s->setMarker(korvane::PlotSeries::Circle, 6);
/// \endcode
///
/// The values are held as doubles, 16 bytes a point, and drawn as they
/// are: a not-a-number value in x or y breaks the line there (a gap), a
/// point with an infinite value is left out, and the line goes on from the
/// point before it to the point after it. When x and y have different
/// lengths, the series takes as many points as the shorter one has and says
/// so through Qt's message handler (qWarning); no value past the shorter
/// one is read.
class KORVANE_WIDGETS_EXPORT PlotSeries : public QObject {
  Q_OBJECT
  /// The name shown in the legend (and at the line's end when the widget
  /// shows line names).
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
  /// Whether the series is drawn and counts for PlotWidget::rescaleAxes().
  Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
  /// The pen of the line: colour, width and dash style.
  Q_PROPERTY(QPen pen READ pen WRITE setPen NOTIFY penChanged)
  /// The marker drawn at every point.
  Q_PROPERTY(korvane::PlotSeries::Marker marker READ marker WRITE setMarker NOTIFY markerChanged)
  /// The width and height of a marker in pixels.
  Q_PROPERTY(double markerSize READ markerSize WRITE setMarkerSize NOTIFY markerChanged)
  /// Whether the points are joined by a line; false draws the markers only.
  Q_PROPERTY(bool lineVisible READ isLineVisible WRITE setLineVisible NOTIFY lineVisibleChanged)

 public:
  /// The shape drawn at each point, in the colour of the pen.
  enum Marker : int {
    NoMarker,  ///< no marker
    Circle,  ///< a circle
    Square,  ///< a square
    Diamond,  ///< a square standing on a corner
    Cross,  ///< a diagonal cross (x)
    Plus,  ///< an upright cross (+)
    Triangle,  ///< a triangle pointing up
  };
  Q_ENUM(Marker)

  ~PlotSeries() override;

  /// The plot the series belongs to.
  PlotWidget* plot() const;

  /// \name Data
  /// @{

  /// Replaces the points by (x[i], y[i]); the values are copied.
  void setData(const QList<double>& x, const QList<double>& y);
  /// \overload
  void setData(std::span<const double> x, std::span<const double> y);
  /// Adds the points (x[i], y[i]) after the last one: the cost is that of
  /// the points added (the storage grows by doubling), so a series can be
  /// streamed into.
  void append(const QList<double>& x, const QList<double>& y);
  /// \overload
  void append(std::span<const double> x, std::span<const double> y);
  /// Removes every point.
  void clear();
  /// The number of points.
  qsizetype size() const;
  /// The x values, size() of them; valid until the data changes.
  std::span<const double> xData() const;
  /// The y values, size() of them; valid until the data changes.
  std::span<const double> yData() const;
  /// @}

  /// \name Look
  /// @{

  /// The name shown in the legend.
  QString name() const;
  /// Sets the name shown in the legend.
  void setName(const QString& name);
  /// Whether the series is drawn.
  bool isVisible() const;
  /// Shows or hides the series.
  void setVisible(bool on);
  /// The pen of the line.
  QPen pen() const;
  /// Sets the pen: its colour, width and dash style are used on the screen
  /// and in every exported file. The width is in logical pixels; 0 (the
  /// default) is Qt's hairline, one device pixel at any density.
  void setPen(const QPen& pen);
  /// The marker drawn at each point.
  Marker marker() const;
  /// The size of a marker in pixels.
  double markerSize() const;
  /// Sets the marker and its size in pixels; an unknown marker keeps the
  /// old one (with a warning), a size that is not positive and finite keeps
  /// the old size.
  void setMarker(korvane::PlotSeries::Marker marker, double size);
  /// Sets the marker, keeping its size.
  void setMarker(korvane::PlotSeries::Marker marker);
  /// Sets the size of the marker, keeping its shape.
  void setMarkerSize(double size);
  /// Whether the points are joined by a line.
  bool isLineVisible() const;
  /// Joins the points by a line (true, the default) or draws the markers
  /// only (false: a scatter plot).
  void setLineVisible(bool on);
  /// @}

 signals:
  /// The points changed (setData, append, clear).
  void dataChanged();
  /// The name changed.
  void nameChanged(const QString& name);
  /// The series was shown or hidden.
  void visibleChanged(bool visible);
  /// The pen changed.
  void penChanged(const QPen& pen);
  /// The marker or its size changed.
  void markerChanged();
  /// The line was shown or hidden.
  void lineVisibleChanged(bool visible);

 private:
  friend class PlotWidgetPrivate;
  friend class PlotSeriesPrivate;
  explicit PlotSeries(PlotWidget* plot);

  std::unique_ptr<PlotSeriesPrivate> d;
};

}  // namespace korvane
