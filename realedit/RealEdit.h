// Unit RealEdit: TRealEdit, a single-line edit for one real number.
//
// The edit keeps an extended value next to the text it shows. Keystrokes are
// filtered so that only characters that can belong to a number get in; the
// text is converted when Value is read; writing Value shows it formatted.
// Enter confirms the text (and may move the focus on to NextOnEnter), Escape
// goes back to the last confirmed value.
//
// How numbers are written and read is decided by a format object that the
// edit owns or, through FormatControl, shares with a TNumStrCt or another
// TRealEdit (the controller). Linking to a component that is itself linked
// links to that component's controller; the edit always holds the format
// object of the controller it names, also when that controller links
// elsewhere later.
#pragma once

#include <memory>

#include "numstrct/FormatComponent.h"
#include "numstrct/NumStringFormat.h"
#include "rtl/Component.h"
#include "rtl/Types.h"
#include "vcl/StdCtrls.h"

namespace korvane {

class TRealEdit : public TCustomEdit, public IFormatHolder {
  KORVANE_CLASS(TRealEdit)

 public:
  // An own format object with the defaults; upper case; empty text, value 0.
  explicit TRealEdit(TComponent* AOwner);
  // Lets go of the format object (it goes with its last holder); components
  // linked to this edit are told afterwards and copy the object they hold.
  ~TRealEdit() override;

  // Into a TRealEdit: value, restore point, link or format settings, the
  // changed flag, RaiseConvertError, OnConvertError and OnEnterPress (not
  // ValueFormat, NextOnEnter or the edit's own properties). Into a TNumStrCt:
  // links it to this edit's controller, or to this edit when it has none.
  // Anything else: EConvertError.
  void AssignTo(TPersistent* Dest) override;
  // From a TRealEdit: the same as Source->AssignTo(this). Anything else is
  // asked to assign itself, and fails with EConvertError otherwise.
  void Assign(TPersistent* Source) override;

  // --- Value ---------------------------------------------------------------

  // Reading converts an edited text first (and may rewrite it, see
  // GetValue); writing shows the value formatted.
  Extended Value() { return GetValue(); }
  // When the text was changed since the value was last set or taken over:
  // the text is converted; the text becomes the converted value's text when
  // ValueFormat is set, and the formatted old value when the text is bad.
  // When the format object raises EConvertError for bad text, the edit's
  // OnConvertError is called, or else (RaiseConvertError set) the error
  // reaches the caller, or else it is dropped; text, value and the changed
  // state then stay as they were.
  Extended GetValue();
  // Shows V formatted. The restore point of Escape does not move.
  void SetValue(Extended V);

  // --- The format and its link ---------------------------------------------

  TComponent* FormatControl() const override { return FFormatControl; }
  // nil or the edit itself: a linked edit takes its own copy of the shared
  // settings (the text is not reformatted). A TNumStrCt or a TRealEdit: the
  // edit shares its controller's format object (or the component's own when
  // it has no controller) and shows its value under it. Anything else, and
  // a link that would lead back to this edit, is ignored without an error.
  void SetFormatControl(TComponent* C);
  std::shared_ptr<TNumStringFormat> HeldFormat() const override { return FStringFormat; }
  void FollowFormat(const std::shared_ptr<TNumStringFormat>& F) override;
  // The format object in use: the edit's own, or the shared one while linked.
  TNumStringFormat* StringFormat() const { return FStringFormat.get(); }
  // Copies F's settings into the format object in use (the shared one while
  // linked) and shows the value under it. nil and the object in use itself
  // change nothing.
  void SetStringFormat(TNumStringFormat* F);

  // Whether reading Value and Enter rewrite the text as the formatted value.
  bool ValueFormat() const { return FValueFormat; }
  // Switching it on shows the value formatted at once.
  void SetValueFormat(bool V);

  // Whether reading Value with a bad text raises EConvertError (when the
  // format object raises and no OnConvertError is assigned).
  bool RaiseConvertError() const { return FRaiseConvertError; }
  // True also switches the format object's RaiseConvertError on (for every
  // holder of a shared object) and clears OnConvertError.
  void SetRaiseConvertError(bool V);

  // Called when reading Value meets a bad text the format object reports.
  const TNotifyEvent& OnConvertError() const { return FOnConvertError; }
  // Assigning a handler switches the format object's RaiseConvertError on
  // and clears the edit's RaiseConvertError.
  void SetOnConvertError(TNotifyEvent H);

  // Called on Enter with a good text, after the value was taken over.
  const TNotifyEvent& OnEnterPress() const { return FOnEnterPress; }
  void SetOnEnterPress(TNotifyEvent H) { FOnEnterPress = std::move(H); }

  // The control that receives the focus on Enter with a good text.
  TWinControl* NextOnEnter() const { return FNextOnEnter; }
  void SetNextOnEnter(TWinControl* W);

  // FormatControl or NextOnEnter going away: the edit copies the shared
  // format, or forgets the next control.
  void Notification(TComponent* AComponent, TOperation Operation) override;

 protected:
  // The text changed (typed, pasted or set): OnChange first, then the edit
  // counts as changed.
  void Change() override;
  // Entering the edit takes a good changed text over as value and restore
  // point; a bad text stays as it is.
  void DoEnter() override;
  // Printable characters pass the format's key filter (a rejected one beeps
  // and is dropped; an exponent letter becomes "E", a separator the one in
  // force). Enter confirms a good text (OnEnterPress, then the focus to
  // NextOnEnter, both of which swallow the key) or reverts a bad one; Escape
  // goes back to the last confirmed value. Other control characters are the
  // edit control's. A key still not swallowed after that goes on to the
  // edit control's own key handling, which fires OnKeyPress; the handler may
  // still change or swallow it.
  void KeyPress(char& Key) override;

 private:
  // Gives a linked edit its own copy of the shared settings. The text is
  // not reformatted.
  void Unlink();
  // Shows the value under the format in use; the text counts as unchanged.
  void ShowValue();

  Extended FValue = 0;
  Extended FOldValue = 0;
  TComponent* FFormatControl = nullptr;
  std::shared_ptr<TNumStringFormat> FStringFormat;
  bool FRaiseConvertError = false;
  TNotifyEvent FOnConvertError;
  TNotifyEvent FOnEnterPress;
  bool FValueFormat = false;
  TWinControl* FNextOnEnter = nullptr;
  bool FTextChanged = false;
};

// Registers the published properties of TRealEdit and the class for
// description readers (and those of the format objects it uses). Runs
// once; every TRealEdit's constructor and the loading of this unit call it,
// and a program that only reads descriptions naming TRealEdit may call it
// first.
void RegisterRealEditProperties();

}  // namespace korvane
