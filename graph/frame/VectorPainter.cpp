#include "graph/frame/VectorPainter.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "graph/frame/PlotQtText.h"
#include "graph/frame/VectorPage.h"
#include "graph/layout/AxisPainting.h"
#include "graph/layout/HairlinePixels.h"
#include "graph/layout/MarkerGeometry.h"
#include "graph/layout/SeriesSaturation.h"
#include "vcl/Graphics.h"
#include "vcl/PixelSpans.h"

namespace korvane {

namespace {

// The pen of every line of the frame: one pixel wide, ends cut square at the
// end points and corners mitred as in the EPS file (PostScript's default
// joins).
QPen LinePen(TColor Color) {
  QPen Pen(ColorToQColor(Color), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  Pen.setMiterLimit(10);
  return Pen;
}

// A coordinate a device can hold: within +-PixelLimit, not a number at 0.
double DeviceCoordinate(Extended V) {
  // Held in double, which holds the limit exactly: the same value, and
  // cheaper than in Extended.
  const auto D = static_cast<double>(V);
  if (!(D == D)) return 0;
  return std::clamp<double>(D, -PixelLimit, PixelLimit);
}

// The middle of the pixel at a picture position.
QPointF PixelMiddle(TPointF P) {
  return {DeviceCoordinate(P.X) + 0.5, DeviceCoordinate(P.Y) + 0.5};
}

// The stroke that covers the pixels the picture paints for a line from From
// to To (To itself left out): across the line through the middle of the
// pixels, along it from the edge of From's pixel to the edge of To's, on the
// side it comes from. A slanting line runs from middle to middle.
QLineF PixelStroke(TPointF From, TPointF To) {
  QPointF A = PixelMiddle(From), B = PixelMiddle(To);
  const double Back = From.Y == To.Y ? (To.X > From.X ? 0.5 : -0.5) : 0;
  const double Up = From.X == To.X ? (To.Y > From.Y ? 0.5 : -0.5) : 0;
  A -= QPointF(Back, Up);
  B -= QPointF(Back, Up);
  return {A, B};
}

// The stroke of PixelStroke, Width pixels wide (at most one), for a line
// along a row or a column: across it from the start of its pixels.
QLineF NarrowStroke(TPointF From, TPointF To, double Width) {
  const double Shift = (Width - 1) / 2;
  return PixelStroke(From, To).translated(From.X == To.X ? QPointF(Shift, 0) : QPointF(0, Shift));
}

TPointF ToF(TPoint P) { return {static_cast<Extended>(P.X), static_cast<Extended>(P.Y)}; }

// The pen of a styled line: its width, its dashes scaled by it (Qt counts
// dash patterns in pen widths), flat ends and round corners.
QPen StyledPen(const TLineStyle& Style) {
  QPen Pen(ColorToQColor(Style.Color), UsedWidth(Style.Width), Qt::SolidLine, Qt::FlatCap,
           Qt::RoundJoin);
  const std::span<const double> Dashes = DashPattern(Style.Dash);
  if (!Dashes.empty()) Pen.setDashPattern(QList<qreal>(Dashes.begin(), Dashes.end()));
  return Pen;
}

QPen MarkerPen(const TMarkerStyle& Style) {
  QPen Pen(ColorToQColor(Style.Color), UsedWidth(Style.LineWidth), Qt::SolidLine, Qt::FlatCap,
           Qt::MiterJoin);
  Pen.setMiterLimit(10);
  return Pen;
}

// The pixels of a rectangle: from the top-left corner of its first pixel to
// the bottom-right corner of its last.
QRectF PixelArea(const TPlotRect& R) {
  return QRectF(QPointF(R.Left, R.Top), QPointF(R.Right + 1.0, R.Bottom + 1.0));
}

}  // namespace

void TVectorPainter::Ground(int Width, int Height) { Ground(Width, Height, clWhite); }

void TVectorPainter::Ground(int Width, int Height, TColor Color) {
  FPainter.fillRect(QRectF(0, 0, Width, Height), ColorToQColor(Color));
}

namespace {

// A whole number within the device's limits. Tested in double: rounding an
// extended value switches the x87 rounding mode, which costs more than the
// rest of a short stroke.
bool Whole(Extended V) {
  const auto D = static_cast<double>(V);
  return D == V && std::abs(D) < PixelLimit && D == std::floor(D);
}

// The pixels PixelStroke covers for a line along a row or a column between
// whole pixel positions, or nothing for any other line.
std::optional<QRectF> StrokePixels(TPointF From, TPointF To) {
  if (!Whole(From.X) || !Whole(From.Y) || !Whole(To.X) || !Whole(To.Y)) return std::nullopt;
  const auto A = static_cast<double>(From.X), B = static_cast<double>(To.X);
  const auto C = static_cast<double>(From.Y), D = static_cast<double>(To.Y);
  // To's own pixel is left out, on the side the line goes to.
  if (C == D) return B > A ? QRectF(A, C, B - A, 1) : QRectF(B + 1, C, A - B, 1);
  if (A == B) return D > C ? QRectF(A, C, 1, D - C) : QRectF(A, D + 1, 1, C - D);
  return std::nullopt;
}

}  // namespace

bool TVectorPainter::OnPicture() const {
  const QPaintDevice* Device = FPainter.device();
  return Device != nullptr && Device->devType() == QInternal::Image;
}

void TVectorPainter::Stroke(TPointF From, TPointF To) {
  if (From == To) return;  // the picture paints nothing either
  // The rectangle of the pixels costs Qt less than a line's outline.
  const QPen& Pen = FPainter.pen();
  if (FStrokeRects && OnPicture() && Pen.style() == Qt::SolidLine && Pen.widthF() == 1 &&
      Pen.brush().style() == Qt::SolidPattern && Pen.color().alpha() == 255)
    if (const std::optional<QRectF> Pixels = StrokePixels(From, To)) {
      FPainter.fillRect(*Pixels, Pen.color());
      return;
    }
  FPainter.drawLine(PixelStroke(From, To));
}

void TVectorPainter::UseFont(const QFont& Font) {
  const QPaintEngine* Engine = FPainter.paintEngine();
  if (Engine == nullptr || Engine->type() != QPaintEngine::SVG) {
    FPainter.setFont(Font);
    return;
  }
  // The family goes into an XML attribute as it stands.
  QFont Named = Font;
  Named.setFamily(CssFamilyName(Font.family()));
  FPainter.setFont(Named);
}

void TVectorPainter::Text(const std::string& S, TPointF TopLeft, const QFont& Font, int Ascent) {
  if (S.empty()) return;
  UseFont(Font);
  FPainter.drawText(QPointF(DeviceCoordinate(TopLeft.X), DeviceCoordinate(TopLeft.Y) + Ascent),
                    PlotQString(S, FEncoding));
}

// In the colour of the pen.
void TVectorPainter::Text(const std::string& S, TPointF TopLeft, const TFont& Font) {
  if (S.empty()) return;
  // The baseline lies the font's ascent below the top, as on the canvas.
  Text(S, TopLeft, Font.ToQFont(), QFontMetrics(CanvasFont(Font)).ascent());
}

void TVectorPainter::SetTextFont(const QFont& Font) {
  FTextFont = Font;
  FTextAscent = QFontMetrics(Font).ascent();
  ChooseTextCache();
}

void TVectorPainter::SetTextCache(TPlotTextCache* Cache) {
  FGivenCache = Cache;
  ChooseTextCache();
}

void TVectorPainter::ChooseTextCache() {
  const bool Usable = FGivenCache != nullptr && OnPicture() &&
                      FGivenCache->Encoding() == FEncoding && FGivenCache->Font() == FTextFont;
  FTextCache = Usable ? FGivenCache : nullptr;
}

void TVectorPainter::ItemText(const std::string& S, TPointF TopLeft) {
  if (FTextCache == nullptr || S.empty()) {
    Text(S, TopLeft, FTextFont, FTextAscent);
    return;
  }
  // The baseline where drawText puts it: the font's ascent below the top.
  const TPlotTextCache::TShaped& Shaped = FTextCache->Shaped(S);
  const QPointF At(DeviceCoordinate(TopLeft.X),
                   DeviceCoordinate(TopLeft.Y) + FTextAscent - Shaped.Ascent);
  for (const QGlyphRun& Run : Shaped.Runs) FPainter.drawGlyphRun(At, Run);
}

void TVectorPainter::ItemText(const std::string& S, TPoint TopLeft) { ItemText(S, ToF(TopLeft)); }

// Strokes with the frame's line pen, texts in the pen's colour: in Font,
// or in the painter's text font where no font is given.
class TVectorPainter::TAxisOutput final : public TAxisPainter {
 public:
  TAxisOutput(TVectorPainter& Owner, std::optional<QFont> Font, int Ascent)
      : FOwner(Owner), FFont(std::move(Font)), FAscent(Ascent) {}

