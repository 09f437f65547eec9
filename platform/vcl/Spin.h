// The spin edit: an edit for one integer with up and down arrows.
#pragma once

#include <cstdint>

#include "vcl/Controls.h"

namespace korvane {

// An integer edit over a QSpinBox. MinValue and MaxValue limit the value
// unless they are equal (both 0 by default): then every 32-bit value is
// allowed. The arrows and the Up and Down keys step by Increment. Every
// change of the text, typed or set, runs Change; a typed character passes
// KeyPress first (0 swallows it).
class TSpinEdit : public TWinControl {
  KORVANE_CLASS(TSpinEdit)
 public:
  explicit TSpinEdit(TComponent* AOwner);
  ~TSpinEdit() override;

  // The value shown (typed text counts as soon as it is a number); a new
  // value is brought into the limits.
  int32_t Value() const;
  void SetValue(int32_t NewValue);
  int32_t MinValue() const { return FMinValue; }
  void SetMinValue(int32_t NewValue);
  int32_t MaxValue() const { return FMaxValue; }
  void SetMaxValue(int32_t NewValue);
  int32_t Increment() const { return FIncrement; }
  void SetIncrement(int32_t NewValue);
  // Whether the text can be typed into (the arrows work anyway).
  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool NewValue);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool NewValue);
  // 0: no limit.
  int32_t MaxLength() const { return FMaxLength; }
  void SetMaxLength(int32_t NewValue);
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool NewValue) { FAutoSelect = NewValue; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool NewValue) { FAutoSize = NewValue; }

  TNotifyEvent OnChange;

 protected:
  // The text changed; the base runs OnChange.
  virtual void Change();
  void ApplyPalette() override;
  void ApplyTabStop() override;

 private:
  friend class TSpinHandle;
  void ApplyRange();
  void ApplyEditable();

  int32_t FMinValue = 0;
  int32_t FMaxValue = 0;
  int32_t FIncrement = 1;
  bool FEditorEnabled = true;
  bool FReadOnly = false;
  int32_t FMaxLength = 0;
  bool FAutoSelect = true;
  bool FAutoSize = true;
};

}  // namespace korvane
