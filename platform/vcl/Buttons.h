// Speed buttons (small flat buttons with a picture, as on tool bars) and
// push buttons with a picture.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>

#include "vcl/Controls.h"
#include "vcl/StdCtrls.h"

namespace korvane {

// A flat button that takes no focus. Its glyph holds NumGlyphs pictures side
// by side: normal, disabled (and pressed, down). The colour of the bottom-left
// pixel is transparent.
class TSpeedButton : public TControl {
  KORVANE_CLASS(TSpeedButton)
 public:
  explicit TSpeedButton(TComponent* AOwner);
  ~TSpeedButton() override;

  const QImage& Glyph() const { return FGlyph; }
  void SetGlyph(const QImage& Value);
  int32_t NumGlyphs() const { return FNumGlyphs; }
  // 1 to 4.
  void SetNumGlyphs(int32_t Value);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);

  void Click() override;

 private:
  void UpdateIcon();

  QImage FGlyph;
  int32_t FNumGlyphs = 1;
  std::string FCaption;
  bool FFlat = true;
};

enum TBitBtnKind {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll
};
// Where the picture stands; the button shows it left of the caption, the
// other settings are kept for descriptions.
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// A push button with a picture. A Kind other than bkCustom gives the button
// the kind's standard picture, caption ("OK", "Cancel", "&Close", ...; a
// caption read from a description before the kind is kept), modal result,
// Default (OK, Yes) and Cancel (Cancel, No) settings. A Close button closes
// its form instead of running OnClick.
class TBitBtn : public TButton {
  KORVANE_CLASS(TBitBtn)
 public:
  explicit TBitBtn(TComponent* AOwner);
  ~TBitBtn() override;

  TBitBtnKind Kind() const { return FKind; }
  void SetKind(TBitBtnKind Value);
  // The own picture: NumGlyphs pictures side by side (normal, disabled, ...),
  // the colour of the bottom-left pixel transparent. Without one the kind's
  // picture is shown.
  const QImage& Glyph() const { return FGlyph; }
  void SetGlyph(const QImage& Value);
  int32_t NumGlyphs() const { return FNumGlyphs; }
  void SetNumGlyphs(int32_t Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value) { FLayout = Value; }
  int32_t Margin() const { return FMargin; }
  void SetMargin(int32_t Value) { FMargin = Value; }
  int32_t Spacing() const { return FSpacing; }
  void SetSpacing(int32_t Value) { FSpacing = Value; }

  void Click() override;

  // The standard picture, caption and modal result of a kind (an empty
  // picture and caption for bkCustom).
  static QImage KindGlyph(TBitBtnKind Kind);
  static std::string KindCaption(TBitBtnKind Kind);
  static TModalResult KindModalResult(TBitBtnKind Kind);

 private:
  void UpdateIcon();

  TBitBtnKind FKind = bkCustom;
  QImage FGlyph;
  int32_t FNumGlyphs = 1;
  TButtonLayout FLayout = blGlyphLeft;
  int32_t FMargin = -1;
  int32_t FSpacing = 4;
};

}  // namespace korvane
