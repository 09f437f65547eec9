// Standard controls: the single-line edit and the push button.
#pragma once

#include <cstdint>
#include <string>

#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

namespace korvane {

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TEditHandle;

// A single-line edit over a QLineEdit. Every typed character passes
// KeyPress first; every change of the text, typed, pasted or set by code,
// runs Change.
class TCustomEdit : public TWinControl {
  KORVANE_CLASS(TCustomEdit)
 public:
  explicit TCustomEdit(TComponent* AOwner);
  ~TCustomEdit() override;

  std::string Text() const;
  // Changes the text (reporting a change only when it differs); the caret
  // goes to the start and Modified is cleared.
  void SetText(const std::string& Value);

  // Characters before the caret (the start of the selection).
  int32_t SelStart() const;
  // Puts the caret there, without a selection.
  void SetSelStart(int32_t Value);
  int32_t SelLength() const;
  void SetSelLength(int32_t Value);
  std::string SelText() const;
  // Replaces the selection (or inserts at the caret).
  void SetSelText(const std::string& Value);
  void SelectAll();
  void ClearSelection();
  void Clear() { SetText(std::string()); }

  TEditCharCase CharCase() const { return FCharCase; }
  // Upper or lower case also converts the present text.
  void SetCharCase(TEditCharCase Value);
  // 0: no limit.
  int32_t MaxLength() const { return FMaxLength; }
  void SetMaxLength(int32_t Value);
  bool ReadOnly() const;
  void SetReadOnly(bool Value);
  // Set by the user's edits, cleared by SetText.
  bool Modified() const;
  void SetModified(bool Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value) { FHideSelection = Value; }
  // Select the whole text when the edit is entered with the keyboard.
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value) { FAutoSize = Value; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);

  TNotifyEvent OnChange;

 protected:
  // The text changed; the base runs OnChange.
  virtual void Change();
  void ApplyPalette() override;
  void ApplyTabStop() override;

 private:
  friend class TEditHandle;
  friend class TControlBridge;
  TEditHandle* Edit() const;
  std::string ConvertCase(const std::string& S) const;

  TEditCharCase FCharCase = ecNormal;
  int32_t FMaxLength = 0;
  bool FHideSelection = true;
  bool FAutoSelect = true;
  bool FAutoSize = true;
  TBorderStyle FBorderStyle = bsSingle;
};

class TEdit : public TCustomEdit {
  KORVANE_CLASS(TEdit)
 public:
  using TCustomEdit::TCustomEdit;
};

// A push button over a QPushButton. "&" in the caption marks the
// character of its keyboard shortcut. Enter on a focused button clicks it;
// Enter elsewhere on its form clicks the Default button, Escape the Cancel
// button.
class TButton : public TWinControl {
  KORVANE_CLASS(TButton)
 public:
  explicit TButton(TComponent* AOwner);
  ~TButton() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  // Given to the form the button stands on when it is clicked.
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value) { FWordWrap = Value; }

  // Sets the ModalResult of the form the button stands on (if any), then
  // runs OnClick. Mouse, Space, Enter and the shortcut all come here.
  void Click() override;

 protected:
  void ApplyPalette() override;

 private:
  std::string FCaption;
  TModalResult FModalResult = mrNone;
  bool FDefault = false;
  bool FCancel = false;
  bool FWordWrap = false;
};

}  // namespace korvane
