// The plot widget's drawing: the scene of its axes, titles, grid, series
// and legend (graph/layout/PlotScene.h) laid out in the widget's font and
// palette, painted with a QPainter once at the density of the device it
// goes to (the screen at its device pixel ratio, a picture, a page).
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
#include "widgets/PlotSeriesPrivate.h"
#include "widgets/PlotWidgetPrivate.h"

namespace korvane {

namespace {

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

// Where the lines and markers of one series go: unrounded pixel positions
// of the exact mapping; a value that is not a number, or that an axis
// cannot place, breaks the line, an infinite one is left out.
struct TPlacedSeries {
  std::vector<TPointF> Points;
  std::vector<size_t> RunEnds;
  std::vector<TPointF> Markers;
};

void Place(const TAxisCore& X, const TAxisCore& Y, const PlotSeriesPrivate& S, const QRect& Area,
           TPlacedSeries& Out) {
  const std::span<const double> xs = S.X(), ys = S.Y();
  const bool markers = S.Marker != PlotSeries::NoMarker;
  auto endRun = [&] {
    if (Out.RunEnds.empty() ? !Out.Points.empty() : Out.RunEnds.back() != Out.Points.size())
      Out.RunEnds.push_back(Out.Points.size());
  };
  for (size_t i = 0; i < xs.size(); ++i) {
    if (std::isinf(xs[i]) || std::isinf(ys[i])) continue;
    const TPointF p{X.ValueToXF(xs[i]), Y.ValueToYF(ys[i])};
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
      endRun();
      continue;
    }
    if (S.LineVisible) Out.Points.push_back(p);
    if (markers && Area.contains(static_cast<int>(std::lround(static_cast<double>(p.X))),
                                 static_cast<int>(std::lround(static_cast<double>(p.Y)))))
      Out.Markers.push_back(p);
  }
  endRun();
}

TSceneSeries SceneOf(const PlotSeriesPrivate& S, const TPlacedSeries& P) {
  TSceneSeries s;
  s.Name = S.Name.toUtf8().toStdString();
  s.Points = P.Points;
  s.RunEnds = P.RunEnds;
  s.Line = {QColorToColor(S.Pen.color()), S.Pen.widthF(), DashOf(S.Pen.style())};
  s.LineVisible = S.LineVisible;
  s.Markers = P.Markers;
  s.Marker.Shape = ShapeOf(S.Marker);
  s.Marker.Size = S.MarkerSize;
  s.Marker.Color = s.Line.Color;
  s.Marker.LineWidth = std::max(1.0, S.Pen.widthF());
  return s;
}

}  // namespace

std::optional<TLineLabel<TPointF>> PlotWidgetPrivate::LineName(const PlotSeriesPrivate& S,
                                                               const TTextMetrics& M) const {
  if (!LineNames || S.Name.isEmpty()) return std::nullopt;
  // The first or last point with a place, beside the axis on that side.
  const std::span<const double> xs = S.X(), ys = S.Y();
  std::optional<Extended> row;
  for (size_t k = 0; k < xs.size() && !row; ++k) {
    const size_t i = S.LabelAtStart ? k : xs.size() - 1 - k;
    const Extended y = Axis(1).ValueToYF(ys[i]);
    if (std::isfinite(xs[i]) && std::isfinite(y)) row = y;
  }
  if (!row) return std::nullopt;
  const bool left = S.LabelAtStart;
  const TAxisCore& side = Axis(left ? Frame->LeftLabelAxis : Frame->RightLabelAxis);
  const Extended value = Axis(1).YToValue(*row);
  const std::string text = S.Name.toUtf8().toStdString();
  const int32_t x0 = LabelOuterX(side, left, value, M);
  const int32_t x1 = left ? x0 - 2 * Tick : x0 + 2 * Tick;
  const Extended at = left ? x1 - M.TextWidth(text) : x1;
  return TLineLabel<TPointF>{{static_cast<Extended>(x0), *row},
                             {static_cast<Extended>(x1), *row},
                             text,
                             {at, *row - M.TextHeight(text) / 2}};
}

void PlotWidgetPrivate::Paint(QPainter& P) const {
  const QSize size = PictureSize();
  const TPlotColors colors = PlotColorsOf(q->palette());
  if (!HasAxes()) {
    P.fillRect(QRect(QPoint(0, 0), size), ColorToQColor(colors.Background));
    return;
  }
  const TPlotTextMetrics metrics(q->font(), TTextEncoding::Utf8);
  for (int i = 0; i < 2; ++i)
    if (Axis(i).StepDirty) ChooseStep(Axis(i));
  std::vector<TPlacedSeries> placed(Series.size());
  std::vector<TSceneSeries> scene;
  for (size_t i = 0; i < Series.size(); ++i) {
    const PlotSeriesPrivate& s = PlotSeriesPrivate::Of(*Series[i]);
    if (!s.Visible) continue;
    Place(Axis(0), Axis(1), s, Area, placed[i]);
    scene.push_back(SceneOf(s, placed[i]));
    scene.back().Label = LineName(s, metrics);
  }
  TPlotLook look;
  look.Colors = colors;
  look.Titles = TTitlePlacement::Apart;
  look.Grid = {Grid, MinorGrid};
  look.Legend = Legend;
  look.LegendAlignment = AlignmentOf(LegendAlignment);
  look.Clip = true;
  P.setRenderHint(QPainter::TextAntialiasing, AntialiasedText);
  P.setRenderHint(QPainter::Antialiasing, Antialiased);
  TVectorPainter painter(P, TTextEncoding::Utf8);
  painter.SetTextFont(q->font());
  painter.Scene(
      LayoutScene(size.width(), size.height(), Axis(0), Axis(1), std::move(scene), look, metrics));
}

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
  FD.Prepare();
  FD.Image->SetPicture(FD.Render(1));
}

PlotWidgetPrivate::TFramePicture::~TFramePicture() {
  if (FD.Image != nullptr) FD.Image->SetPictureSize(1, 1);
}

}  // namespace korvane
