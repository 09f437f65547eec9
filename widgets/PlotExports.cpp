// The file formats of the plot widget's context menu, and its saving and
// printing. Every format writes the plot as the widget shows it: PNG, BMP
// and JPEG one pixel a logical pixel, PDF and SVG a page of one point a
// pixel, EPS at one point a pixel too. A file replaces an earlier one only
// when it is complete.
#include <QBuffer>
#include <QFile>
#include <QMenu>
#include <QPainter>

#include "graph/eps/PageScale.h"
#include "graph/frame/ImageFrame.h"
#include "graph/frame/VectorPage.h"
#include "rtl/Exceptions.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ImageFiles.h"
#include "vcl/Latin1Text.h"
#include "vcl/WidgetHandle.h"
#include "widgets/ComponentWatch.h"
#include "widgets/PlotWidgetPrivate.h"

namespace korvane {

namespace {

std::string FileNameOf(const QString& S) { return QFile::encodeName(S).toStdString(); }

PlotWidgetPrivate& Ready(PlotWidget& Plot) {
  PlotWidgetPrivate& d = PlotWidgetPrivate::Of(Plot);
  if (d.Frame == nullptr) throw Exception("There is no plot to save");
  d.Prepare();
  return d;
}

void WritePng(PlotWidget& Plot, const QString& FileName) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!Ready(Plot).Render(1).save(&buffer, "png"))
    throw Exception("The picture could not be written as PNG");
  WriteFileWhole(FileNameOf(FileName), bytes);
}

// A page of W x H points for a W x H plot, whatever the screen.
template <TExportFormat Format>
void WritePage(PlotWidget& Plot, const QString& FileName) {
  const PlotWidgetPrivate& d = Ready(Plot);
  const QSize size = d.PictureSize();
  const TVectorPage page{size.width(), size.height(), UnitsPerPoint};
  WriteFileWhole(FileNameOf(FileName),
                 VectorPageBytes(
                     Format, page, [&d](QPainter& P) { d.Paint(P); }, QStringLiteral("Plot")));
}

void WriteEps(PlotWidget& Plot, const QString& FileName) {
  Ready(Plot).WriteEps(FileNameOf(FileName));
}

void WriteBmp(PlotWidget& Plot, const QString& FileName) {
  PlotWidgetPrivate& d = Ready(Plot);
  const PlotWidgetPrivate::TFramePicture picture(d);
  SaveBitmapFile(*d.Image, FileNameOf(FileName));
}

void WriteJpeg(PlotWidget& Plot, const QString& FileName) {
  PlotWidgetPrivate& d = Ready(Plot);
  const PlotWidgetPrivate::TFramePicture picture(d);
  SaveJPEGFile(*d.Image, FileNameOf(FileName));
}

}  // namespace

const PlotWidget::ExportFormat* PlotWidgetPrivate::FormatOf(const QString& Suffix) {
  for (const PlotWidget::ExportFormat& f : PlotWidget::exportFormats())
    if (f.suffix == Suffix) return &f;
  return nullptr;
}

QList<PlotWidget::ExportFormat>& PlotWidget::exportFormats() {
  static QList<ExportFormat> formats = {
      {QStringLiteral("PNG image"), QStringLiteral("*.png"), QStringLiteral("png"), WritePng},
      {QStringLiteral("Encapsulated PostScript"), QStringLiteral("*.eps"), QStringLiteral("eps"),
       WriteEps},
      {QStringLiteral("PDF document"), QStringLiteral("*.pdf"), QStringLiteral("pdf"),
       WritePage<efPDF>},
      {QStringLiteral("SVG drawing"), QStringLiteral("*.svg"), QStringLiteral("svg"),
       WritePage<efSVG>},
      {QStringLiteral("Picture Bitmap (BMP)"), QStringLiteral("*.bmp"), QStringLiteral("bmp"),
       WriteBmp},
      {QStringLiteral("JPEG Image"), QStringLiteral("*.jpg"), QStringLiteral("jpg"), WriteJpeg},
  };
  return formats;
}

QImage PlotWidget::picture() const {
  d->Prepare();
  return d->Render(1).convertToFormat(QImage::Format_RGB32);
}

QImage PlotWidget::screenPicture() const {
  d->Prepare();
  return d->Render(devicePixelRatioF());
}

