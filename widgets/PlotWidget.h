// PlotWidget: a QWidget over the plot frame TImageFrame: two axes with
// ticks, labels and titles (a logarithmic axis labels 1 to 10 as 1, 1.5, 2,
// 3, 5, 7, 10), data lines with labels, the mouse position in graph
// coordinates, EPS output, saving and printing.
//
//   auto* plot = new korvane::PlotWidget;
//   plot->setXRange(0, 10);
//   plot->setYRange(-1, 1);
//   plot->setXData(x);
//   plot->addSeries(y, Qt::blue, "sin x");
//   window.setCentralWidget(plot);
//
// The picture follows the widget's size: the axes are laid out again for
// it (within plotMargins) and the graph is redrawn, keeping the ranges and
// settings the axes hold. On a high-density screen the graph is painted at
// the screen's device pixel ratio, with the same layout and one-pixel lines
// in logical pixels; the frame's own picture (saved, printed, written as
// EPS) keeps one pixel a pixel. Text is antialiased unless switched off.
//
// The read-out: moving the mouse over the graph emits cursorMoved(x, y) in
// graph coordinates and readoutChanged with the frame's hint text, shown in
// the status bar of the window (a QMainWindow with one) or as a tooltip.
// With interactive on, the wheel zooms about the mouse, dragging pans and
// a double click goes back to the set ranges, each through the axes' own
// range rule. The context menu offers the export formats and printing.
//
// The widget owns the frame and destroys it with itself; frame() reaches
// the frame, its axes and its lines for everything else (then replot()).
#pragma once

#include <QImage>
#include <QList>
#include <QMargins>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "rtl/Types.h"

#include "widgets/KorvaneWidgetsExport.h"

class QMenu;
class QWheelEvent;

namespace korvane {

class TComponentWatch;
class TForm;
class TImage;
class TImageFrame;

class KORVANE_WIDGETS_EXPORT PlotWidget : public QWidget {
  Q_OBJECT
  Q_PROPERTY(double xStart READ xStart WRITE setXStart)
  Q_PROPERTY(double xEnd READ xEnd WRITE setXEnd)
  Q_PROPERTY(double yStart READ yStart WRITE setYStart)
  Q_PROPERTY(double yEnd READ yEnd WRITE setYEnd)
  Q_PROPERTY(QString xTitle READ xTitle WRITE setXTitle)
  Q_PROPERTY(QString yTitle READ yTitle WRITE setYTitle)
  Q_PROPERTY(int xDivisions READ xDivisions WRITE setXDivisions)
  Q_PROPERTY(int yDivisions READ yDivisions WRITE setYDivisions)
  Q_PROPERTY(bool xLogScale READ xLogScale WRITE setXLogScale)
  Q_PROPERTY(bool yLogScale READ yLogScale WRITE setYLogScale)
  Q_PROPERTY(int tickLength READ tickLength WRITE setTickLength)
  Q_PROPERTY(bool interactive READ isInteractive WRITE setInteractive)
  Q_PROPERTY(bool speedBarVisible READ isSpeedBarVisible WRITE setSpeedBarVisible)
  Q_PROPERTY(bool antialiasedText READ antialiasedText WRITE setAntialiasedText)
  Q_PROPERTY(korvane::PlotWidget::Readout readout READ readout WRITE setReadout)

 public:
  // Where the read-out is shown: nowhere (the signals only), as a tooltip,
  // in the window's status bar, or in the status bar when the window is a
  // QMainWindow with one and else as a tooltip.
  enum Readout { NoReadout, ToolTipReadout, StatusBarReadout, AutomaticReadout };
  Q_ENUM(Readout)

  // A file format of the context menu: its name, the file pattern and
  // extension, and how a plot widget writes it (raising on failure).
  struct ExportFormat {
    QString name;
    QString pattern;
    QString suffix;
    std::function<void(PlotWidget& plot, const QString& fileName)> write;
  };
  // The formats every plot widget offers, in menu order: PNG, EPS, PDF,
  // SVG, BMP and JPEG to begin with; a program may add its own.
  static QList<ExportFormat>& exportFormats();

  explicit PlotWidget(QWidget* parent = nullptr);
  ~PlotWidget() override;

  // The frame; nullptr once someone else destroyed it.
  TImageFrame* frame() const { return FFrame; }

  // --- The set ranges and the axes' settings -------------------------------
  // A range is given in axis order: the start value at the start of the
  // axis (left, bottom). Setting it also shows it.
  void setXRange(double start, double end);
  void setYRange(double start, double end);
  double xStart() const { return FX.Start; }
  void setXStart(double v) { setXRange(v, FX.End); }
  double xEnd() const { return FX.End; }
  void setXEnd(double v) { setXRange(FX.Start, v); }
  double yStart() const { return FY.Start; }
  void setYStart(double v) { setYRange(v, FY.End); }
  double yEnd() const { return FY.End; }
  void setYEnd(double v) { setYRange(FY.Start, v); }
  QString xTitle() const { return FX.Title; }
  void setXTitle(const QString& title);
  QString yTitle() const { return FY.Title; }
  void setYTitle(const QString& title);
  // The wanted number of intervals between labels.
  int xDivisions() const { return FX.Divisions; }
  void setXDivisions(int n);
  int yDivisions() const { return FY.Divisions; }
  void setYDivisions(int n);
  // Logarithmic when wanted and the range allows it (same sign, enough
  // decades for the divisions).
  bool xLogScale() const { return FX.Log; }
  void setXLogScale(bool on);
  bool yLogScale() const { return FY.Log; }
  void setYLogScale(bool on);
  // Tick length in pixels; ticks stand outward.
  int tickLength() const { return FTick; }
  void setTickLength(int pixels);
  // Where the axes lie: the x axis on the row where the y axis starts (0),
  // ends (1) or has 0 (2); the y axis likewise; the x axis left to right
  // or the reverse; the y axis upward or downward.
  void setAxisPlacement(int xPlace, int yPlace, bool xForward, bool yUp);

