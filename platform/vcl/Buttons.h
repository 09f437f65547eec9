// Speed buttons: small flat buttons with a picture, as on tool bars.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>

#include "vcl/Controls.h"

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

}  // namespace korvane