bool PlotWidget::saveFile(const ExportFormat& format, const QString& fileName) {
  d->Error.clear();
  if (!format.write) {
    d->Error = tr("The format has no writer");
    return false;
  }
  try {
    format.write(*this, fileName);
    return true;
  } catch (const std::exception& e) {
    d->Error = QString::fromLocal8Bit(e.what());
    return false;
  }
}

bool PlotWidget::savePng(const QString& fileName) {
  const ExportFormat* f = PlotWidgetPrivate::FormatOf(QStringLiteral("png"));
  return f != nullptr && saveFile(*f, fileName);
}

bool PlotWidget::saveEps(const QString& fileName) {
  const ExportFormat* f = PlotWidgetPrivate::FormatOf(QStringLiteral("eps"));
  return f != nullptr && saveFile(*f, fileName);
}

QString PlotWidget::errorString() const { return d->Error; }

void PlotWidgetPrivate::ExportWithDialog(const PlotWidget::ExportFormat& Format) {
  if (Frame == nullptr || Frame->SaveDialog == nullptr) return;
  // The frame's save dialog, with this format's filter for the time of the
  // command (the file name carries over, without its extension).
  TSaveDialog* dialog = Frame->SaveDialog;
  const std::string filter = dialog->Filter();
  const int32_t index = dialog->FilterIndex();
  const std::string ext = dialog->DefaultExt();
  dialog->SetFilter(FromQt(Format.name + QLatin1Char('|') + Format.pattern));
  dialog->SetFilterIndex(1);
  dialog->SetDefaultExt(FromQt(Format.suffix));
  std::string name = dialog->FileName();
  if (const size_t dot = name.find_last_of('.');
      dot != std::string::npos && name.find('/', dot) == std::string::npos)
    name.erase(dot);
  dialog->SetFileName(name);
  bool chosen = false;
  TControlBridge::Safe([&] { chosen = dialog->Execute(); });
  dialog->SetFilter(filter);
  dialog->SetFilterIndex(index);
  dialog->SetDefaultExt(ext);
  if (!chosen) return;
  // A failed write goes to the application's error report, as the frame's
  // own commands do.
  const QString file = QFile::decodeName(QByteArray::fromStdString(dialog->FileName()));
  TControlBridge::Safe([&] { Format.write(*q, file); });
}

void PlotWidget::print() {
  if (d->Frame == nullptr) return;
  TControlBridge::Safe([this] {
    if (d->PrintOwner == nullptr) {
      // The frame prints for the form it belongs to, which keeps the scaling
      // chosen from one print to the next.
      Application->CreateForm(d->PrintOwner);
      d->PrintOwnerWatch =
          std::make_unique<TComponentWatch>(d->PrintOwner, [this] { d->PrintOwner = nullptr; });
      d->PrintOwner->InsertComponent(d->Frame);
    }
    // The dialogs open over this window.
    const QRect g = window()->frameGeometry();
    d->PrintOwner->SetBounds(g.x(), g.y(), g.width(), g.height());
    const PlotWidgetPrivate::TFramePicture picture(*d);
    d->Frame->ImagePrint(nullptr);
  });
}

QMenu* PlotWidget::createContextMenu() {
  auto* menu = new QMenu(this);
  for (const ExportFormat& f : exportFormats())
    menu->addAction(tr("Save as %1...").arg(f.name), this, [this, f] { d->ExportWithDialog(f); });
  menu->addAction(tr("Print..."), this, &PlotWidget::print);
  menu->addSeparator();
  if (d->Interactive) {
    menu->addAction(tr("Back"), this, &PlotWidget::back)->setEnabled(canGoBack());
    menu->addAction(tr("Forward"), this, &PlotWidget::forward)->setEnabled(canGoForward());
    menu->addAction(tr("Show the set ranges"), this, &PlotWidget::resetView);
  }
  menu->addAction(tr("Fit to the data"), this, &PlotWidget::rescaleAxes);
  QAction* bar = menu->addAction(tr("Show the speed bar"), this, &PlotWidget::setSpeedBarVisible);
  bar->setCheckable(true);
  bar->setChecked(d->SpeedBar);
  emit contextMenuAboutToShow(menu);
  return menu;
}

}  // namespace korvane
