// One page of a PDF document or an SVG drawing, painted with a QPainter in
// picture pixel coordinates (VectorPainter.h), made in memory and written
// through the safe file. The frame's PDF and SVG files and any other plot
// page of the suite are made here, so that every SVG the suite writes is
// well-formed XML: its title is the suite's own, and the painter keeps
// what goes into the drawing's texts and attributes within XML.
#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <functional>
#include <span>
#include <string>

#include "graph/KorvanePlotExport.h"
#include "graph/frame/ImageFrame.h"
#include "graph/layout/LayoutTypes.h"

class QPainter;

namespace korvane {

// A page of a picture: Width x Height pixels of Scale units of 1/25 point
// each (25: a pixel is a point; the EPS file's PSScale: the frame's page).
struct TVectorPage {
  int Width = 0;
  int Height = 0;
  int Scale = 0;
  // The size in whole points, which is what a PDF page has: rounded up, as
  // the bounding box of the EPS file is, so that no pixel is cut off.
  QSizeF WholePoints() const;
};

// The title of every SVG drawing the suite writes.
inline constexpr const char* SvgTitle = "Korvane graph";

// The bytes of Page as efPDF or efSVG, Paint drawing on it in picture
// pixels (the painter ends before the device goes, also after an error).
// PdfTitle is the PDF document's title. Exception for another format, a
// page without pixels or a device that cannot be painted.
KORVANE_PLOT_INTERNAL QByteArray VectorPageBytes(TExportFormat Format, const TVectorPage& Page,
                                                 const std::function<void(QPainter&)>& Paint,
                                                 const QString& PdfTitle);

// Draws a run of a series' line (picture pixels, placed at one unit a
// pixel: SeriesPlacement.h) with the painter's solid pen on a PDF or SVG
// page, reduced as PageLines.h says and at the middles of the pixels as
// every line of the page is. False, and nothing drawn, on any other device,
// for a dashed pen, and for a run PageLines.h leaves as it is.
bool DrawPageLine(QPainter& Painter, std::span<const TPointF> Run);

// Bytes written to FileName through the safe file: an earlier file is
// replaced only when the new one is complete; EInOutError on failure.
KORVANE_PLOT_INTERNAL void WriteFileWhole(const std::string& FileName, const QByteArray& Bytes);

}  // namespace korvane
