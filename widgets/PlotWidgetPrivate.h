// What a PlotWidget holds and how its parts reach each other: the frame
// with its axes, the series, the settings, the view history. Not
// installed.
#pragma once

#include <QFont>
#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graph/frame/PlotQtText.h"
#include "graph/layout/PlotScene.h"
#include "graph/layout/PlotStyle.h"
#include "graph/layout/SeriesGeometry.h"
#include "rtl/Types.h"
#include "widgets/PlotPlacement.h"
#include "widgets/PlotWidget.h"

class QPainter;

namespace korvane {

class TComponentWatch;
class TFont;
class TForm;
class TGraphAxis;
class TImage;
class TImageFrame;
class PlotSeriesPrivate;

class PlotWidgetPrivate {
 public:
  explicit PlotWidgetPrivate(PlotWidget* Q);
  ~PlotWidgetPrivate();

  static PlotWidgetPrivate& Of(PlotWidget& P) { return *P.d; }
  static const PlotWidgetPrivate& Of(const PlotWidget& P) { return *P.d; }

  // The set range and settings of one axis, as the program gave them.
  struct TAxisSettings {
    double Start = 0;
    double End = 1;
    QString Title;
    int Divisions = 5;
    bool Log = false;
    // The program set the range (or a fit did): the first data leaves it.
    bool RangeSet = false;
  };

  // The ranges an axis shows, in axis order: one entry of the view history.
  struct TView {
    Extended XStart, XEnd, YStart, YEnd;
    friend bool operator==(const TView&, const TView&) = default;
  };

  // --- Parts ---
  bool HasAxes() const;
  TGraphAxis& Axis(int Index) const;
  TAxisSettings& Settings(int Index) { return Index == 0 ? X : Y; }
  // The top of the plot's picture in the widget: below the speed bar.
  int PictureTop() const;
  QSize PictureSize() const;
  // The rectangle of the axes in picture pixels, as last laid out.
  QRect PlotRect() const { return Area; }

  // --- Layout (PlotLayout.cpp) ---
  void LayoutFrame();
  void LayoutAxes();
  // Lays the axes out again when the labels now need other margins.
  void Prepare();
  // A setting of axis Index changed: given to the axis, its range set again.
  void AxisSettingChanged(int Index);
  QMargins MeasuredMargins() const;
  // The widget's font in the frame's terms, in the palette's text colour.
  void FontOf(TFont& Font) const;
  void ApplyLook();

  // --- Drawing ---
  // Something drawn changed: the plot is painted again at the next turn of
  // the event loop.
  void Changed();
  // The plot's scene (PlotPainting.cpp) measured with Metrics, its series
  // placed for an output of Scale device pixels a picture pixel into
  // Placed, which the scene points into.
  TPlotScene Scene(const TTextMetrics& Metrics, double Scale,
                   std::vector<TScenePlacement>& Placed) const;
  // The plot painted onto Painter, PictureSize() logical pixels.
  void Paint(QPainter& Painter) const;
  // The scene for Painter's device in Font (the plot's font), its series
  // placed into Placed.
  TPlotScene SceneFor(const QPainter& Painter, const QFont& Font,
                      std::vector<TScenePlacement>& Placed) const;
  void PaintScene(QPainter& Painter, const QFont& Font, const TPlotScene& Scene) const;
  // The plot painted into Shown's picture, which holds the last paint when
  // Kept.
  void PaintAfresh(QPainter& Painter, bool Kept) const;
  // The plot on the screen: painted into Shown after a change (or on
  // another density or palette), the picture held shown as it is otherwise
  // (an expose, a box dragged over it, render() at the same density).
  void PaintShown(QPainter& Painter) const;
  // What was painted changed: Shown is painted again when next shown.
  void ForgetShown() const { Shown.Valid = false; }
  // The widget's font at its pixel size, the same on every device (a page
  // of any resolution): what the plot's texts are measured and written in.
  QFont PlotFont() const;
  // How the lines of S are placed for an output of Scale device pixels a
  // picture pixel.
  TPlacedLines LinesOf(const PlotSeriesPrivate& S, double Scale) const;
  // The name of a series beside its line's end, when line names are shown.
  std::optional<TLineLabel<TPointF>> LineName(const PlotSeriesPrivate& S,
                                              const TTextMetrics& Metrics) const;
  // The scene at the given device pixel ratio.
  QImage Render(qreal Ratio) const;
  // The frame's picture made the plot's for saving and printing, while one
  // of these lives; a single pixel otherwise, so that it holds no memory.
  class TFramePicture {
   public:
    explicit TFramePicture(PlotWidgetPrivate& D);
    ~TFramePicture();
    TFramePicture(const TFramePicture&) = delete;
    TFramePicture& operator=(const TFramePicture&) = delete;

