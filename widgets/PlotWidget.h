// PlotWidget: a plot with two axes and any number of data series.
#pragma once

#include <QImage>
#include <QList>
#include <QMargins>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <span>

#include "widgets/KorvaneWidgetsExport.h"
#include "widgets/PlotSeries.h"

class QMenu;

namespace korvane {

class PlotWidgetPrivate;
class TImageFrame;

/// \brief A plot with an x and a y axis, linear or logarithmic, and any
/// number of data series, each with its own x and y values.
///
/// \code
/// auto* plot = new korvane::PlotWidget;
/// plot->addSeries(x, sinx, "sin x");
/// plot->addSeries(t, cost, "cos t")->setMarker(korvane::PlotSeries::Circle, 5);
/// plot->setXTitle("time (s)");
/// plot->setLegendVisible(true);
/// window.setCentralWidget(plot);
/// \endcode
///
/// The first data given fits the view of an axis whose range the program
/// has not set (rescaleAxes() does it on demand, setAutoRescale() on every
/// change). Lines and markers are clipped at the edges of the plot. The
/// plot takes its colours from the widget's palette and its text from the
/// widget's font, and follows changes of both; it is painted once at the
/// screen's device pixel ratio.
///
/// With interactive() on (the default) the wheel zooms about the mouse,
/// dragging with the left button pans, dragging a rectangle with the right
/// button (or with Ctrl and the left) zooms into it, a double click shows
/// the set ranges again, and back() and forward() walk the views shown
/// (Backspace, Alt+Left, Alt+Right). With the keyboard focus, + and - zoom,
/// the arrows pan and Home shows the set ranges. Every view goes through
/// the axes' own range rules.
///
/// While the mouse is over the plot, its position is given in graph
/// coordinates, in the axes' label format: by cursorMoved() and
/// readoutChanged(), and shown as the readout() property says. The context
/// menu offers the export formats (PNG, EPS, PDF, SVG, BMP, JPEG), printing
/// and the view history.
///
/// The widget draws through a plot frame (frame()), which holds the axes
/// and the print and file dialogs.
class KORVANE_WIDGETS_EXPORT PlotWidget : public QWidget {
  Q_OBJECT
  /// The value at the start (left end) of the x axis in the set range.
  Q_PROPERTY(double xStart READ xStart WRITE setXStart NOTIFY xRangeChanged)
  /// The value at the end (right end) of the x axis in the set range.
  Q_PROPERTY(double xEnd READ xEnd WRITE setXEnd NOTIFY xRangeChanged)
  /// The value at the start (bottom end) of the y axis in the set range.
  Q_PROPERTY(double yStart READ yStart WRITE setYStart NOTIFY yRangeChanged)
  /// The value at the end (top end) of the y axis in the set range.
  Q_PROPERTY(double yEnd READ yEnd WRITE setYEnd NOTIFY yRangeChanged)
  /// The title of the x axis, centred below it.
  Q_PROPERTY(QString xTitle READ xTitle WRITE setXTitle NOTIFY xTitleChanged)
  /// The title of the y axis, centred beside it and turned.
  Q_PROPERTY(QString yTitle READ yTitle WRITE setYTitle NOTIFY yTitleChanged)
  /// The wanted number of intervals between labels of the x axis.
  Q_PROPERTY(int xDivisions READ xDivisions WRITE setXDivisions NOTIFY xDivisionsChanged)
  /// The wanted number of intervals between labels of the y axis.
  Q_PROPERTY(int yDivisions READ yDivisions WRITE setYDivisions NOTIFY yDivisionsChanged)
  /// Whether the x axis is logarithmic where its range allows it.
  Q_PROPERTY(bool xLogScale READ xLogScale WRITE setXLogScale NOTIFY xLogScaleChanged)
  /// Whether the y axis is logarithmic where its range allows it.
  Q_PROPERTY(bool yLogScale READ yLogScale WRITE setYLogScale NOTIFY yLogScaleChanged)
  /// The length of the ticks in pixels.
  Q_PROPERTY(int tickLength READ tickLength WRITE setTickLength NOTIFY tickLengthChanged)
  /// Whether mouse and keys change the view.
  Q_PROPERTY(bool interactive READ isInteractive WRITE setInteractive NOTIFY interactiveChanged)
  /// Whether the row of output buttons stands above the plot.
  Q_PROPERTY(bool speedBarVisible READ isSpeedBarVisible WRITE setSpeedBarVisible NOTIFY
                 speedBarVisibleChanged)
  /// Whether texts are antialiased.
  Q_PROPERTY(bool antialiasedText READ antialiasedText WRITE setAntialiasedText NOTIFY
                 antialiasedTextChanged)
  /// Whether series lines and markers are antialiased.
  Q_PROPERTY(bool antialiased READ antialiased WRITE setAntialiased NOTIFY antialiasedChanged)
  /// Where the read-out of the mouse position is shown.
  Q_PROPERTY(
      korvane::PlotWidget::Readout readout READ readout WRITE setReadout NOTIFY readoutModeChanged)
  /// Whether the legend is shown.
  Q_PROPERTY(
      bool legendVisible READ isLegendVisible WRITE setLegendVisible NOTIFY legendVisibleChanged)
  /// The corner or edge of the plot where the legend stands.
  Q_PROPERTY(Qt::Alignment legendAlignment READ legendAlignment WRITE setLegendAlignment NOTIFY
                 legendAlignmentChanged)
  /// Whether grid lines stand at the labels.
  Q_PROPERTY(bool gridVisible READ isGridVisible WRITE setGridVisible NOTIFY gridVisibleChanged)
  /// Whether grid lines stand at the minor ticks.
  Q_PROPERTY(bool minorGridVisible READ isMinorGridVisible WRITE setMinorGridVisible NOTIFY
                 minorGridVisibleChanged)
  /// Whether the names of the series stand beside their lines' ends.
  Q_PROPERTY(bool lineNamesVisible READ lineNamesVisible WRITE setLineNamesVisible NOTIFY
                 lineNamesVisibleChanged)
  /// Whether every change of the data fits the ranges to it.
  Q_PROPERTY(bool autoRescale READ autoRescale WRITE setAutoRescale NOTIFY autoRescaleChanged)

