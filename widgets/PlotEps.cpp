// The plot widget as an Encapsulated PostScript file: a page of one point a
// pixel, the axes as the frame writes them, the series cut at the plot
// rectangle. Texts are Latin-1: a character without an 8-bit form is
// written as "?".
#include <cmath>
#include <string>
#include <utility>

#include "graph/eps/EpsWriter.h"
#include "graph/eps/PageScale.h"
#include "graph/frame/ImageFrame.h"
#include "vcl/Graphics.h"
#include "widgets/PlotSeriesPrivate.h"
#include "widgets/PlotWidgetPrivate.h"

namespace korvane {

namespace {

// The screen width the EPS writer's page rule turns into one point a
// pixel (14400 units of 1/25 point across an 8-inch page).
constexpr int32_t kOnePointAPixel = PageWidthUnits / UnitsPerPoint;

void WriteSeries(const TAxisCore& X, const TAxisCore& Y, const PlotSeriesPrivate& S) {
  PSWriteLn("gs");
  PSSetColor(QColorToColor(S.Pen.color()));
  PSWrite(" ");
  PSWriteInt(static_cast<int64_t>(std::lround(std::max(1.0, S.Pen.widthF()) * PSScale)));
  PSWriteLn(" slw");
  const std::span<const double> xs = S.X(), ys = S.Y();
  bool open = false;
  for (size_t i = 0; i < xs.size(); ++i) {
    if (std::isinf(xs[i]) || std::isinf(ys[i])) continue;
    const Extended px = X.ValueToXF(xs[i]), py = Y.ValueToYF(ys[i]);
    if (!std::isfinite(px) || !std::isfinite(py)) {
      open = false;
      continue;
    }
    if (open)
      PSLineTo(px, py);
    else
      PSMoveTo(px, py);
    open = true;
    if (i % 8 == 7) PSWriteLn();
  }
  PSWriteLn(" s gr");
}

}  // namespace

void PlotWidgetPrivate::WriteEps(const std::string& FileName) {
  if (!HasAxes()) throw EGraphError("The graph has no axes");
  const QSize size = PictureSize();
  TPSPage page;
  page.ScreenWidth = kOnePointAPixel;
  page.Width = size.width();
  page.Height = size.height();
  page.FontName = Frame->Font()->Name();
  page.FontHeight = Frame->Font()->Height();
  page.FontColor = Frame->Font()->Color();
  try {
    PSWriteHeader(FileName, page);
    // The titles, which the screen shows apart, are left out here.
    for (int i = 0; i < 2; ++i) {
      // The axis gets its title back whatever the writing does.
      struct TTitleAside {
        TGraphAxis& A;
        std::string Title = std::exchange(A.Title, std::string());
        ~TTitleAside() { A.Title = std::move(Title); }
      } aside{Axis(i)};
      aside.A.DrawPS();
    }
    // The series within the plot rectangle.
    PSWriteLn("gs n");
    PSMoveTo(Area.left(), Area.top());
    PSLineTo(Area.right(), Area.top());
    PSLineTo(Area.right(), Area.bottom());
    PSLineTo(Area.left(), Area.bottom());
    PSWriteLn(" closepath clip n");
    for (const PlotSeries* s : Series) {
      const PlotSeriesPrivate& sd = PlotSeriesPrivate::Of(*s);
      if (sd.Visible && sd.LineVisible) WriteSeries(Axis(0).Core, Axis(1).Core, sd);
    }
    PSWriteLn("gr");
    PSWriteTrailer();
  } catch (...) {
    PSAbandon();
    throw;
  }
}

}  // namespace korvane
