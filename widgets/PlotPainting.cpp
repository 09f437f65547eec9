// The plot widget's drawing: the scene of its axes and series painted with
// a QPainter, once at the density of the device it goes to (the screen at
// its device pixel ratio, a picture, a page).
#include <QPainter>
#include <cmath>
#include <vector>

#include "graph/axis/AxisStep.h"
#include "graph/frame/CanvasMetrics.h"
#include "graph/frame/ImageFrame.h"
#include "graph/frame/VectorPainter.h"
#include "graph/layout/AxisGeometry.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "widgets/PlotPalette.h"
#include "widgets/PlotSeriesPrivate.h"
#include "widgets/PlotWidgetPrivate.h"

namespace korvane {

namespace {

// The lines of one series through the axes, at the middles of the pixels
// the exact mapping gives; a value that is not a number, or that the axis
// cannot place, breaks the line, an infinite one is left out.
void PaintLines(QPainter& P, const TAxisCore& X, const TAxisCore& Y, const PlotSeriesPrivate& S) {
  const std::span<const double> xs = S.X(), ys = S.Y();
  std::vector<QPointF> run;
  auto flush = [&] {
    if (run.size() >= 2) P.drawPolyline(run.data(), static_cast<int>(run.size()));
    run.clear();
  };
  for (size_t i = 0; i < xs.size(); ++i) {
    if (std::isinf(xs[i]) || std::isinf(ys[i])) continue;
    const double px = static_cast<double>(X.ValueToXF(xs[i]));
    const double py = static_cast<double>(Y.ValueToYF(ys[i]));
    if (!std::isfinite(px) || !std::isfinite(py)) {
      flush();
      continue;
    }
    run.emplace_back(px + 0.5, py + 0.5);
  }
  flush();
}

}  // namespace

void PlotWidgetPrivate::Paint(QPainter& P) const {
  const TLookColors colors = LookColors(q->palette());
  const QSize size = PictureSize();
  P.fillRect(QRect(QPoint(0, 0), size), colors.Ground);
  if (!HasAxes()) return;
  P.setRenderHint(QPainter::TextAntialiasing, AntialiasedText);
  P.save();
  P.setClipRect(Area);
  P.setRenderHint(QPainter::Antialiasing, Antialiased);
  for (const PlotSeries* s : Series) {
    const PlotSeriesPrivate& sd = PlotSeriesPrivate::Of(*s);
    if (!sd.Visible || !sd.LineVisible) continue;
    P.setPen(sd.Pen);
    PaintLines(P, Axis(0), Axis(1), sd);
  }
  P.restore();
  TVectorPainter vector(P);
  for (int i = 0; i < 2; ++i) {
    TGraphAxis& a = Axis(i);
    if (a.StepDirty) ChooseStep(a);
    TCanvas measure;
    measure.Font()->Assign(a.Font);
    measure.SetTextAntialiasing(AntialiasedText);
    vector.Axis(LayoutAxisPicture(a, TCanvasMetrics(&measure)), *a.Font);
  }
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

void PlotWidgetPrivate::PictureToFrame() {
  if (Image == nullptr) return;
  Prepare();
  Image->SetPicture(Render(1));
}

}  // namespace korvane