   private:
    PlotWidgetPrivate& FD;
  };
  // The plot as an EPS file (PlotEps.cpp); raises on failure.
  void WriteEps(const std::string& FileName);
  void ExportWithDialog(const PlotWidget::ExportFormat& Format);
  // The export format of the file extension Suffix ("eps"), wherever a
  // program has put it in the list; nullptr when it is not there.
  static const PlotWidget::ExportFormat* FormatOf(const QString& Suffix);

  // --- Data ---
  PlotSeries* NewSeries(const QString& Name, const QPen& Pen);
  void SeriesChanged(bool Data);
  void FitNewData();

  // --- The view (PlotView.cpp) ---
  TView CurrentView() const;
  void Show(const TView& View);
  // Remembers the view shown now before a change (one entry for a run of
  // changes of the same gesture, Gesture not 0).
  void Remember(int Gesture = 0);
  void ViewChanged();
  // Zooms about the picture point At, pans by Delta picture pixels.
  void ZoomAbout(QPointF At, double Factor);
  void PanBy(QPointF Delta);
  // The fitted ranges of the visible series; nothing when there are no
  // finite values.
  std::optional<TView> Fit() const;
  void ApplyFit(bool RememberView);

  // --- The read-out (PlotReadout.cpp) ---
  void MouseAt(QPoint WidgetPos);
  void HideReadout();
  QString ReadoutText(Extended X, Extended Y) const;

  PlotWidget* q;
  TImageFrame* Frame = nullptr;
  TImage* Image = nullptr;
  std::unique_ptr<TComponentWatch> Watch;
  TForm* PrintOwner = nullptr;
  std::unique_ptr<TComponentWatch> PrintOwnerWatch;

  TAxisSettings X;
  TAxisSettings Y;
  int Tick = 5;
  PlotWidget::AxisPlacement XPlace = PlotWidget::AtStart;
  PlotWidget::AxisPlacement YPlace = PlotWidget::AtStart;
  bool XForward = true;
  bool YUp = true;
  std::optional<QMargins> Margins;
  QMargins LaidOut;
  QRect Area;

  bool Interactive = true;
  bool SpeedBar = false;
  bool AntialiasedText = true;
  bool Antialiased = true;
  bool Legend = false;
  Qt::Alignment LegendAlignment = Qt::AlignTop | Qt::AlignRight;
  bool Grid = false;
  bool MinorGrid = false;
  bool LineNames = false;
  bool AutoRescale = false;
  PlotWidget::Readout ReadoutMode = PlotWidget::AutomaticReadout;

  std::vector<PlotSeries*> Series;
  std::vector<double> SharedX;
  int NextColor = 0;

  std::vector<TView> History;
  size_t HistoryAt = 0;
  int LastGesture = 0;

  enum TDrag { dgNone, dgPan, dgBox } Drag = dgNone;
  QPoint DragFrom;
  QPoint DragTo;
  bool ReadoutShown = false;
  // The status bar's message before the read-out, and the read-out shown.
  QString StatusBefore;
  QString ShownReadout;

  QString Error;

  // What a paint of a scene draws outside the rectangle its series are cut
  // at, and all that decides those pixels: the same in two paints, the
  // pixels there are the same.
  struct TSurroundings {
    int32_t Width = 0, Height = 0;
    TPlotColors Colors;
    TPlotGrid Grid;
    std::vector<TSceneAxis> Axes;
    std::optional<TPlotRect> Clip;
    std::optional<TLegendLayout> Legend;
    std::vector<std::optional<TLineLabel<TPointF>>> Labels;
    QFont Font;
    qreal Ratio = 1;
    bool Antialiased = false, AntialiasedText = false;
    friend bool operator==(const TSurroundings&, const TSurroundings&) = default;
  };
  static TSurroundings SurroundingsOf(const TPlotScene& Scene, const QFont& Font, qreal Ratio,
                                      bool Antialiased, bool AntialiasedText);

  // The plot as last painted for the screen, in the palette's colours at
  // the time, and the surroundings of that paint (none while the picture
  // holds no whole paint).
  struct TShown {
    QImage Picture;
    TPlotColors Colors;
    bool Valid = false;
    std::optional<TSurroundings> Around;
  };
  mutable TShown Shown;
  // The plot's texts in its font, measured and shaped once while they stay.
  mutable TPlotTextCache Texts;
};

}  // namespace korvane
