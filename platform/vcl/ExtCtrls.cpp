/*
 * Implements a bevelled panel with a caption and an image control that programs draw on. The panel
 * computes its frame twice, in AdjustClientRect for the layout of its children and in Paint for
 * the drawing, and the two must agree. The image control keeps its pixels in a QImage that its
 * canvas draws into; a change on the canvas invalidates the control, and the paint event flushes
 * the canvas and copies the image to the widget. Whenever the image is replaced, the canvas must
 * be flushed before and attached again after.
 */
#include "vcl/ExtCtrls.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "vcl/WidgetHandle.h"

namespace korvane {

// ---------------------------------------------------------------------------
// TCustomPanel

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(clBtnFace);
  SetBounds(0, 0, 185, 41);
}

TCustomPanel::~TCustomPanel() = default;

// For settings that alter the frame's thickness or look: the children are laid out again as well.
// Caption and alignment leave the client area alone and only repaint.
void TCustomPanel::Changed() {
  Invalidate();
  Realign();
}

void TCustomPanel::SetCaption(const std::string& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
  if (Value == FBevelInner) return;
  FBevelInner = Value;
  Changed();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
  if (Value == FBevelOuter) return;
  FBevelOuter = Value;
  Changed();
}

void TCustomPanel::SetBevelWidth(int32_t Value) {
  // The limit is applied before the comparison, so setting 0 on a panel whose width is already 1
  // changes nothing.
  if (Value < 1) Value = 1;
  if (Value == FBevelWidth) return;
  FBevelWidth = Value;
  Changed();
}

void TCustomPanel::SetBorderWidth(int32_t Value) {
  if (Value < 0) Value = 0;
  if (Value == FBorderWidth) return;
  FBorderWidth = Value;
  Changed();
}

// Insets by the border plus one bevel width for each bevel other than bvNone; bvSpace takes room
// too. With border 2, bevel width 1 and both bevels, the inset is 4, and a 185 by 41 area leaves
// 177 by 33.
void TCustomPanel::AdjustClientRect(TRect& Rect) const {
  int32_t inset = FBorderWidth;
  if (FBevelOuter != bvNone) inset += FBevelWidth;
  if (FBevelInner != bvNone) inset += FBevelWidth;
  Rect.Left += inset;
  Rect.Top += inset;
  Rect.Right -= inset;
  Rect.Bottom -= inset;
}

// Draws Width nested one-pixel frames and shrinks Rect past each, so the caller can go on with
// what is left inside. It stops early once Rect is empty.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int32_t Width) {
  TBrush* brush = Canvas->Brush();
  const TColor oldColor = brush->Color();
  const TBrushStyle oldStyle = brush->Style();
  for (int32_t i = 0; i < Width && Rect.Right > Rect.Left && Rect.Bottom > Rect.Top; ++i) {
    brush->SetColor(TopColor);
    Canvas->FillRect(TRect{Rect.Left, Rect.Top, Rect.Right, Rect.Top + 1});
    Canvas->FillRect(TRect{Rect.Left, Rect.Top, Rect.Left + 1, Rect.Bottom});
    // Drawn second, the bottom colour takes the top right and bottom left corner pixels, which
    // both pairs of edges cover.
    brush->SetColor(BottomColor);
    Canvas->FillRect(TRect{Rect.Right - 1, Rect.Top, Rect.Right, Rect.Bottom});
    Canvas->FillRect(TRect{Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom});
    Rect.Left += 1;
    Rect.Top += 1;
    Rect.Right -= 1;
    Rect.Bottom -= 1;
  }
  brush->SetColor(oldColor);
  brush->SetStyle(oldStyle);
}