  void SetColor(TColor Color) override {
    if (FColor == Color) return;
    FColor = Color;
    FOwner.FPainter.setPen(LinePen(Color));
  }
  void Tick(TPointF Foot, TPointF End) override { FOwner.Stroke(Foot, End); }
  void Text(const std::string& S, TPointF TopLeft) override {
    if (FFont)
      FOwner.Text(S, TopLeft, *FFont, FAscent);
    else
      FOwner.ItemText(S, TopLeft);
  }
  void TextAfter(const std::string& S, TPointF TopLeft) override { Text(S, TopLeft); }
  void AxisLine(TPointF From, TPointF To) override { FOwner.Stroke(From, To); }

 private:
  TVectorPainter& FOwner;
  std::optional<QFont> FFont;
  int FAscent;
  std::optional<TColor> FColor;
};

void TVectorPainter::Axis(const TAxisPicture& Layout, const TFont& Font) {
  // The baseline lies the font's ascent below the top, as on the canvas.
  TAxisOutput Output(*this, Font.ToQFont(), QFontMetrics(CanvasFont(Font)).ascent());
  PaintAxis(Output, Layout, {Font.Color(), Font.Color()});
}

void TVectorPainter::Series(const TEpsSeries& Shape, const TFont& Font) {
  FPainter.setPen(LinePen(Shape.Color));
  std::vector<QPointF> Piece;
  Piece.reserve(PieceLength);
  for (size_t K = 0; K < Shape.RunCount(); ++K) {
    const std::span<const TPointF> Run = Shape.Run(K);
    if (Run.size() < 2) continue;
    // Pieces overlap by one point, so that together they draw the run.
    for (size_t From = 0; From + 1 < Run.size(); From += PieceLength - 1) {
      const size_t To = std::min(Run.size(), From + PieceLength);
      Piece.clear();
      for (size_t j = From; j < To; ++j) Piece.push_back(PixelMiddle(Run[j]));
      FPainter.drawPolyline(Piece.data(), static_cast<int>(Piece.size()));
    }
  }
  if (!Shape.Label) return;
  Stroke(Shape.Label->StrokeFrom, Shape.Label->StrokeTo);
  Text(Shape.Label->Text, Shape.Label->TextAt, Font);
}

// --- Items -------------------------------------------------------------------

void TVectorPainter::Grid(const TPlotGrid& Grid, const TPlotColors& Colors) {
  // Hairlines: a pixel wide where a pixel is a device pixel (a picture, a
  // page), one device pixel on a denser screen, so that the grid never
  // outweighs a series' hairline.
  const QPaintDevice* Device = FPainter.device();
  const double Width = 1 / std::max(1.0, Device != nullptr ? Device->devicePixelRatioF() : 1.0);
  for (const auto& [Lines, Color] :
       {std::pair{&Grid.Minor, Colors.MinorGrid}, std::pair{&Grid.Major, Colors.Grid}}) {
    QPen Pen = LinePen(Color);
    Pen.setWidthF(Width);
    FPainter.setPen(Pen);
    for (const TGridLine& L : *Lines)
      if (L.From != L.To) FPainter.drawLine(NarrowStroke(ToF(L.From), ToF(L.To), Width));
  }
}

void TVectorPainter::BeginClip(const TPlotRect& Rect) {
  FPainter.save();
  FPainter.setClipRect(PixelArea(Rect), Qt::IntersectClip);
}

void TVectorPainter::EndClip() { FPainter.restore(); }

namespace {

// A line that may go straight into the pixels of the picture: solid and
// opaque, at most one device pixel wide, drawn with SourceOver on a 32-bit
// picture, moved and scaled only, clipped at one rectangle at most. Ready
// gives the picture's pixels, the transform and the device pixels within
// the clip.
class TRasterLine {
 public:
  TRasterLine(QPainter& P, const TLineStyle& Style, bool Wanted) {
    QPaintDevice* Device = P.device();
    const QTransform T = P.deviceTransform();
    if (!Wanted || Device == nullptr || Device->devType() != QInternal::Image ||
        !DashPattern(Style.Dash).empty() ||
        P.compositionMode() != QPainter::CompositionMode_SourceOver || P.opacity() != 1 ||
        T.type() > QTransform::TxScale || T.m11() != T.m22() || !(T.m11() > 0) ||
        UsedWidth(Style.Width) * T.m11() > 1 || ColorToQColor(Style.Color).alpha() != 255)
      return;
    auto* Image = static_cast<QImage*>(Device);
    FTransform = T;
    FBounds = QRect(QPoint(0, 0), Image->size());
    if (P.hasClipping()) {
      const QRegion Clip = P.clipRegion();
      if (Clip.rectCount() != 1) return;
      FBounds &= T.mapRect(QRectF(Clip.boundingRect())).toAlignedRect();
    }
    FWidth = UsedWidth(Style.Width) * T.m11();
    FColour = ColorToQColor(Style.Color).rgba();
    FSpans.emplace(*Image, FColour);
    if (!FSpans->Ready()) FSpans.reset();
    // Blending by coverage as Qt does needs pixels whose channels mix as
    // they stand.
    const QImage::Format F = Image->format();
    FBlends = F == QImage::Format_RGB32 || F == QImage::Format_ARGB32_Premultiplied;
  }
  bool Ready() const { return FSpans.has_value(); }
  // An antialiased line may be written here (HairlinePixels.h): Qt draws it
  // one device pixel wide.
  bool Hairline() const { return Ready() && FBlends && std::abs(FWidth - 1) < 1e-9; }
  QRgb Colour() const { return FColour; }
  const QTransform& Transform() const { return FTransform; }
  const QRect& Bounds() const { return FBounds; }
  TSpanPainter& Spans() { return *FSpans; }

