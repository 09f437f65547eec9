// The file formats of the plot widget's context menu. A format is a name,
// a file pattern and extension, and a writer that raises on failure and
// replaces the file only when it is complete.
#include <QFile>

#include "graph/frame/ImageFrame.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ImageFiles.h"
#include "widgets/PlotWidget.h"

namespace korvane {

namespace {

std::string FileNameOf(const QString& S) { return QFile::encodeName(S).toStdString(); }

// The files the frame writes itself.
template <TExportFormat Format>
void WriteExport(PlotWidget& Plot, const QString& FileName) {
  Plot.frame()->Export(Format, FileNameOf(FileName));
}

void WriteBmp(PlotWidget& Plot, const QString& FileName) {
  SaveBitmapFile(*Plot.frame()->Image, FileNameOf(FileName));
}

void WriteJpeg(PlotWidget& Plot, const QString& FileName) {
  SaveJPEGFile(*Plot.frame()->Image, FileNameOf(FileName));
}

}  // namespace

QList<PlotWidget::ExportFormat>& PlotWidget::exportFormats() {
  static QList<ExportFormat> formats = {
      {QStringLiteral("PNG image"), QStringLiteral("*.png"), QStringLiteral("png"), WriteExport<efPNG>},
      {QStringLiteral("Encapsulated PostScript"), QStringLiteral("*.eps"), QStringLiteral("eps"),
       WriteExport<efEPS>},
      {QStringLiteral("PDF document"), QStringLiteral("*.pdf"), QStringLiteral("pdf"), WriteExport<efPDF>},
      {QStringLiteral("SVG drawing"), QStringLiteral("*.svg"), QStringLiteral("svg"), WriteExport<efSVG>},
      {QStringLiteral("Picture Bitmap (BMP)"), QStringLiteral("*.bmp"), QStringLiteral("bmp"), WriteBmp},
      {QStringLiteral("JPEG Image"), QStringLiteral("*.jpg"), QStringLiteral("jpg"), WriteJpeg},
  };
  return formats;
}

}  // namespace korvane
