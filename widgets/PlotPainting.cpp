// The plot widget's drawing: the scene of its axes, titles, grid, series
// and legend (graph/layout/PlotScene.h) laid out in the widget's font and
// palette, painted with a QPainter once at the density of the device it
// goes to (the screen at its device pixel ratio, a picture, a page).
#include <QFontInfo>
#include <QPainter>
#include <cmath>
#include <vector>

#include "graph/axis/AxisStep.h"
#include "graph/frame/ImageFrame.h"
#include "graph/frame/PlotQtText.h"
#include "graph/frame/VectorPainter.h"
#include "graph/layout/PlotScene.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "widgets/PlotPalette.h"
#include "widgets/PlotPlacement.h"
#include "widgets/PlotSeriesPrivate.h"
#include "widgets/PlotWidgetPrivate.h"

namespace korvane {

namespace {

// Any style without a case here, such as Qt::CustomDashLine, is taken as solid.
TDashStyle DashOf(Qt::PenStyle S) {
  switch (S) {
    case Qt::DashLine: return TDashStyle::Dash;
    case Qt::DotLine: return TDashStyle::Dot;
    case Qt::DashDotLine: return TDashStyle::DashDot;
    case Qt::DashDotDotLine: return TDashStyle::DashDotDot;
    default: return TDashStyle::Solid;
  }
}

TMarkerShape ShapeOf(PlotSeries::Marker M) {
  switch (M) {
    case PlotSeries::Circle: return TMarkerShape::Circle;
    case PlotSeries::Square: return TMarkerShape::Square;
    case PlotSeries::Diamond: return TMarkerShape::Diamond;
    case PlotSeries::Cross: return TMarkerShape::Cross;
    case PlotSeries::Plus: return TMarkerShape::Plus;
    case PlotSeries::Triangle: return TMarkerShape::Triangle;
    default: return TMarkerShape::None;
  }
}

// Left is tested before centre and bottom before middle; where no flag of a direction is set, the
// legend goes right or top. Qt::AlignCenter, which holds both centre flags, gives Centre and
// Middle.
TLegendAlignment AlignmentOf(Qt::Alignment A) {
  TLegendAlignment L;
  L.Horizontal = A & Qt::AlignLeft      ? THorizontalPlace::Left
                 : A & Qt::AlignHCenter ? THorizontalPlace::Centre
                                        : THorizontalPlace::Right;
  L.Vertical = A & Qt::AlignBottom    ? TVerticalPlace::Bottom
               : A & Qt::AlignVCenter ? TVerticalPlace::Middle
                                      : TVerticalPlace::Top;
  return L;
}

// Qt's hairline (a pen of width 0) is one device pixel at any density.
TSceneSeries SceneOf(const PlotSeriesPrivate& S, const TScenePlacement& P, double Scale) {
  TSceneSeries s;
  s.Name = S.Name.toUtf8().toStdString();
  s.Points = P.Points;
  s.RunEnds = P.RunEnds;
  // At Scale 2 a width of 0 becomes 0.5 picture pixels, which that density paints as one device
  // pixel.
  const double width = S.Pen.widthF() > 0 ? S.Pen.widthF() : 1 / Scale;
  s.Line = {QColorToColor(S.Pen.color()), width, DashOf(S.Pen.style())};
  s.LineVisible = S.LineVisible;
  s.Markers = P.Markers;
  s.Marker.Shape = ShapeOf(S.Marker);
  s.Marker.Size = S.MarkerSize;
  s.Marker.Color = s.Line.Color;
  // Unlike the line, the marker's strokes are held at one picture pixel or more, so a hairline pen
  // gives 1 here at any Scale.
  s.Marker.LineWidth = std::max(1.0, S.Pen.widthF());
  return s;
}

}  // namespace

QFont PlotWidgetPrivate::PlotFont() const {
  QFont font = q->font();
  // A font set in points has no pixel size of its own, so QFontInfo supplies the resolved one.
  // Fixed in pixels, the text does not change size with the dots per inch of the device.
  font.setPixelSize(QFontInfo(font).pixelSize());
  return font;
}

TPlacedLines PlotWidgetPrivate::LinesOf(const PlotSeriesPrivate& S, double Scale) const {
  // One output pixel, solid, aliased: the exact pixels of the frame's rule.
  const double width = S.Pen.widthF();
  // A width of 1 at Scale 2 covers two device pixels and so is placed as Fine, while a width of 0
  // is one pixel at any Scale.
  const bool pixel =
      !Antialiased && S.Pen.style() == Qt::SolidLine && (width == 0 || (Scale == 1 && width <= 1));
  return pixel ? TPlacedLines::PixelLines : TPlacedLines::Fine;
}

std::optional<TLineLabel<TPointF>> PlotWidgetPrivate::LineName(const PlotSeriesPrivate& S,
                                                               const TTextMetrics& M) const {
  if (!LineNames || S.Name.isEmpty()) return std::nullopt;
  // The first or last point with a place, beside the axis on that side.
  const std::span<const double> xs = S.X(), ys = S.Y();
  std::optional<Extended> row;
  // Searches from the labelled end inward: with five points and the label at the end, i runs 4, 3,
  // 2 and so on until a point has a finite x and a finite row.
  for (size_t k = 0; k < xs.size() && !row; ++k) {
    const size_t i = S.LabelAtStart ? k : xs.size() - 1 - k;
    const Extended y = Axis(1).ValueToYF(ys[i]);
    if (std::isfinite(xs[i]) && std::isfinite(y)) row = y;
  }
  if (!row) return std::nullopt;
  const bool left = S.LabelAtStart;
  const TAxisCore& side = Axis(left ? Frame->LeftLabelAxis : Frame->RightLabelAxis).Core;
  const Extended value = Axis(1).YToValue(*row);
  const std::string text = S.Name.toUtf8().toStdString();
  const int32_t x0 = LabelOuterX(side, left, value, M);
  const int32_t x1 = left ? x0 - 2 * Tick : x0 + 2 * Tick;
  // A name on the left ends at x1, one on the right starts there. With x0 at 40 and Tick 5, a left
  // name has x1 at 30, and a text 25 wide starts at 5.
  const Extended at = left ? x1 - M.TextWidth(text) : x1;
  return TLineLabel<TPointF>{{static_cast<Extended>(x0), *row},
                             {static_cast<Extended>(x1), *row},
                             text,
                             {at, *row - M.TextHeight(text) / 2}};
}

TPlotScene PlotWidgetPrivate::Scene(const TTextMetrics& Metrics, double Scale,
                                    std::vector<TScenePlacement>& Placed) const {
  for (int i = 0; i < 2; ++i) RefreshStep(Axis(i).Core);
  // Sized once, with an entry for hidden series too, so entry i belongs to Series[i] and no entry
  // moves while the scene is built.
  Placed.assign(Series.size(), TScenePlacement());
  std::vector<TSceneSeries> scene;
  for (size_t i = 0; i < Series.size(); ++i) {
    const PlotSeriesPrivate& s = PlotSeriesPrivate::Of(*Series[i]);
    // Skipping makes the scene's indices differ from those of Series: with the second of three
    // series hidden, the third is scene[1] but still Placed[2].
    if (!s.Visible) continue;
    PlaceForScene(Axis(0).Core, Axis(1).Core, s, Area, Scale, LinesOf(s, Scale), Placed[i]);
    scene.push_back(SceneOf(s, Placed[i], Scale));
    scene.back().Label = LineName(s, Metrics);
  }
  TPlotLook look;
  look.Colors = PlotColorsOf(q->palette());
  look.Titles = TTitlePlacement::Apart;
  look.Ticks.DecadeMinors = true;
  look.Grid = {Grid, MinorGrid};
  look.Legend = Legend;
  look.LegendAlignment = AlignmentOf(LegendAlignment);
  look.Clip = true;
  const QSize size = PictureSize();
  return LayoutScene(size.width(), size.height(), Axis(0).Core, Axis(1).Core, std::move(scene),
                     look, Metrics);
}

TPlotScene PlotWidgetPrivate::SceneFor(const QPainter& P, const QFont& Font,
                                       std::vector<TScenePlacement>& Placed) const {
  // The font must be set before the metrics measure through Texts. PaintScene hands the same cache
  // to the painter, so both must be given the same font.
  Texts.Use(Font, TTextEncoding::Utf8);
  const TPlotTextMetrics metrics(Texts);
  // Placed at the density of the device: the screen's device pixels, a
  // page's points.
  const double scale = P.device() != nullptr ? P.device()->devicePixelRatioF() : 1;
  return Scene(metrics, scale, Placed);
}

void PlotWidgetPrivate::PaintScene(QPainter& P, const QFont& Font, const TPlotScene& Scene) const {
  P.setRenderHint(QPainter::TextAntialiasing, AntialiasedText);
  P.setRenderHint(QPainter::Antialiasing, Antialiased);
  // The encoding has to match the names, which SceneOf and LineName write as UTF-8, and the one
  // SceneFor sets on Texts.
  TVectorPainter painter(P, TTextEncoding::Utf8);
  painter.SetTextFont(Font);
  painter.SetTextCache(&Texts);
  painter.Scene(Scene);
}

void PlotWidgetPrivate::Paint(QPainter& P) const {
  // Without axes there is nothing to lay out, so the whole picture is just filled with the ground
  // colour.
  if (!HasAxes()) {
    P.fillRect(QRect(QPoint(0, 0), PictureSize()),
               ColorToQColor(PlotColorsOf(q->palette()).Background));
    return;
  }
  const QFont font = PlotFont();
  std::vector<TScenePlacement> placed;
  PaintScene(P, font, SceneFor(P, font, placed));
}

// Gathers what decides the pixels outside the clip rectangle. The points of the series are left
// out on purpose: new data alone then leaves the surroundings equal, and PaintAfresh can repaint
// the inside only.
PlotWidgetPrivate::TSurroundings PlotWidgetPrivate::SurroundingsOf(const TPlotScene& Scene,
                                                                   const QFont& Font, qreal Ratio,
                                                                   bool Antialiased,
                                                                   bool AntialiasedText) {
  TSurroundings s{Scene.Width, Scene.Height, Scene.Colors, Scene.Grid,
                  Scene.Axes,  Scene.Clip,   Scene.Legend, {},
                  Font,        Ratio,        Antialiased,  AntialiasedText};
  // The names stand beside the axis, outside the clip rectangle, so one that moves with its last
  // point has to force a full paint.
  for (const TSceneSeries& series : Scene.Series) s.Labels.push_back(series.Label);
  return s;
}

void PlotWidgetPrivate::PaintAfresh(QPainter& P, bool Kept) const {
  if (!HasAxes()) {
    Paint(P);
    // The picture now holds bare ground; with no surroundings on record, the next paint with axes
    // compares unequal and is a full one.
    Shown.Around.reset();
    return;
  }
  const QFont font = PlotFont();
  std::vector<TScenePlacement> placed;
  const TPlotScene scene = SceneFor(P, font, placed);
  const qreal ratio = Shown.Picture.devicePixelRatio();
  TSurroundings around = SurroundingsOf(scene, font, ratio, Antialiased, AntialiasedText);
  // Where the picture holds a paint with the same surroundings, only the
  // rectangle the series are cut at is painted again: the pixels around it
  // would come out as they are. The rectangle's edges are those of device
  // pixels at a whole device pixel ratio.
  if (Kept && scene.Clip && Shown.Around == around && ratio == std::floor(ratio)) {
    const TPlotRect& r = *scene.Clip;
    // A QRect made from two corners includes both: Left 10 and Right 12 cover columns 10, 11 and
    // 12.
    P.setClipRect(QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)));
  }
  PaintScene(P, font, scene);
  Shown.Around = std::move(around);
}

