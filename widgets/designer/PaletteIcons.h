// The icons of the widgets in a form designer: the palette bitmaps that the
// package Korvane carries for its components, read the way a designer host
// reads them (the package loaded and registered through the platform's
// package loader).
#pragma once

#include <QIcon>
#include <QImage>

namespace korvane {

// The palette bitmap of a component class of the package ("TRealEdit"), as
// an image; a null image when the package or the bitmap cannot be had.
QImage PaletteImage(const char* ClassName);

// The icon of the plot widget, whose frame is no component of the package:
// drawn in the same style (24 x 24, the standard 16 colours).
QImage PlotIconImage();

}  // namespace korvane