  // The room around the axes, in pixels of the picture. Until set, it is
  // measured from the frame's font and the titles.
  QMargins plotMargins() const;
  void setPlotMargins(const QMargins& margins);
  void resetPlotMargins();

  // --- Data lines ------------------------------------------------------------
  // The x values shared by every series, then the series themselves; each
  // line is drawn up to the shortest one. The frame's rules apply
  // (EGraphError for a series before the x values).
  void setXData(const QList<double>& x);
  // Appends a series; returns its index among the frame's lines (1 and up).
  int addSeries(const QList<double>& y, const QColor& color = Qt::black, const QString& name = QString(),
                bool labelAtStart = false);
  // Removes the series, the x values stay.
  void clearSeries();
  // Removes the x values and the series.
  void clearData();

  // --- The view: the ranges the axes show now ------------------------------
  bool isInteractive() const { return FInteractive; }
  void setInteractive(bool on);
  // Zooms about the picture point At: Factor below 1 shows less, above 1
  // more. Pans by Delta picture pixels (the graph follows the mouse).
  void zoom(const QPointF& at, double factor);
  void pan(const QPointF& delta);

  // --- Look ----------------------------------------------------------------------
  bool isSpeedBarVisible() const { return FSpeedBar; }
  void setSpeedBarVisible(bool on);
  bool antialiasedText() const;
  void setAntialiasedText(bool on);
  Readout readout() const { return FReadout; }
  void setReadout(Readout mode);

  // --- Output ----------------------------------------------------------------------
  // The frame's picture, drawn for the current size (pixels 1:1).
  QImage picture();
  // The picture as the screen shows it: at the device pixel ratio.
  QImage screenPicture();
  // Each writes the file (replacing it only when complete); false and
  // errorString on failure.
  bool savePng(const QString& fileName);
  bool saveEps(const QString& fileName);
  bool saveFile(const ExportFormat& format, const QString& fileName);
  QString errorString() const { return FError; }
  // The context menu: a "Save as" entry for each export format, printing,
  // and going back to the set ranges when interactive. The caller owns it.
  QMenu* createContextMenu();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 public slots:
  // Draws the graph now (setters draw at the next turn of the event loop).
  void replot();
  // Shows the set ranges again.
  void resetView();
  // Prints the picture with the frame's scaling choice and print dialog.
  void print();

 signals:
  void cursorMoved(double x, double y);
  void readoutChanged(const QString& text);
  // Zooming, panning or resetView changed the ranges shown.
  void viewChanged();
  // The context menu is about to open: add entries to it here.
  void contextMenuAboutToShow(QMenu* menu);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TAxisSettings {
    double Start = 0;
    double End = 1;
    QString Title;
    int Divisions = 5;
    bool Log = false;
  };

  void layoutFrame();
  void layoutAxes();
  void scheduleReplot();
  void applyRange(int axis, const TAxisSettings& s);
  // The settings of axis 0 (x) or 1 (y), kept in s and given to the frame.
  void setTitle(int axis, TAxisSettings& s, const QString& title);
  void setDivisions(int axis, TAxisSettings& s, int n);
  void setLogScale(int axis, TAxisSettings& s, bool on);
  // The axis's range set again, so that its step follows a changed setting.
  void rangeAgain(int axis);
  void updateLastPoint();
  void mouseMoved(bool left, int x, int y);
  bool wheeled(QWheelEvent* event);
  void showReadout(const QString& text, int x, int y);
  bool statusBarShown() const;
  void renderDense(double ratio);
  void exportWithDialog(const ExportFormat& format);
  void ensurePrintOwner();

  TImageFrame* FFrame = nullptr;
  TImage* FImage = nullptr;
  std::unique_ptr<TComponentWatch> FWatch;
  TForm* FPrintOwner = nullptr;
  std::unique_ptr<TComponentWatch> FPrintOwnerWatch;

  TAxisSettings FX;
  TAxisSettings FY;
  int FTick = 7;
  int FXPlace = 0;
  int FYPlace = 0;
  bool FXForward = true;
  bool FYUp = true;
  std::optional<QMargins> FMargins;

  bool FInteractive = false;
  bool FSpeedBar = true;
  Readout FReadout = AutomaticReadout;
  bool FReplotPending = false;
  bool FPanning = false;
  QPoint FPanFrom;

  // The picture drawn at the screen's density, and whether the frame has
  // drawn on its own picture since.
  QImage FDense;
  bool FDenseStale = true;
  bool FDrawingDense = false;
  QString FError;
};

}  // namespace korvane
