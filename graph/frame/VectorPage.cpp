#include "graph/frame/VectorPage.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cstdint>

#include "graph/eps/PageScale.h"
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

void WriteFileWhole(const std::string& FileName, const QByteArray& Bytes) {
  TSafeFile File;
  File.Create(FileName);
  File.Write(Bytes.constData(), static_cast<size_t>(Bytes.size()));
  File.Commit();
}

}  // namespace korvane
