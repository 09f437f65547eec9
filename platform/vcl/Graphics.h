// Colours, fonts, pens, brushes and the canvas that paints with them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "rtl/Painting.h"
#include "rtl/Persistent.h"
#include "rtl/Types.h"
#include "vcl/Sets.h"

class QColor;
class QFont;
class QImage;
class QPainter;

namespace korvane {

// The same colour as a Qt colour.
QColor ColorToQColor(TColor Color);
TColor QColorToColor(const QColor& Color);

// Integer a*b/c rounded to nearest, halves away from zero (used for the
// point/pixel conversion of font sizes).
int32_t MulDiv(int32_t A, int32_t B, int32_t C);

// ---------------------------------------------------------------------------

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;  // exclusive
  int32_t Bottom = 0;  // exclusive
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  return TRect{Left, Top, Right, Bottom};
}

// Base of the drawing tools: tells its owner when it changes.
class TGraphicsObject : public TPersistent {
  KORVANE_CLASS(TGraphicsObject)
 public:
  TNotifyEvent OnChange;

 protected:
  virtual void Changed();
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TEnumSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };

class TFont : public TGraphicsObject {
  KORVANE_CLASS(TFont)
 public:
  TFont();
  ~TFont() override;

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  // Negative: the character height in pixels (-13 is 13 pixels); positive:
  // the cell height (characters plus internal leading) in pixels.
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t Value);
  // Points: Size = -Height * 72 / PixelsPerInch.
  int32_t Size() const;
  void SetSize(int32_t Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch Value);
  int32_t PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int32_t Value);

  // Copies name, height, colour, style and pitch from another font.
  void Assign(TPersistent* Source) override;

  // The Qt font for this font (resolved through fontconfig; the classic
  // Windows face names map to metric-compatible faces). Qt side only.
  QFont ToQFont() const;
  // Changes whenever the Qt font may change (name, height, style or pitch;
  // not the colour), and differs between fonts: what is measured in a font
  // can be kept as long as its stamp stays.
  uint64_t FaceStamp() const { return FFaceStamp; }

 private:
  // A change of what the Qt font is made from.
  void FaceChanged();

  std::string FName = "MS Sans Serif";
  int32_t FHeight = -11;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  TFontPitch FPitch = fpDefault;
  int32_t FPixelsPerInch;
  mutable std::unique_ptr<QFont> FQFont;  // cache, rebuilt after a face change
  uint64_t FFaceStamp;
};

// The Qt font that a canvas writes and measures a font with (ToQFont,
// without antialiasing as the picture has it, or Smooth for a canvas with
// text antialiasing). Qt side only.
QFont CanvasFont(const TFont& Font, bool Smooth = false);

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

class TPen : public TGraphicsObject {
  KORVANE_CLASS(TPen)
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t Value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  void Assign(TPersistent* Source) override;

 private:
  TColor FColor = clBlack;
  int32_t FWidth = 1;
  TPenStyle FStyle = psSolid;
};

enum TBrushStyle { bsSolid, bsClear };

class TBrush : public TGraphicsObject {
  KORVANE_CLASS(TBrush)
 public:
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);
  void Assign(TPersistent* Source) override;

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

// What a recording canvas was asked to draw.
struct TCanvasOp {
  enum TKind { okLine, okText, okFill, okCopy } Kind = okLine;
  TPoint From, To;  // line from/to (To not painted); text top-left in From; rectangles From..To
  std::string Text;  // text of okText
  TColor Color = clBlack;  // pen colour for lines, font colour for texts, brush colour for fills
  std::string FontName;
  int32_t FontHeight = 0;
};

// Draws on a picture (a QImage), on a widget while it paints, or nowhere
// (measuring and recording only).
class TCanvas : public TPersistent {
  KORVANE_CLASS(TCanvas)
 public:
  TCanvas();
  ~TCanvas() override;

  TFont* Font() { return &FFont; }
  void SetFont(TFont* Value) { FFont.Assign(Value); }
  TPen* Pen() { return &FPen; }
  void SetPen(TPen* Value) { FPen.Assign(Value); }
  TBrush* Brush() { return &FBrush; }
  void SetBrush(TBrush* Value) { FBrush.Assign(Value); }