 private:
  QTransform FTransform;
  QRect FBounds;
  double FWidth = 0;  // in device pixels
  QRgb FColour = 0;
  bool FBlends = false;
  std::optional<TSpanPainter> FSpans;
};

// The long vertical pieces of an aliased line written straight into the
// picture. A vertical piece from the middle of a device pixel to the
// middle of another one in its column, far enough apart, is handed to Qt as
// its first and last two rows only (so that Qt paints its ends and its
// joins with the pieces before and after it as it would), and the rows
// between are written here: Qt paints every one of them for such a line.
// The rows written lie within the painter's clip rectangle, or the piece is
// left to Qt.
class TVerticalSpans {
 public:
  // Rows a piece keeps at each end for Qt.
  static constexpr int kEnds = 2;

  TVerticalSpans(TRasterLine& Target, bool Antialiased)
      : FTarget(Antialiased || !Target.Ready() ? nullptr : &Target) {}
  bool Ready() const { return FTarget != nullptr; }

  // When the line from A to B (logical positions) is such a piece: writes
  // the rows between its ends and gives the points where Qt's part from A
  // ends and where its part to B starts.
  bool Paint(QPointF A, QPointF B, QPointF& AEnd, QPointF& BStart) {
    const QTransform& T = FTarget->Transform();
    const QRect& Bounds = FTarget->Bounds();
    const QPointF From = T.map(A), To = T.map(B);
    if (From.x() != To.x()) return false;
    const double X = From.x() - 0.5, Y0 = From.y() - 0.5, Y1 = To.y() - 0.5;
    if (X != std::floor(X) || Y0 != std::floor(Y0) || Y1 != std::floor(Y1) ||
        std::abs(Y1 - Y0) < 2 * kEnds + 1)
      return false;
    const double Top = std::min(Y0, Y1) + 1, Bottom = std::max(Y0, Y1) - 1;
    if (!(X >= Bounds.left() && X <= Bounds.right() && Top >= Bounds.top() &&
          Bottom <= Bounds.bottom()))
      return false;
    const int Column = static_cast<int>(X);
    FTarget->Spans().Fill(Column, Column, static_cast<int>(Top), static_cast<int>(Bottom));
    const double Down = Y1 > Y0 ? kEnds : -kEnds;
    const QTransform Back = T.inverted();
    AEnd = {A.x(), Back.map(QPointF(From.x(), From.y() + Down)).y()};
    BStart = {B.x(), Back.map(QPointF(To.x(), To.y() - Down)).y()};
    return true;
  }