 public:
  /// Where the read-out of the mouse position is shown.
  enum Readout : int {
    NoReadout,  ///< nowhere: the signals only
    ToolTipReadout,  ///< as a tooltip beside the mouse
    StatusBarReadout,  ///< in the window's status bar
    AutomaticReadout,  ///< in the status bar of a QMainWindow that has one, else as a tooltip
  };
  Q_ENUM(Readout)

  /// Where an axis lies across the other one.
  enum AxisPlacement : int {
    AtStart,  ///< where the other axis starts (the bottom or the left edge)
    AtEnd,  ///< where the other axis ends (the top or the right edge)
    AtZero,  ///< through the other axis's 0, when its range has it
  };
  Q_ENUM(AxisPlacement)

  /// \brief A file format of the context menu: its name, file pattern and
  /// extension, and how a plot widget writes it.
  struct ExportFormat {
    QString name;  ///< the name in the menu and the file dialog
    QString pattern;  ///< the file dialog's pattern, "*.png"
    QString suffix;  ///< the extension without its dot, "png"
    /// Writes the plot into the file, raising a std::exception on failure.
    std::function<void(PlotWidget& plot, const QString& fileName)> write;
  };
  /// The formats every plot widget offers, in menu order: PNG, EPS, PDF,
  /// SVG, BMP and JPEG to begin with; a program may add its own.
  static QList<ExportFormat>& exportFormats();

  /// A plot with the ranges 0 to 1, no data, interactive.
  explicit PlotWidget(QWidget* parent = nullptr);
  ~PlotWidget() override;

  /// The plot frame the widget draws through, for what the widget does not
  /// offer (call replot() after a change); nullptr once someone else
  /// destroyed it.
  TImageFrame* frame() const;

  /// \name Set ranges and the axes' settings
  /// A range is given in axis order: the start value at the start of the
  /// axis (left, bottom). Setting it also shows it.
  /// @{

  /// Sets the x range.
  void setXRange(double start, double end);
  /// Sets the y range.
  void setYRange(double start, double end);
  /// The value at the start of the x axis in the set range.
  double xStart() const;
  /// Sets the start of the x range.
  void setXStart(double v);
  /// The value at the end of the x axis in the set range.
  double xEnd() const;
  /// Sets the end of the x range.
  void setXEnd(double v);
  /// The value at the start of the y axis in the set range.
  double yStart() const;
  /// Sets the start of the y range.
  void setYStart(double v);
  /// The value at the end of the y axis in the set range.
  double yEnd() const;
  /// Sets the end of the y range.
  void setYEnd(double v);
  /// The title of the x axis.
  QString xTitle() const;
  /// Sets the title of the x axis; every character of it is shown.
  void setXTitle(const QString& title);
  /// The title of the y axis.
  QString yTitle() const;
  /// Sets the title of the y axis; every character of it is shown.
  void setYTitle(const QString& title);
  /// The wanted number of intervals between labels of the x axis.
  int xDivisions() const;
  /// Sets the wanted number of intervals between x labels (1 to 1000).
  void setXDivisions(int n);
  /// The wanted number of intervals between labels of the y axis.
  int yDivisions() const;
  /// Sets the wanted number of intervals between y labels (1 to 1000).
  void setYDivisions(int n);
  /// Whether the x axis is logarithmic where its range allows it.
  bool xLogScale() const;
  /// Makes the x axis logarithmic when the range allows it (same sign,
  /// enough decades for the divisions).
  void setXLogScale(bool on);
  /// Whether the y axis is logarithmic where its range allows it.
  bool yLogScale() const;
  /// Makes the y axis logarithmic when the range allows it.
  void setYLogScale(bool on);
  /// The length of the ticks in pixels.
  int tickLength() const;
  /// Sets the length of the ticks (0 to 100 pixels; ticks stand outward).
  void setTickLength(int pixels);
  /// Places the axes: the x axis where the y axis starts, ends or has 0,
  /// the y axis likewise; the x axis left to right (xForward) or the
  /// reverse; the y axis upward (yUp) or downward. An unknown placement
  /// keeps the old one, with a warning.
  void setAxisPlacement(korvane::PlotWidget::AxisPlacement xPlace,
                        korvane::PlotWidget::AxisPlacement yPlace, bool xForward, bool yUp);
  /// Where the x axis lies.
  AxisPlacement xPlacement() const;
  /// Where the y axis lies.
  AxisPlacement yPlacement() const;
  /// Whether the x axis runs left to right.
  bool xForward() const;
  /// Whether the y axis runs upward.
  bool yUp() const;

