// The pictures of the plot frame's speed buttons: each glyph holds two
// 16 x 16 pictures side by side, the normal one and the disabled one. The
// colour of the bottom-left pixel is the transparent one.
#pragma once

#include <QImage>

namespace korvane {

// A floppy disk: save the picture.
QImage SaveImageGlyph();
// A page marked "PS": write the graph as PostScript.
QImage SavePSGlyph();
// A printer with its sheet: print the picture.
QImage PrintGlyph();

}  // namespace korvane