 private:
  TRasterLine* FTarget;
};

}  // namespace

namespace {

// An antialiased hairline written straight into the picture, as Qt would
// draw it (HairlinePixels.h). Where the line saturates pixels
// (SeriesSaturation.h) they are written in its colour and its segments are
// left out there.
void HairlineInPicture(std::span<const TPointF> Run, TRasterLine& Target) {
  const QTransform& T = Target.Transform();
  std::vector<TPointD> Device;
  Device.reserve(Run.size());
  // T only moves and scales (TRasterLine): its map, written out.
  const double Sx = T.m11(), Sy = T.m22(), Dx = T.dx(), Dy = T.dy();
  for (const TPointF& R : Run) {
    const QPointF M = PixelMiddle(R);
    Device.push_back({M.x() * Sx + Dx, M.y() * Sy + Dy});
  }
  const QRect& B = Target.Bounds();
  const TPixelBounds Bounds{B.left(), B.top(), B.right(), B.bottom()};
  TSaturatedColumns Columns;
  Columns.Find(Device, Bounds);
  THairlinePixels Pixels(Target.Spans().Pixels(), Target.Spans().Stride(), Bounds, Target.Colour());
  for (size_t J = 0; J + 1 < Device.size(); ++J)
    Pixels.Segment(Device[J], Device[J + 1], Columns.Covered(Device[J], Device[J + 1]));
  Columns.EachCore(
      [&](int32_t C, TSaturatedColumns::TRows R) { Target.Spans().Fill(C, C, R.Top, R.Bottom); });
}

}  // namespace

void TVectorPainter::Line(std::span<const TPointF> Run, const TLineStyle& Style) {
  if (Run.size() < 2) return;
  FPainter.setPen(StyledPen(Style));
  if (DrawPageLine(FPainter, Run)) return;
  TRasterLine Target(FPainter, Style, FRasterSpans);
  const bool Antialiased = FPainter.testRenderHint(QPainter::Antialiasing);
  if (Antialiased && Target.Hairline()) {
    HairlineInPicture(Run, Target);
    return;
  }
  TVerticalSpans Spans(Target, Antialiased);
  std::vector<QPointF> Piece;
  // The constant's value: a reference to it would export the constant from
  // the library in a build without optimisation.
  Piece.reserve(std::min(Run.size(), size_t{PieceLength}));
  const auto Flush = [&] {
    if (Piece.size() >= 2) FPainter.drawPolyline(Piece.data(), static_cast<int>(Piece.size()));
    Piece.clear();
  };
  // Pieces of Qt's part overlap by one point, so that together they draw
  // the line.
  QPointF Previous = PixelMiddle(Run[0]);
  Piece.push_back(Previous);
  for (size_t j = 1; j < Run.size(); ++j) {
    const QPointF P = PixelMiddle(Run[j]);
    QPointF AEnd, BStart;
    if (Spans.Ready() && Spans.Paint(Previous, P, AEnd, BStart)) {
      Piece.push_back(AEnd);
      Flush();
      Piece.push_back(BStart);
    } else if (Piece.size() >= PieceLength) {
      Flush();
      Piece.push_back(Previous);
    }
    Piece.push_back(P);
    Previous = P;
  }
  Flush();
}

void TVectorPainter::Markers(std::span<const TPointF> At, const TMarkerStyle& Style) {
  const TMarkerOutline Outline = MarkerOutline(Style);
  if (Outline.Kind == TMarkerOutline::Nothing || At.empty()) return;
  FPainter.setPen(MarkerPen(Style));
  FPainter.setBrush(Outline.Filled ? QBrush(ColorToQColor(Style.Color)) : QBrush(Qt::NoBrush));
  QPolygonF Shape;
  for (const TMarkerOffset& O : Outline.Points) Shape << QPointF(O.X, O.Y);
  for (const TPointF& P : At) {
    const QPointF C = PixelMiddle(P);
    switch (Outline.Kind) {
      case TMarkerOutline::Circle: FPainter.drawEllipse(C, Outline.Radius, Outline.Radius); break;
      case TMarkerOutline::Polygon: FPainter.drawPolygon(Shape.translated(C)); break;
      case TMarkerOutline::Strokes: {
        const QPolygonF Ends = Shape.translated(C);
        for (qsizetype K = 0; K + 1 < Ends.size(); K += 2) FPainter.drawLine(Ends[K], Ends[K + 1]);
        break;
      }
      case TMarkerOutline::Nothing: break;
    }
  }
  FPainter.setBrush(Qt::NoBrush);
}

void TVectorPainter::Axis(const TAxisPicture& Layout, const TPlotColors& Colors) {
  TAxisOutput Output(*this, std::nullopt, 0);
  PaintAxis(Output, Layout, {Colors.Axis, Colors.Text});
}

void TVectorPainter::Title(const TAxisTitle& Title, TColor Color) {
  FPainter.save();
  FPainter.setPen(QPen(ColorToQColor(Color)));
  FPainter.translate(Title.At.X, Title.At.Y);
  // A quarter counterclockwise on the page, rows growing downward.
  if (Title.Turned) FPainter.rotate(-90);
  ItemText(Title.Text, TPoint{0, 0});
  FPainter.restore();
}

void TVectorPainter::LineLabel(const TLineLabel<TPointF>& Label, TColor Color) {
  FPainter.setPen(LinePen(Color));
  Stroke(Label.StrokeFrom, Label.StrokeTo);
  ItemText(Label.Text, Label.TextAt);
}

void TVectorPainter::Legend(const TLegendLayout& Legend, const TPlotColors& Colors) {
  const QRectF Box = PixelArea(Legend.Box);
  FPainter.fillRect(Box, ColorToQColor(Colors.Background));
  FPainter.setPen(LinePen(Colors.Axis));
  FPainter.setBrush(Qt::NoBrush);
  // The frame through the middles of the box's outermost pixels.
  FPainter.drawRect(Box.adjusted(0.5, 0.5, -0.5, -0.5));
  for (const TLegendRow& R : Legend.Rows) {
    const TPointF Sample[] = {ToF(R.SampleFrom), ToF(R.SampleTo)};
    if (R.LineVisible) Line(Sample, R.Line);
    const TPointF Marker[] = {ToF(R.MarkerAt)};
    Markers(Marker, R.Marker);
    FPainter.setPen(QPen(ColorToQColor(Colors.Text)));
    ItemText(R.Text, R.TextAt);
  }
}

}  // namespace korvane
