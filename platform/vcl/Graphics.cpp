/*
 * Drawing tools and a canvas over Qt. Pens, brushes and fonts hold plain values and report changes
 * through OnChange; the canvas turns those values into Qt pens, colours and fonts at the moment it
 * draws. Most drawing calls record the request first, then ask Painter() for a target, paint if
 * there is one, and notify. That painter is either borrowed or opened lazily on the attached
 * image, and code that reads or writes the image from outside must call Flush() first. Font stamps
 * tie the canvas's cached text metrics to the font they were measured in.
 */
#include "vcl/Graphics.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "rtl/ColumnRuns.h"
#include "rtl/Component.h"
#include "rtl/RunOnce.h"
#include "vcl/Environment.h"
#include "vcl/Latin1Text.h"
#include "vcl/PixelSpans.h"

namespace korvane {

namespace {

// Qt keeps one substitution table for the whole process, so it is filled once, from ToQFont,
// before a font is built there.
void InstallFontSubstitutes() {
  // Classic face names and the metric-compatible faces that stand in for
  // them where they are not installed.
  RunOnce([] {
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Microsoft Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Arial", "Liberation Sans");
    QFont::insertSubstitution("System", "Liberation Sans");
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    QFont::insertSubstitution("MS Serif", "Liberation Serif");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    QFont::insertSubstitution("Courier", "Liberation Mono");
  });
}

Qt::PenStyle ToQtPenStyle(TPenStyle S) {
  switch (S) {
    case psSolid: return Qt::SolidLine;
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
  }
  return Qt::SolidLine;
}

}  // namespace

// The channels are taken from the result of ColorToRGB, with red in the lowest byte: 0x0000FF
// becomes QColor(255, 0, 0).
QColor ColorToQColor(TColor Color) {
  TColor c = ColorToRGB(Color);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Alpha is dropped, since only the three colour channels are passed on.
TColor QColorToColor(const QColor& Color) { return RGB(Color.red(), Color.green(), Color.blue()); }

// The product is formed in 64 bits and rounded on absolute values, then given its sign back, so
// that halves move away from zero: 5 * 1 / 2 gives (5 + 1) / 2 = 3, and -5 * 1 / 2 gives -3. A
// zero divisor returns -1.
int32_t MulDiv(int32_t A, int32_t B, int32_t C) {
  if (C == 0) return -1;
  int64_t p = static_cast<int64_t>(A) * B;
  int64_t q = (std::llabs(p) + std::llabs(static_cast<int64_t>(C)) / 2) / std::llabs(static_cast<int64_t>(C));
  return static_cast<int32_t>(((p < 0) != (C < 0)) ? -q : q);
}

// ---------------------------------------------------------------------------

void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}

namespace {

// One counter serves every font, so two fonts do not share a stamp even when their settings are
// equal. It is atomic, so fonts made on different threads still get different stamps.
uint64_t NewFaceStamp() {
  static std::atomic<uint64_t> Last{0};
  return ++Last;
}

}  // namespace

TFont::TFont() : FPixelsPerInch(Environment().PixelsPerInch()), FFaceStamp(NewFaceStamp()) {}
TFont::~TFont() = default;

// The cached font is dropped and the stamp renewed before the notification, so a handler that
// calls ToQFont or measures text already gets the new face.
void TFont::FaceChanged() {
  FQFont.reset();
  FFaceStamp = NewFaceStamp();
  Changed();
}

// An empty name is ignored and the font keeps the one it has.
void TFont::SetName(const std::string& Value) {
  if (Value == FName || Value.empty()) return;
  FName = Value;
  FaceChanged();
}

void TFont::SetHeight(int32_t Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  FaceChanged();
}

// Height -11 at 96 pixels per inch: -11 * 72 / 96 rounds to -8, so the size is 8. A positive cell
// height gives a negative size.
int32_t TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

// Size 8 at 96 pixels per inch: 8 * 96 / 72 rounds to 11, stored as height -11. The size itself is
// not kept, so Size() works it out again from the rounded height.
void TFont::SetSize(int32_t Value) { SetHeight(-MulDiv(Value, FPixelsPerInch, 72)); }

// The colour is no part of the Qt font, so the cached font and the stamp stay valid.
void TFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  FaceChanged();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == FPitch) return;
  FPitch = Value;
  FaceChanged();
}

