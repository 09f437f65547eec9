// The graph as a PDF page, an SVG picture or a PNG image. PDF and SVG paint
// the layouts of the picture's axes and of the EPS file's series (at the
// EPS file's units, which are the page's) with a QPainter (VectorPainter.h)
// on a page of VectorPage.h, each line reduced as a page's lines are
// (PageLines.h); PNG encodes the picture. Each file is made in memory and
// written through the safe file, so that only a complete file replaces an earlier one.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "graph/axis/AxisStep.h"
#include "graph/eps/PageScale.h"
#include "graph/frame/CanvasMetrics.h"
#include "graph/frame/FrameSeriesAxes.h"
#include "graph/frame/ImageFrame.h"
#include "graph/frame/VectorPage.h"
#include "graph/frame/VectorPainter.h"
#include "graph/layout/AxisGeometry.h"
#include "graph/layout/PageLines.h"
#include "graph/layout/SeriesGeometry.h"
#include "rtl/Exceptions.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/Latin1Text.h"

namespace korvane {

namespace {

TVectorPage PageOf(const QImage& Picture) {
  if (Picture.width() <= 0 || Picture.height() <= 0)
    throw Exception("The graph has no picture to write");
  // A screen wider than 8 inches of units would make the page vanish; it
  // gets the smallest scale instead.
  const int Scale = std::max(PageScale(Screen->Width(), Picture.width()), 1);
  return {Picture.width(), Picture.height(), Scale};
}

std::string NameWithoutFolder(const std::string& FileName) {
  return std::filesystem::path(FileName).filename().string();
}

QByteArray PNGBytes(const QImage& Picture) {
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  QImageWriter Writer(&Buffer, "png");
  if (!Writer.write(Picture))
    throw Exception("The picture could not be written as PNG: " + FromQt(Writer.errorString()));
  return Bytes;
}

// The series as the page draws it: the EPS file's points (Scale units a
// pixel, the page's own units) in picture pixels, each run of the line
// reduced to what passes through the same quarter-pixel cells; a run
// PageLines.h leaves as it is, and a single point, stay.
TEpsSeries PageSeries(const TEpsUnitSeries& S, int Scale) {
  TEpsSeries Out;
  Out.Color = S.Color;
  Out.Label = S.Label;
  const double PerUnit = 1.0 / Scale;
  std::vector<TPointD> Run;
  std::vector<TPointD> Units;
  for (size_t K = 0; K < S.RunCount(); ++K) {
    Run.clear();
    for (const TPSUnits& P : S.Run(K))
      Run.push_back({static_cast<double>(P.X) * PerUnit, static_cast<double>(P.Y) * PerUnit});
    const bool Reduced = Run.size() >= 2 && ReducePageLine(Run, Units);
    if (!Reduced) Units.assign(Run.begin(), Run.end());
    const double Scaled = Reduced ? PageUnits : 1;
    for (const TPointD& Q : Units)
      Out.Points.push_back(
          {static_cast<Extended>(Q.X / Scaled), static_cast<Extended>(Q.Y / Scaled)});
    Out.RunEnds.push_back(Out.Points.size());
  }
  return Out;
}

}  // namespace

void TImageFrame::PaintVector(QPainter& Painter) {
  const QImage& Picture = Image->Picture();
  TVectorPainter Vector(Painter);
  Vector.Ground(Picture.width(), Picture.height());
  for (const std::unique_ptr<TGraphAxis>& A : Axes) {
    if (A == nullptr) continue;
    RefreshStep(A->Core);
    // Measured in the axis font, as the picture measures its labels.
    TCanvas Measure;
    Measure.Font()->Assign(A->Font);
    Vector.Axis(LayoutAxisPicture(A->Core, TCanvasMetrics(&Measure)), *A->Font);
  }
  if (!HasAxes()) return;
  // The series as the EPS file has them, at the page's units: names and the
  // label axes' texts measured in the frame's font.
  Image->Canvas()->Font()->Assign(Font());
  const TSeriesAxes SeriesAxes(*this);
  const TCanvasMetrics Names(Image->Canvas());
  const int Scale = PageOf(Picture).Scale;
  for (const TImageFrame* Source :
       {static_cast<const TImageFrame*>(this), static_cast<const TImageFrame*>(LinkedFrame)}) {
    if (Source == nullptr) continue;
    for (const TEpsUnitSeries& S :
         LayoutSeriesEpsUnits(*SeriesAxes, Source->Lines, Source->LastPoint, Names, Scale))
      Vector.Series(PageSeries(S, Scale), *Font());
  }
}

void TImageFrame::Export(TExportFormat Format, const std::string& FileName) {
  if (Format == efEPS) {
    WritePS(FileName);
    return;
  }
  const QImage& Picture = Image->Picture();
  const TVectorPage Page = PageOf(Picture);
  if (Format == efPNG) {
    WriteFileWhole(FileName, PNGBytes(Picture));
    return;
  }
  if (Format != efPDF && Format != efSVG) throw Exception("Unknown export format");
  const auto Paint = [this](QPainter& P) { PaintVector(P); };
  const QString Title = Latin1(NameWithoutFolder(FileName));
  WriteFileWhole(FileName, VectorPageBytes(Format, Page, Paint, Title));
}

}  // namespace korvane
