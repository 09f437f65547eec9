/*
 * Turns the items of a plot scene into PostScript text by calling the EPS writer's free functions,
 * which all write to one current file. WriteScenePS drives the work: header, font, then the scene,
 * whose items come back as calls to the painter's operations, and last the trailer. Most
 * operations open a group, build paths, paint them and close the group, so a colour, width or dash
 * set for one item does not reach the next. Painter operations need the header written first, and
 * every opened group or clip must be closed.
 */
#include "graph/frame/EpsPainter.h"

#include <vector>

#include "graph/eps/EpsShapes.h"
#include "graph/eps/EpsWriter.h"
#include "graph/layout/AxisPainting.h"
#include "graph/layout/MarkerGeometry.h"

namespace korvane {

namespace {

TPointF ToF(TPoint P) { return {static_cast<Extended>(P.X), static_cast<Extended>(P.Y)}; }

// Opens a group in Color with a line of Width pixels, solid.
void BeginGroup(TColor Color, double Width) {
  // Saves the graphics state, so each call needs a matching EndGroup to undo the colour and width
  // set here.
  PSWriteLn("gs");
  PSSetColor(Color);
  PSSetLineWidth(Width);
}

void EndGroup() { PSWriteLn(" gr"); }

// The stroke from From to To, as a path of its own.
void Stroke(TPointF From, TPointF To) {
  // Equal ends write nothing, so a caller may pass a stroke of no length.
  if (From == To) return;
  PSMoveTo(From.X, From.Y);
  PSLineTo(To.X, To.Y);
  PSWriteLn(" s");
}

// Converts the points to file units with PSScale and writes them as one path; painting it is left
// to the caller.
void Run(std::span<const TPointF> Points) {
  std::vector<TPSUnits> Units;
  Units.reserve(Points.size());
  for (const TPointF& P : Points) Units.push_back({PSUnits(P.X, PSScale), PSUnits(P.Y, PSScale)});
  PSWriteRun(Units);
}

void Marker(const TMarkerOutline& O, TPointF C) {
  switch (O.Kind) {
    case TMarkerOutline::Nothing: return;
    case TMarkerOutline::Circle: PSCirclePath(C.X, C.Y, O.Radius); break;
    case TMarkerOutline::Polygon:
      for (size_t K = 0; K < O.Points.size(); ++K) {
        const Extended X = C.X + O.Points[K].X, Y = C.Y + O.Points[K].Y;
        K == 0 ? PSMoveTo(X, Y) : PSLineTo(X, Y);
      }
      PSWrite(" closepath");
      break;
    case TMarkerOutline::Strokes:
      // Points go in pairs, one separate stroke each: four points give 0-1 and 2-3, and an odd
      // last point is ignored.
      for (size_t K = 0; K + 1 < O.Points.size(); K += 2) {
        PSMoveTo(C.X + O.Points[K].X, C.Y + O.Points[K].Y);
        PSLineTo(C.X + O.Points[K + 1].X, C.Y + O.Points[K + 1].Y);
      }
      break;
  }
  // The inside filled, then the outline over it.
  PSWriteLn(O.Filled ? " gs fill gr s" : " s");
}

}  // namespace

void TEpsPainter::SetTextFont(const TEpsFont& Font) { PSSetLatin1Font(Font.Name, Font.Height); }

void TEpsPainter::Text(const std::string& S, TPointF TopLeft) {
  if (!S.empty()) PSShowText(PlotTextLatin1(S, FEncoding), TopLeft.X, TopLeft.Y);
}

void TEpsPainter::Ground(int Width, int Height, TColor Color) {
  BeginGroup(Color, 0);
  PSRectPath(0, 0, Width, Height);
  PSWrite(" fill");
  EndGroup();
}

void TEpsPainter::Grid(const TPlotGrid& Grid, const TPlotColors& Colors) {
  // Minor lines go first, so the major ones lie over them where they cross.
  for (const auto& [Lines, Color] :
       {std::pair{&Grid.Minor, Colors.MinorGrid}, std::pair{&Grid.Major, Colors.Grid}}) {
    if (Lines->empty()) continue;
    BeginGroup(Color, 1);
    for (const TGridLine& L : *Lines) Stroke(ToF(L.From), ToF(L.To));
    EndGroup();
  }
}

void TEpsPainter::BeginClip(const TPlotRect& Rect) {
  PSWriteLn("gs");
  PSRectPath(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
  // Clipping keeps the path, so newpath drops it; otherwise the rectangle would join the next path
  // painted. The saved state is what lets EndClip lift the clip again.
  PSWriteLn(" clip newpath");
}

void TEpsPainter::EndClip() { PSWriteLn("gr"); }

void TEpsPainter::Line(std::span<const TPointF> Points, const TLineStyle& Style) {
  if (Points.size() < 2) return;
  const double Width = UsedWidth(Style.Width);
  BeginGroup(Style.Color, Width);
  PSSetLineEnds(true);
  // The dash pattern gets the same width as the line.
  PSSetDash(DashPattern(Style.Dash), Width);
  Run(Points);
  PSWrite(" s");
  EndGroup();
}

void TEpsPainter::Markers(std::span<const TPointF> At, const TMarkerStyle& Style) {
  const TMarkerOutline Outline = MarkerOutline(Style);
  if (Outline.Kind == TMarkerOutline::Nothing || At.empty()) return;
  BeginGroup(Style.Color, UsedWidth(Style.LineWidth));
  PSSetLineEnds(false);
  for (const TPointF& C : At) Marker(Outline, C);
  EndGroup();
}

// Inside the group that Axis opens in the axis colour: each stroke a path
// of its own, the colour written where it changes.
class TEpsPainter::TAxisOutput final : public TAxisPainter {
 public:
  // Color must be the one the open group already has, since SetColor skips writing a colour equal
  // to FColor.
  TAxisOutput(TEpsPainter& Owner, TColor Color) : FOwner(Owner), FColor(Color) {}

  void SetColor(TColor Color) override {
    if (Color == FColor) return;
    FColor = Color;
    PSSetColor(Color);
  }
  void Tick(TPointF Foot, TPointF End) override { Stroke(Foot, End); }
  void Text(const std::string& S, TPointF TopLeft) override { FOwner.Text(S, TopLeft); }
  // Uses the position from the layout, just like Text, and does not rely on where the previous
  // text ended.
  void TextAfter(const std::string& S, TPointF TopLeft) override { FOwner.Text(S, TopLeft); }
  void AxisLine(TPointF From, TPointF To) override { Stroke(From, To); }

 private:
  TEpsPainter& FOwner;
  TColor FColor;
};

void TEpsPainter::Axis(const TAxisPicture& Layout, const TPlotColors& Colors) {
  BeginGroup(Colors.Axis, 1);
  TAxisOutput Output(*this, Colors.Axis);
  PaintAxis(Output, Layout, {Colors.Axis, Colors.Text});
  EndGroup();
}

void TEpsPainter::Title(const TAxisTitle& Title, TColor Color) {
  if (Title.Text.empty()) return;
  BeginGroup(Color, 1);
  if (Title.Turned)
    PSShowTurnedText(PlotTextLatin1(Title.Text, FEncoding), Title.At.X, Title.At.Y);
  else
    Text(Title.Text, ToF(Title.At));
  EndGroup();
}

void TEpsPainter::LineLabel(const TLineLabel<TPointF>& Label, TColor Color) {
  BeginGroup(Color, 1);
  Stroke(Label.StrokeFrom, Label.StrokeTo);
  Text(Label.Text, Label.TextAt);
  EndGroup();
}

void TEpsPainter::Legend(const TLegendLayout& Legend, const TPlotColors& Colors) {
  const TPlotRect& B = Legend.Box;
  BeginGroup(Colors.Background, 1);
  PSRectPath(B.Left, B.Top, B.Right + 1, B.Bottom + 1);
  PSWrite(" fill");
  PSSetColor(Colors.Axis);
  // Box corners are inclusive pixels. With Left 10 and Right 20 the fill spans 10 to 21, and the
  // one-pixel outline centred on 10.5 and 20.5 covers 10 to 11 and 20 to 21, flush with the fill's
  // edges.
  PSRectPath(B.Left + 0.5L, B.Top + 0.5L, B.Right + 0.5L, B.Bottom + 0.5L);
  PSWriteLn(" s");
  EndGroup();
  for (const TLegendRow& R : Legend.Rows) {
    const TPointF Sample[] = {ToF(R.SampleFrom), ToF(R.SampleTo)};
    // Line and Markers open their own groups, so the row's text needs another one for its colour.
    if (R.LineVisible) Line(Sample, R.Line);
    const TPointF Middle[] = {ToF(R.MarkerAt)};
    Markers(Middle, R.Marker);
    BeginGroup(Colors.Text, 1);
    Text(R.Text, ToF(R.TextAt));
    EndGroup();
  }
}

void WriteScenePS(const std::string& FileName, const TPlotScene& Scene, const TEpsFont& Font,
                  TTextEncoding Encoding, int32_t ScreenWidth) {
  TPSPage Page;
  Page.ScreenWidth = ScreenWidth;
  Page.Width = Scene.Width;
  Page.Height = Scene.Height;
  Page.FontName = Font.Name;
  Page.FontHeight = Font.Height;
  Page.FontColor = Scene.Colors.Text;
  try {
    PSWriteHeader(FileName, Page);
    TEpsPainter Painter(Encoding);
    // Set outside any group, so closing a group restores this font instead of losing it.
    Painter.SetTextFont(Font);
    Painter.Scene(Scene);
    PSWriteTrailer();
  } catch (...) {
    // Also reached when the header or trailer fails; the file is dropped before the error goes on
    // to the caller.
    PSAbandon();
    throw;
  }
}

}  // namespace korvane