// Affects only later conversions between size and height. The stored height is in pixels and
// stays, so neither the face nor the stamp changes. Refusing zero and negative values keeps the
// divisor in Size() valid.
void TFont::SetPixelsPerInch(int32_t Value) {
  if (Value > 0) FPixelsPerInch = Value;
}

void TFont::Assign(TPersistent* Source) {
  if (auto* f = As<TFont>(Source)) {
    if (f == this) return;
    // Compared before the fields are overwritten. When only the colour differs, the stamp survives
    // and so do the text widths measured under it. The resolution is not copied, so equal heights
    // can still mean different sizes in the two fonts.
    const bool SameFace =
        FName == f->FName && FHeight == f->FHeight && FStyle == f->FStyle && FPitch == f->FPitch;
    FName = f->FName;
    FHeight = f->FHeight;
    FColor = f->FColor;
    FStyle = f->FStyle;
    FPitch = f->FPitch;
    if (SameFace)
      Changed();
    else
      FaceChanged();
    return;
  }
  TGraphicsObject::Assign(Source);
}

QFont TFont::ToQFont() const {
  if (FQFont) return *FQFont;
  // Qt needs its application object before fonts can be used.
  EnsureQtApplication();
  InstallFontSubstitutes();
  QFont f(Latin1(FName));
  int pixels = DefaultFontPixelHeight;
  // A negative height is the pixel size itself, a positive one is converted from the cell height,
  // and zero keeps the default.
  if (FHeight < 0) {
    pixels = -FHeight;
  } else if (FHeight > 0) {
    // The cell height (ascent plus descent) is given: scale from a large
    // reference size.
    QFont probe = f;
    probe.setPixelSize(100);
    QFontMetricsF m(probe);
    qreal cell = m.ascent() + m.descent();
    // If the reference face has a cell of 115 at 100 pixels, a height of 23 gives 23 * 100 / 115 =
    // 20 pixels. The lower bound of 1 is there because Qt rejects a pixel size of zero.
    pixels = cell > 0 ? std::max(1, static_cast<int>(std::lround(FHeight * 100.0 / cell))) : FHeight;
  }
  f.setPixelSize(pixels);
  f.setBold(FStyle.Contains(fsBold));
  f.setItalic(FStyle.Contains(fsItalic));
  f.setUnderline(FStyle.Contains(fsUnderline));
  f.setStrikeOut(FStyle.Contains(fsStrikeOut));
  if (FPitch == fpFixed) {
    f.setFixedPitch(true);
    f.setStyleHint(QFont::TypeWriter);
  }
  FQFont = std::make_unique<QFont>(f);
  return f;
}

// ---------------------------------------------------------------------------

