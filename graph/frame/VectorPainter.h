// Paints the plot layouts (graph/layout) with a QPainter whose coordinates
// are picture pixels: one unit is one pixel of the picture, whatever size a
// pixel has on the device (a PDF or SVG page, a picture at any device pixel
// ratio, the screen). Coordinates are logical pixels; the painter's own
// transform scales them. Strokes of one pixel cover the pixels that the
// picture paints for them; texts stay texts, written in the font they were
// measured in. Positions beyond +-PixelLimit are held there, so that every
// number a page holds is finite.
//
// Two sets of operations. The frame's (Ground, Axis, Series) paint its
// described look, in its fonts. The items of a plot's look (the scene of
// PlotScene.h: coloured grounds, styled lines, markers, grid, axes in
// palette colours, titles apart, legend) are painted in the text font
// given by SetTextFont; Scene paints a whole scene in PaintScene's order.
// Antialiasing follows the QPainter's render hints (QPainter::Antialiasing
// for lines and markers, QPainter::TextAntialiasing or the font's style
// strategy for texts).
//
// Texts are read in the painter's encoding (PlotText.h): Latin-1 for the
// frame, UTF-8 for texts from Unicode strings, whose every character is
// kept. Control characters are painted as U+FFFD. On an SVG device, font
// family names are reduced to what a CSS family name holds (CssFamilyName).
#pragma once

#include <QFont>
#include <QPainter>
#include <span>
#include <string>

#include "graph/KorvanePlotExport.h"
#include "graph/frame/PlotQtText.h"
#include "graph/layout/AxisGeometry.h"
#include "graph/layout/AxisTitleGeometry.h"
#include "graph/layout/GridGeometry.h"
#include "graph/layout/LegendGeometry.h"
#include "graph/layout/PlotRect.h"
#include "graph/layout/PlotScene.h"
#include "graph/layout/PlotStyle.h"
#include "graph/layout/PlotText.h"
#include "graph/layout/SeriesGeometry.h"

namespace korvane {

class TFont;

class KORVANE_PLOT_INTERNAL TVectorPainter {
 public:
  explicit TVectorPainter(QPainter& Painter, TTextEncoding Encoding = TTextEncoding::Latin1)
      : FPainter(Painter), FEncoding(Encoding) {
    SetTextFont(QFont());
  }

  // --- The frame's look ---------------------------------------------------
  // The picture's white ground, Width x Height pixels.
  void Ground(int Width, int Height);

  // The ticks, labels, title and line of one axis, in the colour of Font.
  void Axis(const TAxisPicture& Layout, const TFont& Font);

  // A series at its exact positions: each run one line through its points,
  // written in pieces of at most PieceLength points that join at a shared
  // point; then the stroke and name of its label (in Font), all in the
  // series' colour.
  void Series(const TEpsSeries& Shape, const TFont& Font);

  static constexpr size_t PieceLength = 8192;

  // --- The items of a plot's look ---------------------------------------
  // The font of the items' texts, in which their layouts were measured
  // (TPlotTextMetrics of the same font and encoding); the application's
  // font until set.
  void SetTextFont(const QFont& Font);
  // On a picture, the texts in the text font are written from the glyphs
  // Cache holds for them (the pixels drawText paints, without shaping the
  // texts again) while it holds that font in the painter's encoding;
  // nullptr (the default) shapes every text.
  void SetTextCache(TPlotTextCache* Cache);
  // On a picture, a solid opaque stroke of one pixel along a row or a
  // column (the axes' lines and ticks, a label's stroke) is filled as the
  // rectangle of the pixels Qt's line covers, unless SetStrokeRects(false)
  // asks for Qt's lines.
  void SetStrokeRects(bool On) { FStrokeRects = On; }

  // The whole scene, in PaintScene's order.
  void Scene(const TPlotScene& Scene) { PaintScene(*this, Scene); }

  // Width x Height pixels of Color.
  void Ground(int Width, int Height, TColor Color);
  // The minor lines in Colors.MinorGrid, then the major ones in Colors.Grid,
  // one pixel wide on a device of one pixel a picture pixel, one device
  // pixel wide (on the first device pixels of the picture pixel) on a
  // denser one.
  void Grid(const TPlotGrid& Grid, const TPlotColors& Colors);
  // Until EndClip, lines and markers are cut at the edges of the pixels of
  // Rect.
  void BeginClip(const TPlotRect& Rect);
  void EndClip();
  // One line through the middles of the pixel positions of Run (pieces of
  // at most PieceLength points joined at a shared point), in Style's
  // colour, width and dashes, its ends cut flat and its corners round. On a
  // 32-bit picture, the vertical pieces of an aliased solid line one device
  // pixel wide go straight into the picture's pixels, the same pixels Qt
  // paints for them, unless SetRasterSpans(false) asks for Qt's lines only.
  void Line(std::span<const TPointF> Run, const TLineStyle& Style);
  void SetRasterSpans(bool On) { FRasterSpans = On; }
  // Style's marker centred on the middle of each position.
  void Markers(std::span<const TPointF> At, const TMarkerStyle& Style);
  // The ticks and line of an axis in Colors.Axis, its labels in
  // Colors.Text.
  void Axis(const TAxisPicture& Layout, const TPlotColors& Colors);
  // A title apart, turned as its layout says.
  void Title(const TAxisTitle& Title, TColor Color);
  // The stroke and name of a series' label at its line's end.
  void LineLabel(const TLineLabel<TPointF>& Label, TColor Color);
  // The box in Colors.Background framed in Colors.Axis, each row's sample
  // and marker, and its name in Colors.Text.
  void Legend(const TLegendLayout& Legend, const TPlotColors& Colors);

 private:
  // The axis painter of PaintAxis (AxisPainting.h) over this painter, its
  // texts in one font.
  class KORVANE_PLOT_NO_EXPORT TAxisOutput;

  void Stroke(TPointF From, TPointF To);
  // S with its top-left corner at TopLeft, its baseline Ascent below, in
  // Font and the colour of the pen.
  void Text(const std::string& S, TPointF TopLeft, const QFont& Font, int Ascent);
  void Text(const std::string& S, TPointF TopLeft, const TFont& Font);
  void ItemText(const std::string& S, TPointF TopLeft);
  void ItemText(const std::string& S, TPoint TopLeft);
  void UseFont(const QFont& Font);
  // Whether the painter paints a picture (QImage) and not a page.
  bool OnPicture() const;
  void ChooseTextCache();

  QPainter& FPainter;
  TTextEncoding FEncoding;
  QFont FTextFont;
  int FTextAscent = 0;
  bool FRasterSpans = true;
  bool FStrokeRects = true;
  TPlotTextCache* FGivenCache = nullptr;
  // The cache the text font's texts are written from, or nullptr.
  TPlotTextCache* FTextCache = nullptr;
};

}  // namespace korvane
