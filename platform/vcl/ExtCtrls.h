// Panels and the picture control.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>

#include "vcl/Controls.h"
#include "vcl/Graphics.h"

namespace korvane {

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// A container with a caption drawn centred and a bevelled edge.
class TCustomPanel : public TCustomControl {
  KORVANE_CLASS(TCustomPanel)
 public:
  explicit TCustomPanel(TComponent* AOwner);
  ~TCustomPanel() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  int32_t BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int32_t Value);
  int32_t BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int32_t Value);
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool Value) { FFullRepaint = Value; }

 protected:
  // Bevels, then the caption centred in the panel's font.
  void Paint() override;
  void AdjustClientRect(TRect& Rect) const override;

 private:
  void Changed();

  std::string FCaption;
  TAlignment FAlignment = taCenter;
  TBevelCut FBevelInner = bvNone;
  TBevelCut FBevelOuter = bvRaised;
  int32_t FBevelWidth = 1;
  int32_t FBorderWidth = 0;
  bool FFullRepaint = true;
};

class TPanel : public TCustomPanel {
  KORVANE_CLASS(TPanel)
 public:
  using TCustomPanel::TCustomPanel;
};

// Draws a 3-D frame inside Rect (which shrinks by Width on every side).
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int32_t Width);

// A picture of a given size, shown by the control's widget at its top-left
// corner. The canvas paints into the picture; the widget repaints after
// every drawing operation.
class TImage : public TControl {
  KORVANE_CLASS(TImage)
 public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;

  TCanvas* Canvas() const { return FCanvas.get(); }
  // The picture (QImage::Format_RGB32); pending painting is finished first.
  const QImage& Picture() const;
  // Replaces the picture (converted to RGB32); the control keeps its size.
  void SetPicture(const QImage& Value);
  // A new size keeps the top-left part of the picture and fills the rest
  // white. Follows SetBounds/SetWidth/SetHeight of the control.
  void SetPictureSize(int32_t W, int32_t H);

  bool IncrementalDisplay() const { return FIncrementalDisplay; }
  void SetIncrementalDisplay(bool Value) { FIncrementalDisplay = Value; }

 protected:
  void Resize() override;
  // The picture takes the size read for the control.
  void Loaded() override;

 private:
  friend class TImageHandle;
  void CanvasChanged();

  std::unique_ptr<QImage> FPicture;
  std::unique_ptr<TCanvas> FCanvas;
  bool FIncrementalDisplay = false;
};

}  // namespace korvane
