/*
 * Shows speed buttons and picture buttons through Qt widgets. The setters that affect the picture
 * store their value first and then call UpdateIcon, which builds a new QIcon from the fields
 * alone. GlyphPart cuts a strip of pictures into the icon's states, and the drawing functions
 * supply the standard pictures that TBitBtn uses when it has none of its own. A click on a speed
 * button goes from the widget through TControlBridge to the control, while TBitBtn::Click decides
 * between closing the form and the ordinary click.
 */
#include "vcl/Buttons.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "vcl/Forms.h"
#include "vcl/Latin1Text.h"
#include "vcl/WidgetHandle.h"

namespace korvane {

namespace {

// The widget behind a speed button. It is both sender and context of its clicked connection, so
// the connection ends with the widget.
class TSpeedButtonHandle : public TWidgetHandle<QToolButton> {
 public:
  TSpeedButtonHandle() {
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    QObject::connect(this, &QToolButton::clicked, this,
                     [this] { TControlBridge::Click(LinkedControl()); });
  }
};

// Part Index of NumGlyphs side-by-side pictures, with the colour of its
// bottom-left pixel made transparent.
QPixmap GlyphPart(const QImage& Glyph, int Index, int NumGlyphs) {
  // The division drops a remainder: a strip 50 pixels wide with 3 pictures gives parts of 16, and
  // the last 2 columns are not shown. A strip narrower than NumGlyphs gives 0 and an empty pixmap.
  const int w = Glyph.width() / NumGlyphs;
  if (w <= 0 || Glyph.height() <= 0) return QPixmap();
  // The fixed 32-bit format is what lets the loop below treat a scan line as an array of QRgb.
  QImage part = Glyph.copy(Index * w, 0, w, Glyph.height()).convertToFormat(QImage::Format_ARGB32);
  // Taken before the loop, which clears this pixel too.
  const QRgb transparent = part.pixel(0, part.height() - 1);
  for (int y = 0; y < part.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
    for (int x = 0; x < part.width(); ++x) {
      // Alpha is left out of the comparison, and a matching pixel is cleared wherever it lies,
      // also inside the picture.
      if ((line[x] & 0xFFFFFF) == (transparent & 0xFFFFFF)) line[x] = 0;
    }
  }
  return QPixmap::fromImage(part);
}

}  // namespace

TSpeedButton::TSpeedButton(TComponent* AOwner) : TControl(AOwner, NewHandle<TSpeedButtonHandle>()) {
  // Clicks come from the button itself (mouse and keyboard alike).
  SetControlStyle(ControlStyle() - TControlStyle{csClickEvents});
  SetColor(clBtnFace);
  SetBounds(0, 0, 23, 22);
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetGlyph(const QImage& Value) {
  FGlyph = Value;
  UpdateIcon();
}

void TSpeedButton::SetNumGlyphs(int32_t Value) {
  // Out of range values are moved to the nearest limit, 0 to 1 and 9 to 4, so the divisions by
  // FNumGlyphs never meet a zero.
  Value = std::clamp<int32_t>(Value, 1, 4);
  if (Value == FNumGlyphs) return;
  FNumGlyphs = Value;
  UpdateIcon();
}

void TSpeedButton::SetCaption(const std::string& Value) {
  FCaption = Value;
  auto* b = static_cast<QToolButton*>(Handle());
  b->setText(Latin1(Value));
  // Whether there is a caption decides the button style, which UpdateIcon sets.
  UpdateIcon();
}

void TSpeedButton::SetFlat(bool Value) {
  FFlat = Value;
  static_cast<QToolButton*>(Handle())->setAutoRaise(Value);
}

void TSpeedButton::UpdateIcon() {
  auto* b = static_cast<QToolButton*>(Handle());
  QIcon icon;
  if (!FGlyph.isNull()) {
    icon.addPixmap(GlyphPart(FGlyph, 0, FNumGlyphs), QIcon::Normal);
    // The pictures have a fixed order in the strip: normal, disabled, active, selected. For a
    // state without a picture Qt derives one from those given.
    if (FNumGlyphs >= 2) icon.addPixmap(GlyphPart(FGlyph, 1, FNumGlyphs), QIcon::Disabled);
    if (FNumGlyphs >= 3) icon.addPixmap(GlyphPart(FGlyph, 2, FNumGlyphs), QIcon::Active);
    if (FNumGlyphs >= 4) icon.addPixmap(GlyphPart(FGlyph, 3, FNumGlyphs), QIcon::Selected);
    b->setIconSize(QSize(FGlyph.width() / FNumGlyphs, FGlyph.height()));
  }
  // Set even when icon is empty, so that removing the glyph also removes the old picture.
  b->setIcon(icon);
  if (FGlyph.isNull()) {
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  } else if (FCaption.empty()) {
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  } else {
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
}

void TSpeedButton::Click() { TControl::Click(); }

// ---------------------------------------------------------------------------
// TBitBtn

namespace {

// Side of the standard pictures in pixels. The coordinates in the drawing functions are written
// for this size and do not scale with it.
constexpr int kGlyphSize = 18;

// A transparent picture to draw a standard glyph on.
QImage BlankGlyph() {
  QImage image(kGlyphSize, kGlyphSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

QImage CheckGlyph(int Marks) {
  QImage image = BlankGlyph();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 128, 0), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (int i = 0; i < Marks; ++i) {
    // A single tick is centred; two ticks are moved 3 pixels left and right, so they stand 6
    // apart.
    const qreal dx = Marks == 1 ? 0 : (i == 0 ? -3 : 3);
    QPainterPath path;
    path.moveTo(2.5 + dx, 9.5);
    path.lineTo(6.5 + dx, 13.5);
    path.lineTo(15.0 + dx, 4.0);
    p.drawPath(path);
  }
  return image;
}

QImage CrossGlyph() {
  QImage image = BlankGlyph();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(200, 0, 0), 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(4, 4), QPointF(14, 14));
  p.drawLine(QPointF(14, 4), QPointF(4, 14));
  return image;
}

QImage NoGlyph() {
  QImage image = BlankGlyph();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(200, 0, 0), 2.2));
  p.drawEllipse(QRectF(3, 3, 12, 12));
  p.drawLine(QPointF(5.2, 12.8), QPointF(12.8, 5.2));
  return image;
}

QImage QuestionGlyph() {
  QImage image = BlankGlyph();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f;
  f.setPixelSize(15);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(0, 0, 160));
  p.drawText(QRect(0, 0, kGlyphSize, kGlyphSize), Qt::AlignCenter, QStringLiteral("?"));
  return image;
}

// An open door in its frame.
QImage DoorGlyph() {
  QImage image = BlankGlyph();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The frame and the dark room behind the door.
  p.setPen(QPen(QColor(64, 64, 64), 1));
  p.setBrush(QColor(32, 32, 32));
  p.drawRect(QRectF(4.5, 1.5, 10, 15));
  // The door, swung open towards the viewer.
  QPolygonF door;
  door << QPointF(4.5, 1.5) << QPointF(10.5, 3.5) << QPointF(10.5, 17.5) << QPointF(4.5, 16.5);
  p.setPen(QPen(QColor(96, 64, 0), 1));
  p.setBrush(QColor(192, 140, 40));
  p.drawPolygon(door);
  // The knob.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 220, 0));
  p.drawEllipse(QPointF(9.0, 10.5), 1.0, 1.0);
  return image;
}

}  // namespace

