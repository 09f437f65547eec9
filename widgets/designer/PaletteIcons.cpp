/*
 * Supplies the icons for the designer entries, either from the package's palette bitmaps or drawn
 * by hand. PaletteImage has the package loaded and registered on first use, then looks the class
 * up and converts its bitmap; each failure ends in a null image.
 */
#include "widgets/designer/PaletteIcons.h"

#include <dlfcn.h>

#include <QPainter>
#include <exception>

#include "package/Korvane.h"
#include "pkgformat/PackageFormat.h"
#include "vcl/Packages.h"
#include "vcl/Palette.h"

namespace korvane {

namespace {

// The package library the widgets are built on, loaded and registered once
// as a designer does; nullptr when that fails.
const TPackage* KorvanePackage() {
  // The static runs the loader once and keeps its result, so a failure is remembered too and not
  // tried again.
  static const TPackage* package = []() -> const TPackage* {
    Dl_info where{};
    // Asks the dynamic linker which file holds GetPackageInfoTable, so the path need not be known
    // beforehand.
    if (dladdr(reinterpret_cast<const void*>(&GetPackageInfoTable), &where) == 0 ||
        where.dli_fname == nullptr)
      return nullptr;
    try {
      TPackage* p = LoadPackage(where.dli_fname);
      RegisterPackage(p);
      return p;
    } catch (const std::exception& E) {
      qWarning("Korvane designer plugin: %s", E.what());
      return nullptr;
    }
  }();
  return package;
}

QImage ToImage(const TIndexedBitmap& B) {
  QImage image(B.Width, B.Height, QImage::Format_RGB32);
  // setPixel takes 0xAARRGGBB; the mask makes each pixel opaque, so 0x0000FF is stored as
  // 0xFF0000FF, blue.
  for (int32_t y = 0; y < B.Height; ++y)
    for (int32_t x = 0; x < B.Width; ++x) image.setPixel(x, y, 0xFF000000u | B.ColorAt(x, y));
  return image;
}

}  // namespace

QImage PaletteImage(const char* ClassName) {
  if (KorvanePackage() == nullptr) return QImage();
  const TPaletteEntry* entry = FindPaletteEntry(ClassName);
  if (entry == nullptr || entry->Bitmap.empty()) return QImage();
  try {
    return ToImage(ReadBitmap(entry->Bitmap));
  } catch (const std::exception&) {
    return QImage();
  }
}

QImage PlotIconImage() {
  // Light grey ground, black axes with ticks, a blue curve.
  QImage image(24, 24, QImage::Format_RGB32);
  image.fill(QColor(0xC0, 0xC0, 0xC0));
  QPainter p(&image);
  p.setPen(Qt::black);
  p.drawLine(4, 2, 4, 20);
  p.drawLine(4, 20, 22, 20);
  // Ticks stand outward: at columns 8, 14 and 20 below the x axis, and at rows 4, 10 and 16 left
  // of the y axis.
  for (int t = 8; t <= 20; t += 6) p.drawLine(t, 20, t, 21);
  for (int t = 4; t <= 16; t += 6) p.drawLine(3, t, 4, t);
  p.setPen(QColor(0, 0, 0xFF));
  // Rows count downward, so (11, 5) is the peak of the curve.
  const QPoint curve[] = {{5, 17}, {8, 9}, {11, 5}, {14, 8}, {17, 15}, {20, 18}};
  p.drawPolyline(curve, 6);
  return image;
}

}  // namespace korvane
