#include "graph/frame/VectorPage.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "graph/eps/PageScale.h"
#include "graph/layout/PageLines.h"
#include "rtl/Exceptions.h"
#include "rtl/SafeFile.h"

namespace korvane {

namespace {

// Device units of the pages: 1/25 point, the unit of the EPS file.
constexpr int kUnitsPerInch = 72 * UnitsPerPoint;

void PaintOn(QPaintDevice& Device, qreal Scale, const std::function<void(QPainter&)>& Paint) {
  QPainter Painter;
  if (!Painter.begin(&Device)) throw Exception("The page could not be started");
  Painter.scale(Scale, Scale);
  Paint(Painter);
  Painter.end();
}

}  // namespace

QSizeF TVectorPage::WholePoints() const {
  auto Up = [this](int Pixels) {
    return static_cast<double>((int64_t{Pixels} * Scale + UnitsPerPoint - 1) / UnitsPerPoint);
  };
  return {Up(Width), Up(Height)};
}

QByteArray VectorPageBytes(TExportFormat Format, const TVectorPage& Page,
                           const std::function<void(QPainter&)>& Paint, const QString& PdfTitle) {
  if (Format != efPDF && Format != efSVG) throw Exception("Not a page format");
  if (Page.Width <= 0 || Page.Height <= 0 || Page.Scale <= 0)
    throw Exception("The page has no pixels");
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  if (Format == efPDF) {
    QPdfWriter Writer(&Buffer);
    Writer.setResolution(kUnitsPerInch);
    Writer.setPageLayout(QPageLayout(
        QPageSize(Page.WholePoints(), QPageSize::Point, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF()));
    Writer.setTitle(PdfTitle);
    Writer.setCreator(QStringLiteral("Korvane"));
    PaintOn(Writer, Page.Scale, Paint);
  } else {
    QSvgGenerator Generator;
    Generator.setOutputDevice(&Buffer);
    Generator.setResolution(kUnitsPerInch);
    Generator.setSize(QSize(Page.Width * Page.Scale, Page.Height * Page.Scale));
    // The drawing's own coordinates are picture pixels.
    Generator.setViewBox(QRectF(0, 0, Page.Width, Page.Height));
    // The generator writes the title into the file as it stands: a text of
    // the suite's own, never a file name or a user's text.
    Generator.setTitle(QString::fromLatin1(SvgTitle));
    PaintOn(Generator, 1, Paint);
  }
  return Bytes;
}

bool DrawPageLine(QPainter& Painter, std::span<const TPointF> Run) {
  const QPaintEngine* Engine = Painter.paintEngine();
  if (Engine == nullptr ||
      (Engine->type() != QPaintEngine::Pdf && Engine->type() != QPaintEngine::SVG))
    return false;
  QPen Pen = Painter.pen();
  if (Pen.style() != Qt::SolidLine) return false;
  std::vector<TPointD> Reduced;
  if (!ReducePageLine(Run, Reduced)) return false;
  Painter.save();
  // Page units, in which most positions are whole: the writers print them
  // as short integers.
  Painter.translate(0.5, 0.5);
  Painter.scale(1.0 / PageUnits, 1.0 / PageUnits);
  if (!Pen.isCosmetic()) Pen.setWidthF(Pen.widthF() * PageUnits);
  Painter.setPen(Pen);
  // Pieces that overlap by one point, as every long line is written.
  constexpr size_t kPiece = 8192;
  std::vector<QPointF> Piece;
  Piece.reserve(std::min(Reduced.size(), kPiece));
  for (size_t From = 0; From + 1 < Reduced.size(); From += kPiece - 1) {
    const size_t To = std::min(Reduced.size(), From + kPiece);
    Piece.clear();
    for (size_t J = From; J < To; ++J) Piece.emplace_back(Reduced[J].X, Reduced[J].Y);
    Painter.drawPolyline(Piece.data(), static_cast<int>(Piece.size()));
  }
  Painter.restore();
  return true;
}

void WriteFileWhole(const std::string& FileName, const QByteArray& Bytes) {
  TSafeFile File;
  File.Create(FileName);
  File.Write(Bytes.constData(), static_cast<size_t>(Bytes.size()));
  File.Commit();
}

}  // namespace korvane
