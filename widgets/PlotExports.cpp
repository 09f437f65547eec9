// The file formats of the plot widget's context menu. A format is a name,
// a file pattern and extension, and a writer that raises on failure and
// replaces the file only when it is complete.
#include <QBuffer>
#include <QFile>
#include <QImage>

#include "graph/frame/ImageFrame.h"
#include "rtl/Exceptions.h"
#include "rtl/SafeFile.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ImageFiles.h"
#include "widgets/PlotWidget.h"

namespace korvane {

namespace {

std::string FileNameOf(const QString& S) { return QFile::encodeName(S).toStdString(); }

// The frame's picture as a PNG file.
void WritePng(PlotWidget& Plot, const QString& FileName) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!Plot.picture().save(&buffer, "PNG")) throw Exception("The picture cannot be written as PNG");
  TSafeFile file;
  file.Create(FileNameOf(FileName));
  file.Write(bytes.constData(), static_cast<size_t>(bytes.size()));
  file.Commit();
}

void WriteEps(PlotWidget& Plot, const QString& FileName) { Plot.frame()->WritePS(FileNameOf(FileName)); }

void WriteBmp(PlotWidget& Plot, const QString& FileName) {
  SaveBitmapFile(*Plot.frame()->Image, FileNameOf(FileName));
}

void WriteJpeg(PlotWidget& Plot, const QString& FileName) {
  SaveJPEGFile(*Plot.frame()->Image, FileNameOf(FileName));
}

}  // namespace

QList<PlotWidget::ExportFormat>& PlotWidget::exportFormats() {
  static QList<ExportFormat> formats = {
      {QStringLiteral("PNG image"), QStringLiteral("*.png"), QStringLiteral("png"), WritePng},
      {QStringLiteral("Encapsulated PostScript"), QStringLiteral("*.eps"), QStringLiteral("eps"), WriteEps},
      {QStringLiteral("Picture Bitmap (BMP)"), QStringLiteral("*.bmp"), QStringLiteral("bmp"), WriteBmp},
      {QStringLiteral("JPEG Image"), QStringLiteral("*.jpg"), QStringLiteral("jpg"), WriteJpeg},
  };
  return formats;
}

}  // namespace korvane