void PlotWidgetPrivate::PaintShown(QPainter& P) const {
  const qreal ratio = P.device() != nullptr ? P.device()->devicePixelRatioF() : 1;
  const QSize size = PictureSize();
  // Rounded up so that a part of a pixel at the edge is still covered: 401 by 300 at a ratio of
  // 1.5 needs 602 by 450.
  const QSize pixels(static_cast<int>(std::ceil(size.width() * ratio)),
                     static_cast<int>(std::ceil(size.height() * ratio)));
  if (pixels.isEmpty()) return;
  const TPlotColors colors = PlotColorsOf(q->palette());
  if (!Shown.Valid || Shown.Picture.size() != pixels || Shown.Picture.devicePixelRatio() != ratio ||
      !(Shown.Colors == colors)) {
    // The ground is opaque: the picture needs no alpha channel.
    const bool kept = Shown.Picture.size() == pixels;
    // A new QImage starts with undefined pixels, so kept is false for it and PaintAfresh paints
    // all of it.
    if (!kept) Shown.Picture = QImage(pixels, QImage::Format_RGB32);
    // Set before the painter is opened, which takes its scaling from it; SceneFor and PaintAfresh
    // read it back as well.
    Shown.Picture.setDevicePixelRatio(ratio);
    QPainter painter(&Shown.Picture);
    // A change of palette keeps the size and so passes kept as true, but the colours are part of
    // the surroundings and still bring a full paint.
    PaintAfresh(painter, kept);
    Shown.Colors = colors;
    Shown.Valid = true;
  }
  P.drawImage(QPointF(0, 0), Shown.Picture);
}

// Paints into an image of its own through Paint, leaving Shown and its record of surroundings as
// they were for the next PaintShown.
QImage PlotWidgetPrivate::Render(qreal Ratio) const {
  const QSize size = PictureSize();
  QImage image(QSize(static_cast<int>(std::ceil(size.width() * Ratio)),
                     static_cast<int>(std::ceil(size.height() * Ratio))),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(Ratio);
  QPainter painter(&image);
  Paint(painter);
  return image;
}

PlotWidgetPrivate::TFramePicture::TFramePicture(PlotWidgetPrivate& D) : FD(D) {
  if (FD.Image == nullptr) return;
  // Prepare runs before Render, which draws the plot as it then stands; at a ratio of 1 an image
  // pixel is a picture pixel.
  FD.Prepare();
  FD.Image->SetPicture(FD.Render(1));
}

PlotWidgetPrivate::TFramePicture::~TFramePicture() {
  // The frame's image has the plot's picture only during this object's life; afterwards it is cut
  // down to a single pixel.
  if (FD.Image != nullptr) FD.Image->SetPictureSize(1, 1);
}

}  // namespace korvane