  /// The room around the axes in pixels. Until set, it is measured from the
  /// font, the labels and the titles.
  QMargins plotMargins() const;
  /// Sets the room around the axes (each side 0 to 10000 pixels).
  void setPlotMargins(const QMargins& margins);
  /// Measures the room around the axes again from the font and the titles.
  void resetPlotMargins();
  /// @}

  /// \name Series
  /// @{

  /// Adds a series of the points (x[i], y[i]) with the next colour of the
  /// plot's colour cycle; the values are copied. The plot owns the series.
  PlotSeries* addSeries(const QList<double>& x, const QList<double>& y,
                        const QString& name = QString());
  /// \overload
  PlotSeries* addSeries(std::span<const double> x, std::span<const double> y,
                        const QString& name = QString());
  /// The number of series.
  int seriesCount() const;
  /// Series \a index, 0 for the first; nullptr outside 0 to seriesCount() - 1.
  PlotSeries* series(int index) const;
  /// Removes and destroys a series of this plot; false for any other.
  bool removeSeries(PlotSeries* series);

  /// Sets the x values shared by the series that addSeries(y, ...) adds
  /// (and have not been given their own x values since).
  void setXData(const QList<double>& x);
  /// Adds a series over the shared x values of setXData(); returns its
  /// number, 1 for the first series. \a labelAtStart puts its name beside
  /// the first point when lineNamesVisible() is on.
  int addSeries(const QList<double>& y, const QColor& color = Qt::black,
                const QString& name = QString(), bool labelAtStart = false);
  /// Removes every series; the shared x values stay.
  void clearSeries();
  /// Removes every series and the shared x values.
  void clearData();
  /// @}

  /// \name The view: the ranges the axes show now
  /// @{

  /// Whether mouse and keys change the view.
  bool isInteractive() const;
  /// Lets mouse and keys change the view (and take the keyboard focus).
  void setInteractive(bool on);
  /// Zooms about the point \a at of the plot's picture (widget pixels below
  /// the speed bar): \a factor below 1 shows less, above 1 more.
  void zoom(const QPointF& at, double factor);
  /// Moves the view by \a delta pixels (the graph follows the mouse).
  void pan(const QPointF& delta);
  /// Zooms into the rectangle \a rect of the plot's picture.
  void zoomTo(const QRectF& rect);
  /// Whether every change of the data fits the ranges to it.
  bool autoRescale() const;
  /// Fits the ranges to the data at every change of it (and now).
  void setAutoRescale(bool on);
  /// Whether there is an earlier view to go back to.
  bool canGoBack() const;
  /// Whether there is a later view to go forward to.
  bool canGoForward() const;
  /// @}

  /// \name Look
  /// @{

  /// Whether the row of output buttons is shown.
  bool isSpeedBarVisible() const;
  /// Shows or hides the row of output buttons above the plot (off by
  /// default; the context menu offers the same).
  void setSpeedBarVisible(bool on);
  /// Whether texts are antialiased.
  bool antialiasedText() const;
  /// Antialiases texts (on by default).
  void setAntialiasedText(bool on);
  /// Whether series lines and markers are antialiased.
  bool antialiased() const;
  /// Antialiases series lines and markers (on by default); off draws exact
  /// one-pixel lines.
  void setAntialiased(bool on);
  /// Where the read-out is shown.
  Readout readout() const;
  /// Sets where the read-out is shown; an unknown value keeps the old one,
  /// with a warning.
  void setReadout(korvane::PlotWidget::Readout mode);
  /// Whether the legend is shown.
  bool isLegendVisible() const;
  /// Shows a legend box inside the plot: a sample of each named series'
  /// line and marker, then its name.
  void setLegendVisible(bool on);
  /// Where the legend stands inside the plot.
  Qt::Alignment legendAlignment() const;
  /// Places the legend inside the plot (top right by default).
  void setLegendAlignment(Qt::Alignment alignment);
  /// Whether grid lines stand at the labels.
  bool isGridVisible() const;
  /// Draws grid lines at the labels, in a light colour of the palette.
  void setGridVisible(bool on);
  /// Whether grid lines stand at the minor ticks.
  bool isMinorGridVisible() const;
  /// Draws grid lines at the minor ticks, lighter than the major ones.
  void setMinorGridVisible(bool on);
  /// Whether the names of the series stand beside their lines' ends.
  bool lineNamesVisible() const;
  /// Writes each series' name beside its last point (or its first, for a
  /// series added with labelAtStart), off by default.
  void setLineNamesVisible(bool on);
  /// @}