  void MoveTo(int32_t X, int32_t Y);
  // A line from the pen position to (X, Y); the end pixel itself is not
  // painted, and the pen ends there.
  void LineTo(int32_t X, int32_t Y);
  // Lines through Points in order, painted exactly as MoveTo to the first
  // point and LineTo to each following one (every joint painted, the last
  // point not), in one go; the pen ends at the last point. Recorded as one
  // line per segment.
  void Polyline(std::span<const TPoint> Points);
  // Lines are one pixel wide, solid and painted into the canvas's own
  // picture (of plain density) with the end-pixel rule: a line through many
  // points may then be reduced to fewer points as ColumnRuns.h says,
  // without a pixel changing.
  bool PaintsPixelLines();
  TPoint PenPos() const { return FPenPos; }
  void SetPenPos(TPoint Value) { FPenPos = Value; }

  // Text with its top-left corner at (X, Y) in the canvas font; the text
  // cell is filled with the brush unless the brush is clear. The pen ends at
  // the top-right corner (X + TextWidth(Text), Y).
  void TextOut(int32_t X, int32_t Y, const std::string& Text);
  int32_t TextWidth(const std::string& Text);
  int32_t TextHeight(const std::string& Text);

  // Fills R (right and bottom exclusive) with the brush.
  void FillRect(const TRect& R);
  // Outline with the pen, inside filled with the brush; right and bottom exclusive.
  void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  // Copies SourceRect of Source's picture into Dest of this canvas, scaled
  // to fit. A source without a picture copies nothing.
  void CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect);
  // Draws a whole image with its top-left corner at (X, Y).
  void Draw(int32_t X, int32_t Y, const QImage& Image);
  // Draws a whole image stretched (or shrunk) into Dest.
  void StretchDraw(const TRect& Dest, const QImage& Image);

  // One pixel of the picture (clNone outside it or without a picture).
  TColor Pixel(int32_t X, int32_t Y);
  void SetPixel(int32_t X, int32_t Y, TColor Color);

  // Text drawn smooth (antialiased) instead of in plain pixels; lines and
  // fills keep their pixel rules either way. Off by default.
  bool TextAntialiasing() const { return FTextAntialiasing; }
  void SetTextAntialiasing(bool On) { FTextAntialiasing = On; }

  // Recording: when on, every drawing call is also appended to Recorded().
  void SetRecording(bool On) { FRecording = On; }
  bool Recording() const { return FRecording; }
  const std::vector<TCanvasOp>& Recorded() const { return FRecorded; }
  void ClearRecording() { FRecorded.clear(); }

  // Called after every drawing operation.
  TNotifyEvent OnChange;

  // --- Qt side: where the canvas paints. ---
  // Paints into Image from now on (nullptr: nowhere). The image must
  // outlive the attachment. Coordinates are the image's logical pixels: an
  // image with a device pixel ratio of 2 gets every pixel as 2 x 2 device
  // pixels, lines one logical pixel wide with the same end-pixel rule, and
  // text at the full density.
  void AttachImage(QImage* Image);
  // Paints with a painter owned by someone else (a widget's paint event)
  // until DetachPainter.
  void AttachPainter(QPainter* Painter);
  void DetachPainter();
  QImage* Image() const { return FImage; }
  // Finishes pending painting into the picture, so that it can be copied,
  // shown or resized.
  void Flush();

 protected:
  virtual void Changed();

 private:
  QPainter* Painter();  // the active painter, or nullptr when there is no target
  // The canvas font as Qt writes and measures it, kept while the font's
  // face and the text antialiasing stay, with the widths of texts measured
  // in it.
  struct TTextFace;
  TTextFace& TextFace();
  int32_t Width(TTextFace& Face, const std::string& Text);
  void Record(TCanvasOp::TKind Kind, TPoint From, TPoint To, TColor Color,
              const std::string& Text = std::string());

  TFont FFont;
  TPen FPen;
  TBrush FBrush;
  TPoint FPenPos;
  QImage* FImage = nullptr;
  std::unique_ptr<QPainter> FOwnPainter;  // lazily opened on FImage
  QPainter* FBorrowedPainter = nullptr;
  bool FRecording = false;
  bool FTextAntialiasing = false;
  std::vector<TCanvasOp> FRecorded;
  std::unique_ptr<TTextFace> FTextFace;
  bool FPainterHasFace = false;  // our painter writes in FTextFace's font
};

}  // namespace korvane