// bkRetry has no picture either, although it has a caption and a modal result.
QImage TBitBtn::KindGlyph(TBitBtnKind Kind) {
  switch (Kind) {
    case bkOK:
    case bkYes: return CheckGlyph(1);
    case bkAll: return CheckGlyph(2);
    case bkCancel:
    case bkAbort: return CrossGlyph();
    case bkNo:
    case bkIgnore: return NoGlyph();
    case bkHelp: return QuestionGlyph();
    case bkClose: return DoorGlyph();
    case bkRetry:
    case bkCustom: break;
  }
  return QImage();
}

// The Caption property is stored only when it differs from this text, so a changed text here also
// appears on buttons read from existing descriptions.
std::string TBitBtn::KindCaption(TBitBtnKind Kind) {
  switch (Kind) {
    case bkOK: return "OK";
    case bkCancel: return "Cancel";
    case bkHelp: return "&Help";
    case bkYes: return "&Yes";
    case bkNo: return "&No";
    case bkClose: return "&Close";
    case bkAbort: return "Abort";
    case bkRetry: return "&Retry";
    case bkIgnore: return "&Ignore";
    case bkAll: return "&All";
    case bkCustom: break;
  }
  return std::string();
}

// bkClose yields mrNone because its effect comes from Click, not from a modal result.
TModalResult TBitBtn::KindModalResult(TBitBtnKind Kind) {
  switch (Kind) {
    case bkOK: return mrOk;
    case bkCancel: return mrCancel;
    case bkYes: return mrYes;
    case bkNo: return mrNo;
    case bkAbort: return mrAbort;
    case bkRetry: return mrRetry;
    case bkIgnore: return mrIgnore;
    case bkAll: return mrAll;
    case bkHelp:
    case bkClose:
    case bkCustom: break;
  }
  return mrNone;
}

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {}

