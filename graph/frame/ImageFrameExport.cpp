// The graph as a PDF page, an SVG picture or a PNG image. PDF and SVG paint
// the layouts of the picture's axes and of the EPS file's series with a
// QPainter (VectorPainter.h) on a page of VectorPage.h, each line reduced as
// a page's lines are (PageLines.h); PNG encodes the picture. Each file is made in memory and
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

// The series as the page draws it: each run of its line reduced to what
// passes through the same quarter-pixel cells, in picture pixels again; a
// run PageLines.h leaves as it is, and a single point, stay.
TEpsSeries PageSeries(TEpsSeries S) {
  std::vector<TPointF> Points;
  std::vector<size_t> Ends;
  std::vector<TPointD> Units;
  for (size_t K = 0; K < S.RunCount(); ++K) {
    const std::span<const TPointF> Run = S.Run(K);
    if (Run.size() >= 2 && ReducePageLine(Run, Units))
      for (const TPointD& Q : Units)
        Points.push_back(
            {static_cast<Extended>(Q.X) / PageUnits, static_cast<Extended>(Q.Y) / PageUnits});
    else
      Points.insert(Points.end(), Run.begin(), Run.end());
    Ends.push_back(Points.size());
  }
  S.Points = std::move(Points);
  S.RunEnds = std::move(Ends);
  return S;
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
  // The series as the EPS file has them: names and the label axes' texts
  // measured in the frame's font.
  Image->Canvas()->Font()->Assign(Font());
  const TSeriesAxes SeriesAxes(*this);
  const TCanvasMetrics Names(Image->Canvas());
  for (const TImageFrame* Source :
       {static_cast<const TImageFrame*>(this), static_cast<const TImageFrame*>(LinkedFrame)}) {
    if (Source == nullptr) continue;
    for (const TEpsSeries& S :
         LayoutSeriesEps(*SeriesAxes, Source->Lines, Source->LastPoint, Names))
      Vector.Series(PageSeries(S), *Font());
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