void TPen::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TPen::SetWidth(int32_t Value) {
  // Clamped before the comparison, so a negative width on a pen of width 0 counts as no change.
  // Widths 0 and 1 both draw as a thin line.
  if (Value < 0) Value = 0;
  if (Value == FWidth) return;
  FWidth = Value;
  Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TPen::Assign(TPersistent* Source) {
  if (auto* p = As<TPen>(Source)) {
    FColor = p->FColor;
    FWidth = p->FWidth;
    FStyle = p->FStyle;
    // The fields are written directly, so the owner hears of one change and not of one for each
    // property.
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

void TBrush::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  // Choosing a new colour makes a clear brush paint again. To have a clear brush in a given
  // colour, set the colour first and the style after it.
  if (FStyle == bsClear) FStyle = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TBrush::Assign(TPersistent* Source) {
  if (auto* b = As<TBrush>(Source)) {
    // Written past SetColor, which would turn a clear style into a solid one.
    FColor = b->FColor;
    FStyle = b->FStyle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

// ---------------------------------------------------------------------------

struct TCanvas::TTextFace {
  uint64_t Stamp;
  bool Smooth;
  QFont Font;
  QFontMetrics Metrics;
  std::unordered_map<std::string, int32_t> Widths;
};

TCanvas::TCanvas() = default;

// Ends our own painter, so the attached image must still exist here.
TCanvas::~TCanvas() { Flush(); }

void TCanvas::AttachImage(QImage* Image) {
  // The open painter belongs to the old image and has to end before the pointer changes; Painter()
  // opens a new one on the next drawing.
  Flush();
  FImage = Image;
}

void TCanvas::AttachPainter(QPainter* Painter) {
  Flush();
  FBorrowedPainter = Painter;
}

// Drawing goes back to the attached image, if there is one.
void TCanvas::DetachPainter() { FBorrowedPainter = nullptr; }

void TCanvas::Flush() {
  // Only our own painter is ended; a borrowed one is left to its owner. Drawing may go on
  // afterwards, as Painter() opens another.
  if (FOwnPainter) {
    FOwnPainter->end();
    FOwnPainter.reset();
  }
}

QPainter* TCanvas::Painter() {
  // A borrowed painter takes precedence over an attached image.
  if (FBorrowedPainter != nullptr) return FBorrowedPainter;
  if (FImage == nullptr || FImage->isNull()) return nullptr;
  if (!FOwnPainter) {
    FOwnPainter = std::make_unique<QPainter>(FImage);
    // A new painter starts with Qt's default font, whatever the previous one had been given.
    FPainterHasFace = false;
    FOwnPainter->setRenderHint(QPainter::Antialiasing, false);
    FOwnPainter->setRenderHint(QPainter::TextAntialiasing, false);
  }
  return FOwnPainter.get();
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

void TCanvas::Record(TCanvasOp::TKind Kind, TPoint From, TPoint To, TColor Color,
                     const std::string& Text) {
  // Callers record before they look for a painter, so a canvas without a target still records.
  if (!FRecording) return;
  TCanvasOp op;
  op.Kind = Kind;
  op.From = From;
  op.To = To;
  op.Text = Text;
  op.Color = Color;
  op.FontName = FFont.Name();
  op.FontHeight = FFont.Height();
  FRecorded.push_back(std::move(op));
}

void TCanvas::MoveTo(int32_t X, int32_t Y) { FPenPos = TPoint{X, Y}; }

namespace {

// The device pixels of picture pixel (X, Y) of Image.
QRect DevicePixels(const QImage& Image, int32_t X, int32_t Y) {
  // Both edges are rounded down, so neighbouring pixels meet without gap or overlap at fractional
  // ratios too: at 1.5, pixel 0 covers device column 0 and pixel 1 covers columns 1 and 2.
  const qreal r = Image.devicePixelRatio();
  const int x0 = static_cast<int>(std::floor(X * r));
  const int y0 = static_cast<int>(std::floor(Y * r));
  return QRect(x0, y0, static_cast<int>(std::floor((X + 1) * r)) - x0,
               static_cast<int>(std::floor((Y + 1) * r)) - y0);
}

// The picture pixels of Image (its logical size).
QRect PicturePixels(const QImage& Image) {
  // A fractional logical size is cut off: 301 device pixels at ratio 2 count as 150 picture
  // pixels.
  const QSizeF s = Image.deviceIndependentSize();
  return QRect(0, 0, static_cast<int>(s.width()), static_cast<int>(s.height()));
}

}  // namespace

// Tries the direct span first and falls back to a Qt pen. A clear pen or a line of no length
// paints nothing, but the pen position still moves and OnChange still fires.
void TCanvas::LineTo(int32_t X, int32_t Y) {
  const TPoint from = FPenPos;
  const TPoint to{X, Y};
  Record(TCanvasOp::okLine, from, to, FPen.Color());
  QPainter* p = Painter();
  // A short tick or an axis: its pixels up to, not including, its end.
  const bool span = p != nullptr && !(from == to) && PaintsPixelLines() &&
                    TSpanPainter(*FImage, ColorToQColor(FPen.Color()).rgba())
                        .Paint(from.X, from.Y, X, Y, false);
  if (p != nullptr && FPen.Style() != psClear && !(from == to) && !span) {
    QPen pen(ColorToQColor(FPen.Color()));
    pen.setStyle(ToQtPenStyle(FPen.Style()));
    const bool thin = FPen.Width() <= 1;
    // On a denser picture a thin line is one picture pixel wide: a square
    // pen through the pixel centres covers exactly the pixels that the
    // one-pixel line covers on a plain picture.
    const bool dense = FBorrowedPainter == nullptr && FImage->devicePixelRatio() != 1;
    if (thin && !dense) {
      // A cosmetic pen of width 0 is one device pixel wide under any transformation.
      pen.setWidth(0);
      pen.setCosmetic(true);
    } else if (thin) {
      pen.setWidth(1);
      pen.setCapStyle(Qt::SquareCap);
    } else {
      pen.setWidth(FPen.Width());
      // A flat cap stops a wide line at its end point instead of running on by half its width.
      pen.setCapStyle(Qt::FlatCap);
    }
    p->setPen(pen);
    // Qt paints both ends of a thin line; the end pixel gets its old colour
    // back so that a polyline paints every joint once and its last point
    // not at all.
    const bool restore = thin && FBorrowedPainter == nullptr && PicturePixels(*FImage).contains(X, Y);
    if (!dense) {
      // Must be read before the line is drawn. From (0, 0) to (3, 0) Qt paints columns 0 to 3, and
      // column 3 is then put back.
      const QRgb saved = restore ? FImage->pixel(X, Y) : 0;
      p->drawLine(from.X, from.Y, X, Y);
      if (restore) {
        p->save();
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->fillRect(QRect(X, Y, 1, 1), QColor::fromRgb(saved));
        p->restore();
      }
    } else {
      // One picture pixel covers several device pixels here, 2 x 2 at ratio 2, so a small image is
      // saved instead of one colour.
      const QImage saved = restore ? FImage->copy(DevicePixels(*FImage, X, Y)) : QImage();
      if (thin)
        p->drawLine(QPointF(from.X + 0.5, from.Y + 0.5), QPointF(X + 0.5, Y + 0.5));
      else
        p->drawLine(from.X, from.Y, X, Y);
      if (restore) {
        p->save();
        // Replaces the pixels; blending would let the line show through wherever the saved pixels
        // are transparent.
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->drawImage(QRect(X, Y, 1, 1), saved);
        p->restore();
      }
    }
  }
  FPenPos = to;
  Changed();
}

bool TCanvas::PaintsPixelLines() {
  // The borrowed painter is ruled out before Painter() is asked, so a painter found here is our
  // own and FImage can be read. The call may open that painter.
  return FPen.Style() == psSolid && FPen.Width() <= 1 && FBorrowedPainter == nullptr &&
         Painter() != nullptr && FImage->devicePixelRatio() == 1;
}

void TCanvas::Polyline(std::span<const TPoint> Points) {
  if (Points.empty()) return;
  QPainter* p = Painter();
  if (!PaintsPixelLines()) {
    // Wide or patterned pens, painting on a widget, on a denser picture or
    // nowhere: segment by segment.
    FPenPos = Points[0];
    for (size_t i = 1; i < Points.size(); ++i) LineTo(Points[i].X, Points[i].Y);
    return;
  }
  if (FRecording)
    for (size_t i = 1; i < Points.size(); ++i)
      Record(TCanvasOp::okLine, Points[i - 1], Points[i], FPen.Color());
  // Separate segments paint the same pixels as LineTo would; the joints are
  // painted twice in the same colour. Segments of no length paint nothing,
  // as with LineTo. Runs of points in one column are reduced first, which
  // changes no pixel of a one-pixel solid line (ColumnRuns.h).
  std::vector<QLine> lines;
  TPoint from = Points[0];
  // Points equal to the previous one add no line: (2, 2), (2, 2), (5, 2) give a single segment.
  const auto segment = [&](TPoint to) {
    if (!(to == from)) lines.emplace_back(from.X, from.Y, to.X, to.Y);
    from = to;
  };
  TColumnRuns<decltype(segment)> runs(segment);
  // Only painting uses the reduced points; the recording above took every segment as given.
  for (const TPoint& point : Points) runs.Add(point);
  runs.Finish();
  if (!lines.empty()) {
    QPen pen(ColorToQColor(FPen.Color()));
    pen.setWidth(0);
    pen.setCosmetic(true);
    p->setPen(pen);
    // All but the last segment: in one colour, so in any order. Those Qt
    // paints as plain spans go straight into the picture, the others to Qt.
    TSpanPainter spans(*FImage, pen.color().rgba());
    size_t others = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
      const QLine& l = lines[i];
      if (!spans.Paint(l.x1(), l.y1(), l.x2(), l.y2(), true)) lines[others++] = l;
    }
    p->drawLines(lines.data(), static_cast<int>(others));
    // The end pixel of the last segment keeps the colour it had before that
    // segment, as LineTo leaves it.
    const QLine last = lines.back();
    const bool restore = FImage->rect().contains(last.p2());
    const QRgb saved = restore ? FImage->pixel(last.p2()) : 0;
    p->drawLine(last);
    if (restore) {
      p->save();
      p->setCompositionMode(QPainter::CompositionMode_Source);
      p->fillRect(QRect(last.x2(), last.y2(), 1, 1), QColor::fromRgb(saved));
      p->restore();
    }
  }
  FPenPos = Points.back();
  Changed();
}

QFont CanvasFont(const TFont& F, bool Smooth) {
  // Works on a copy, so the font cached inside F keeps its own strategy.
  QFont f = F.ToQFont();
  f.setStyleStrategy(Smooth ? QFont::PreferAntialias : QFont::NoAntialias);
  return f;
}

// Rebuilt when the stamp or the smoothing differs from what was kept. The returned reference holds
// only until the next rebuild.
TCanvas::TTextFace& TCanvas::TextFace() {
  if (!FTextFace || FTextFace->Stamp != FFont.FaceStamp() || FTextFace->Smooth != FTextAntialiasing) {
    const QFont Font = CanvasFont(FFont, FTextAntialiasing);
    FTextFace.reset(new TTextFace{FFont.FaceStamp(), FTextAntialiasing, Font, QFontMetrics(Font), {}});
    FPainterHasFace = false;
  }
  return *FTextFace;
}

int32_t TCanvas::Width(TTextFace& Face, const std::string& Text) {
  // Axis labels and series names come again at every drawing; the list is
  // started afresh when it grows beyond what a few graphs show.
  constexpr size_t kKeptWidths = 1024;
  if (const auto Found = Face.Widths.find(Text); Found != Face.Widths.end()) return Found->second;
  // Emptied as a whole, with no record of which texts were used last; a dropped text is simply
  // measured again.
  if (Face.Widths.size() >= kKeptWidths) Face.Widths.clear();
  const int32_t W = Face.Metrics.horizontalAdvance(Latin1(Text));
  Face.Widths.emplace(Text, W);
  return W;
}

// The text is measured even without a target, because the recording and the new pen position need
// its width.
void TCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
  TTextFace& Face = TextFace();
  const int w = Width(Face, Text);
  Record(TCanvasOp::okText, TPoint{X, Y}, TPoint{X + w, Y}, FFont.Color(), Text);
  if (QPainter* p = Painter(); p != nullptr && !Text.empty()) {
    const QFontMetrics& m = Face.Metrics;
    if (FBrush.Style() != bsClear) p->fillRect(QRect(X, Y, w, m.height()), ColorToQColor(FBrush.Color()));
    // A painter of our own keeps the font given last (a borrowed one may
    // have been given another since).
    if (!FPainterHasFace || FBorrowedPainter != nullptr) {
      p->setFont(Face.Font);
      FPainterHasFace = FBorrowedPainter == nullptr;
    }
    // Qt writes text in the painter's pen, which line drawing also changes, so it is set for every
    // text.
    p->setPen(QPen(ColorToQColor(FFont.Color())));
    // Qt places text by its baseline, while Y is the top of the cell: with Y 10 and an ascent of
    // 12 the baseline is at 22.
    p->drawText(QPoint(X, Y + m.ascent()), Latin1(Text));
  }
  FPenPos = TPoint{X + w, Y};
  Changed();
}

int32_t TCanvas::TextWidth(const std::string& Text) { return Width(TextFace(), Text); }

// The line height of the face, the same for every text, an empty one included.
int32_t TCanvas::TextHeight(const std::string& /*Text*/) { return TextFace().Metrics.height(); }

// An empty or reversed rectangle is recorded but paints nothing; Rectangle, in contrast, puts its
// corners in order.
void TCanvas::FillRect(const TRect& R) {
  Record(TCanvasOp::okFill, TPoint{R.Left, R.Top}, TPoint{R.Right, R.Bottom}, FBrush.Color());
  if (QPainter* p = Painter();
      p != nullptr && FBrush.Style() != bsClear && R.Right > R.Left && R.Bottom > R.Top) {
    p->fillRect(QRect(R.Left, R.Top, R.Width(), R.Height()), ColorToQColor(FBrush.Color()));
  }
  Changed();
}

void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  if (X2 < X1) std::swap(X1, X2);
  if (Y2 < Y1) std::swap(Y1, Y2);
  Record(TCanvasOp::okFill, TPoint{X1, Y1}, TPoint{X2, Y2}, FBrush.Color());
  QPainter* p = Painter();
  if (p != nullptr && X2 > X1 && Y2 > Y1) {
    if (FBrush.Style() != bsClear) {
      p->fillRect(QRect(X1, Y1, X2 - X1, Y2 - Y1), ColorToQColor(FBrush.Color()));
    }
    if (FPen.Style() != psClear) {
      const QColor c = ColorToQColor(FPen.Color());
      const int w = std::max(1, FPen.Width());
      // The outline is four filled strips inside the bounds. For (0, 0)-(10, 6) and width 2 they
      // cover rows 0-1 and 4-5 and columns 0-1 and 8-9. The min and max keep a pen thicker than
      // the rectangle from painting beyond it.
      p->fillRect(QRect(X1, Y1, X2 - X1, std::min(w, Y2 - Y1)), c);
      p->fillRect(QRect(X1, std::max(Y1, Y2 - w), X2 - X1, std::min(w, Y2 - Y1)), c);
      p->fillRect(QRect(X1, Y1, std::min(w, X2 - X1), Y2 - Y1), c);
      p->fillRect(QRect(std::max(X1, X2 - w), Y1, std::min(w, X2 - X1), Y2 - Y1), c);
    }
  }
  Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect) {
  Record(TCanvasOp::okCopy, TPoint{Dest.Left, Dest.Top}, TPoint{Dest.Right, Dest.Bottom}, clNone);
  if (Source == nullptr) return;
  // Ends the source's painter before its image is read. If the source is this canvas, Painter()
  // below opens a new one.
  Source->Flush();
  const QImage* src = Source->Image();
  if (src == nullptr || src->isNull()) return;
  // SourceRect is in logical pixels and the copy needs device pixels: at ratio 2, columns 10 to 20
  // become 20 to 40.
  const qreal r = src->devicePixelRatio();
  const QRect sr = QRectF(SourceRect.Left * r, SourceRect.Top * r, SourceRect.Width() * r,
                          SourceRect.Height() * r).toRect();
  // Copying within one picture reads a copy, never pixels it is writing.
  const QImage part = src->copy(sr);
  if (QPainter* p = Painter()) {
    p->drawImage(QRect(Dest.Left, Dest.Top, Dest.Width(), Dest.Height()), part);
  }
  Changed();
}

void TCanvas::Draw(int32_t X, int32_t Y, const QImage& Image) {
  Record(TCanvasOp::okCopy, TPoint{X, Y}, TPoint{X + Image.width(), Y + Image.height()}, clNone);
  if (QPainter* p = Painter()) p->drawImage(QPoint(X, Y), Image);
  Changed();
}

void TCanvas::StretchDraw(const TRect& Dest, const QImage& Image) {
  Record(TCanvasOp::okCopy, TPoint{Dest.Left, Dest.Top}, TPoint{Dest.Right, Dest.Bottom}, clNone);
  if (QPainter* p = Painter(); p != nullptr && !Image.isNull() && Dest.Width() != 0 &&
                               Dest.Height() != 0) {
    p->drawImage(QRect(Dest.Left, Dest.Top, Dest.Width(), Dest.Height()), Image);
  }
  Changed();
}

// Reads the attached image even while a painter is borrowed. On a denser picture the top-left
// device pixel stands for the whole block.
TColor TCanvas::Pixel(int32_t X, int32_t Y) {
  if (FImage == nullptr || !PicturePixels(*FImage).contains(X, Y)) return clNone;
  Flush();
  return QColorToColor(QColor::fromRgb(FImage->pixel(DevicePixels(*FImage, X, Y).topLeft())));
}

void TCanvas::SetPixel(int32_t X, int32_t Y, TColor Color) {
  if (FImage == nullptr || !PicturePixels(*FImage).contains(X, Y)) return;
  // The image is written directly below, so our own painter must not be open on it.
  Flush();
  const QRect d = DevicePixels(*FImage, X, Y);
  const QRgb c = ColorToQColor(Color).rgb();
  // The bottom and right of a QRect are inclusive. At ratio 2, pixel (3, 0) fills device columns 6
  // to 7 and rows 0 to 1.
  for (int y = d.top(); y <= d.bottom(); ++y)
    for (int x = d.left(); x <= d.right(); ++x) FImage->setPixel(x, y, c);
  Changed();
}

}  // namespace korvane
