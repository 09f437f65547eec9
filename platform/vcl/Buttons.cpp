#include "vcl/Buttons.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

#include "vcl/WidgetHandle.h"

namespace korvane {

namespace {

class TSpeedButtonHandle : public TWidgetHandle<QToolButton> {
 public:
  TSpeedButtonHandle() {
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    QObject::connect(this, &QToolButton::clicked, this, [this] {
      TControlBridge::Click(LinkedControl());
    });
  }
};

// Part Index of NumGlyphs side-by-side pictures, with the colour of its
// bottom-left pixel made transparent.
QPixmap GlyphPart(const QImage& Glyph, int Index, int NumGlyphs) {
  const int w = Glyph.width() / NumGlyphs;
  if (w <= 0 || Glyph.height() <= 0) return QPixmap();
  QImage part = Glyph.copy(Index * w, 0, w, Glyph.height()).convertToFormat(QImage::Format_ARGB32);
  const QRgb transparent = part.pixel(0, part.height() - 1);
  for (int y = 0; y < part.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
    for (int x = 0; x < part.width(); ++x) {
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
  Value = std::clamp<int32_t>(Value, 1, 4);
  if (Value == FNumGlyphs) return;
  FNumGlyphs = Value;
  UpdateIcon();
}

void TSpeedButton::SetCaption(const std::string& Value) {
  FCaption = Value;
  auto* b = static_cast<QToolButton*>(Handle());
  b->setText(QString::fromLatin1(Value.data(), static_cast<qsizetype>(Value.size())));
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
    if (FNumGlyphs >= 2) icon.addPixmap(GlyphPart(FGlyph, 1, FNumGlyphs), QIcon::Disabled);
    if (FNumGlyphs >= 3) icon.addPixmap(GlyphPart(FGlyph, 2, FNumGlyphs), QIcon::Active);
    if (FNumGlyphs >= 4) icon.addPixmap(GlyphPart(FGlyph, 3, FNumGlyphs), QIcon::Selected);
    b->setIconSize(QSize(FGlyph.width() / FNumGlyphs, FGlyph.height()));
  }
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

}  // namespace korvane