  /// \name Output
  /// @{

  /// The plot as it would be saved: one pixel a logical pixel.
  QImage picture() const;
  /// The plot as the screen shows it: at the device pixel ratio.
  QImage screenPicture() const;
  /// Writes the plot as PNG, replacing the file only when it is complete;
  /// false and errorString() on failure.
  bool savePng(const QString& fileName);
  /// Writes the plot as Encapsulated PostScript, one point a pixel, every
  /// item as the screen shows it. Its texts are Latin-1: a character that
  /// Latin-1 cannot hold (Ω, θ, →) is written as "?".
  bool saveEps(const QString& fileName);
  /// Writes the plot in \a format.
  bool saveFile(const ExportFormat& format, const QString& fileName);
  /// Why the last save failed.
  QString errorString() const;
  /// A new context menu: "Save as" each export format, printing, and the
  /// view history. The caller owns it.
  QMenu* createContextMenu();
  /// @}

  /// The size the plot would like.
  QSize sizeHint() const override;
  /// The smallest size the plot can be drawn in.
  QSize minimumSizeHint() const override;

 public slots:
  /// Draws the plot now (changes draw at the next turn of the event loop).
  void replot();
  /// Shows the set ranges again.
  void resetView();
  /// Sets both ranges to cover the finite values of every visible series,
  /// their ends on labels; a logarithmic axis covers the positive (or the
  /// negative) values.
  void rescaleAxes();
  /// Shows the view before the last change of the view.
  void back();
  /// Shows the view that back() left.
  void forward();
  /// Prints the plot with the frame's scaling choice and print dialog.
  void print();

 signals:
  /// The mouse moved over the plot to (\a x, \a y) in graph coordinates.
  void cursorMoved(double x, double y);
  /// The read-out text of the mouse position changed; empty when the mouse
  /// left the plot.
  void readoutChanged(const QString& text);
  /// Zooming, panning, fitting or going back or forward changed the ranges
  /// shown.
  void viewChanged();
  /// The context menu is about to open: add entries to \a menu here.
  void contextMenuAboutToShow(QMenu* menu);
  /// The set x range changed.
  void xRangeChanged(double start, double end);
  /// The set y range changed.
  void yRangeChanged(double start, double end);
  /// The x title changed.
  void xTitleChanged(const QString& title);
  /// The y title changed.
  void yTitleChanged(const QString& title);
  /// The x divisions changed.
  void xDivisionsChanged(int n);
  /// The y divisions changed.
  void yDivisionsChanged(int n);
  /// The x axis was made logarithmic or linear.
  void xLogScaleChanged(bool on);
  /// The y axis was made logarithmic or linear.
  void yLogScaleChanged(bool on);
  /// The tick length changed.
  void tickLengthChanged(int pixels);
  /// Interaction was switched on or off.
  void interactiveChanged(bool on);
  /// The speed bar was shown or hidden.
  void speedBarVisibleChanged(bool on);
  /// Text antialiasing was switched on or off.
  void antialiasedTextChanged(bool on);
  /// Line antialiasing was switched on or off.
  void antialiasedChanged(bool on);
  /// The place of the read-out changed.
  void readoutModeChanged(korvane::PlotWidget::Readout mode);
  /// The legend was shown or hidden.
  void legendVisibleChanged(bool on);
  /// The legend's place changed.
  void legendAlignmentChanged(Qt::Alignment alignment);
  /// The grid was shown or hidden.
  void gridVisibleChanged(bool on);
  /// The minor grid was shown or hidden.
  void minorGridVisibleChanged(bool on);
  /// The names at the lines' ends were shown or hidden.
  void lineNamesVisibleChanged(bool on);
  /// Fitting at every data change was switched on or off.
  void autoRescaleChanged(bool on);

 protected:
  /// \cond internal
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;
  /// \endcond

 private:
  friend class PlotWidgetPrivate;
  std::unique_ptr<PlotWidgetPrivate> d;
};

}  // namespace korvane