TBitBtn::~TBitBtn() = default;

// Going back to bkCustom keeps the caption, modal result, Default and Cancel of the former kind;
// only the standard picture goes. Setting the current kind again does nothing, so settings changed
// since then survive.
void TBitBtn::SetKind(TBitBtnKind Value) {
  if (Value == FKind) return;
  if (Value != bkCustom) {
    SetDefault(Value == bkOK || Value == bkYes);
    SetCancel(Value == bkCancel || Value == bkNo);
    // A description gives the caption before the kind: a caption of its
    // own stays.
    if (!HasState(csLoading) || Caption().empty()) SetCaption(KindCaption(Value));
    SetModalResult(KindModalResult(Value));
  }
  // Must precede UpdateIcon, which picks the standard picture by FKind.
  FKind = Value;
  UpdateIcon();
}

void TBitBtn::SetGlyph(const QImage& Value) {
  FGlyph = Value;
  UpdateIcon();
}

void TBitBtn::SetNumGlyphs(int32_t Value) {
  Value = std::clamp<int32_t>(Value, 1, 4);
  if (Value == FNumGlyphs) return;
  FNumGlyphs = Value;
  UpdateIcon();
}

// An own glyph wins over the kind's picture. Only its first two parts are used, even when
// NumGlyphs is 3 or 4, but the width is still divided by the full count.
void TBitBtn::UpdateIcon() {
  auto* b = static_cast<QPushButton*>(Handle());
  QIcon icon;
  QSize size;
  if (!FGlyph.isNull()) {
    icon.addPixmap(GlyphPart(FGlyph, 0, FNumGlyphs), QIcon::Normal);
    if (FNumGlyphs >= 2) icon.addPixmap(GlyphPart(FGlyph, 1, FNumGlyphs), QIcon::Disabled);
    size = QSize(FGlyph.width() / FNumGlyphs, FGlyph.height());
  } else if (const QImage standard = KindGlyph(FKind); !standard.isNull()) {
    icon.addPixmap(QPixmap::fromImage(standard), QIcon::Normal);
    size = standard.size();
  }
  b->setIcon(icon);
  // A default QSize is invalid, so a button without a picture keeps its former icon size.
  if (size.isValid()) b->setIconSize(size);
}

// A Close button without a parent form falls through to the ordinary click.
void TBitBtn::Click() {
  if (FKind == bkClose) {
    if (TCustomForm* form = GetParentForm(this)) {
      form->Close();
      return;
    }
  }
  TButton::Click();
}

}  // namespace korvane
