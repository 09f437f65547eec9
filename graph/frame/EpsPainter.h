// Paints the items of a plot's look (the scene of PlotScene.h) into the EPS
// file through the writer's primitives, as TVectorPainter paints them with
// a QPainter: the same layouts, the same order (PaintScene), coordinates in
// picture pixels. Each item is one graphics-state group with its own
// colour, line width and dashes; lines and markers lie at their positions,
// as the frame's lines do in the file. Texts are written in the ISO
// Latin-1 encoding: read in the painter's encoding (PlotText.h), each
// character Latin-1 cannot hold is written as "?" (Latin1Replacement).
//
// The painter writes between PSWriteHeader and PSWriteTrailer; WriteScenePS
// writes a whole file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "graph/KorvanePlotExport.h"
#include "graph/layout/PlotScene.h"
#include "graph/layout/PlotText.h"

namespace korvane {

// The font of the texts: a name (PostScript's, or one Ghostscript maps) and
// a pixel height, as PSSetFont takes them.
struct TEpsFont {
  std::string Name;
  int32_t Height = 0;
};

class TEpsPainter {
 public:
  explicit TEpsPainter(TTextEncoding Encoding = TTextEncoding::Latin1) : FEncoding(Encoding) {}

  // Writes the font (PSSetLatin1Font) for the texts that follow.
  void SetTextFont(const TEpsFont& Font);

  void Scene(const TPlotScene& Scene) { PaintScene(*this, Scene); }

  // The operations of PaintScene, as TVectorPainter's.
  void Ground(int Width, int Height, TColor Color);
  void Grid(const TPlotGrid& Grid, const TPlotColors& Colors);
  void BeginClip(const TPlotRect& Rect);
  void EndClip();
  void Line(std::span<const TPointF> Run, const TLineStyle& Style);
  void Markers(std::span<const TPointF> At, const TMarkerStyle& Style);
  void Axis(const TAxisPicture& Layout, const TPlotColors& Colors);
  void Title(const TAxisTitle& Title, TColor Color);
  void LineLabel(const TLineLabel<TPointF>& Label, TColor Color);
  void Legend(const TLegendLayout& Legend, const TPlotColors& Colors);

 private:
  // The axis painter of PaintAxis (AxisPainting.h) over this painter.
  class TAxisOutput;

  void Text(const std::string& S, TPointF TopLeft);
  TTextEncoding FEncoding;
};

// The EPS file of Scene: the header (the page of the writer's transform for
// ScreenWidth, PSSetTransform; 576 makes a pixel a point), the scene in
// Font, the trailer. On any error the file is dropped, an earlier one stays
// as it was, and the error goes on.
KORVANE_PLOT_INTERNAL void WriteScenePS(const std::string& FileName, const TPlotScene& Scene, const TEpsFont& Font,
                  TTextEncoding Encoding, int32_t ScreenWidth);

}  // namespace korvane