void TCustomPanel::Paint() {
  TCanvas* canvas = Canvas();
  TRect r = ClientRect();
  auto bevel = [&](TBevelCut Cut) {
    if (Cut == bvNone) return;
    const TColor top = Cut == bvLowered ? clBtnShadow : clBtnHighlight;
    const TColor bottom = Cut == bvLowered ? clBtnHighlight : clBtnShadow;
    if (Cut == bvSpace) {
      Frame3D(canvas, r, Color(), Color(), FBevelWidth);
    } else {
      Frame3D(canvas, r, top, bottom, FBevelWidth);
    }
  };
  // Outer bevel, border and inner bevel each shrink r in turn, so after them r is the inner area
  // to fill.
  bevel(FBevelOuter);
  Frame3D(canvas, r, Color(), Color(), FBorderWidth);
  bevel(FBevelInner);
  canvas->Brush()->SetColor(Color());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect(r);
  if (FCaption.empty()) return;
  // A clear brush lets the text stand on the filled background without a box of its own.
  canvas->Brush()->SetStyle(bsClear);
  const int32_t w = canvas->TextWidth(FCaption);
  const int32_t h = canvas->TextHeight(FCaption);
  int32_t x = r.Left;
  // Centres between the inner edges: with r from 4 to 181 and a text 57 wide, x is (4 + 181 - 57)
  // / 2 = 64.
  if (FAlignment == taCenter) x = (r.Left + r.Right - w) / 2;
  if (FAlignment == taRightJustify) x = r.Right - w;
  canvas->TextOut(x, (r.Top + r.Bottom - h) / 2, FCaption);
  canvas->Brush()->SetStyle(bsSolid);
}

// ---------------------------------------------------------------------------
// TImage

class TImageHandle : public TWidgetHandle<QWidget> {
 protected:
  void paintEvent(QPaintEvent* Event) override {
    QWidget::paintEvent(Event);
    auto* image = static_cast<TImage*>(LinkedControl());
    if (image == nullptr || !image->FPicture) return;
    // Drawing still pending in the canvas must reach the image before it is copied.
    image->FCanvas->Flush();
    QPainter p(this);
    p.drawImage(QPoint(0, 0), *image->FPicture);
  }
};

TImage::TImage(TComponent* AOwner)
    : TControl(AOwner, NewHandle<TImageHandle>()),
      FPicture(std::make_unique<QImage>()),
      FCanvas(std::make_unique<TCanvas>()) {
  FCanvas->AttachImage(FPicture.get());
  FCanvas->OnChange = [this](TObject*) { CanvasChanged(); };
  SetBounds(0, 0, 105, 105);
}

// Detaches the canvas while both members still exist, so that it holds no pointer to a destroyed
// image.
TImage::~TImage() { FCanvas->AttachImage(nullptr); }

const QImage& TImage::Picture() const {
  FCanvas->Flush();
  return *FPicture;
}

void TImage::SetPicture(const QImage& Value) {
  FCanvas->Flush();
  *FPicture = Value.convertToFormat(QImage::Format_RGB32);
  // The QImage object keeps its address but has new pixel data, so the canvas is attached afresh.
  FCanvas->AttachImage(FPicture.get());
  Invalidate();
}

// Keeps the top left part of the picture and fills new room with white: going from 105 by 105 to
// 200 by 50 keeps 105 by 50 and adds 95 white columns. A zero or negative side gives a null image.
void TImage::SetPictureSize(int32_t W, int32_t H) {
  W = std::max(0, W);
  H = std::max(0, H);
  if (W == FPicture->width() && H == FPicture->height()) return;
  FCanvas->Flush();
  QImage next;
  if (W > 0 && H > 0) {
    next = QImage(W, H, QImage::Format_RGB32);
    next.fill(Qt::white);
    if (!FPicture->isNull()) {
      // The inner block ends the painter before next is moved; an image must not be moved while it
      // is being painted on.
      QPainter p(&next);
      p.drawImage(QPoint(0, 0), *FPicture);
    }
  }
  *FPicture = std::move(next);
  FCanvas->AttachImage(FPicture.get());
  Invalidate();
}

void TImage::Resize() {
  // The picture already has the new size when the inherited Resize runs.
  SetPictureSize(Width(), Height());
  TControl::Resize();
}

void TImage::Loaded() {
  TControl::Loaded();
  SetPictureSize(Width(), Height());
}

void TImage::CanvasChanged() { Invalidate(); }

}  // namespace korvane
