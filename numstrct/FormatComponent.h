// TNumStrCt: a non-visual component that holds one number format object and
// publishes its settings, so that a form defines a format once and lets
// number edits and other format components share it through FormatControl.
//
// A component whose FormatControl names another one (its controller) holds
// the controller's format object itself, not a copy, so a change made through
// any holder is seen by all of them. A format object lives as long as any
// component holds it (std::shared_ptr). Unlinking (FormatControl := nil or
// the component itself, or the controller going away) gives the component a
// new object with the shared one's format type, precision, width and
// separator policy; RaiseConvertError is not copied.
#pragma once

#include <memory>

#include "numstrct/NumStringFormat.h"
#include "rtl/Component.h"

namespace korvane {

// A component that holds a format object and can be a controller: a
// TNumStrCt or a number edit.
//
// Every holder keeps one rule: a holder that names a controller holds the
// controller's format object. When a controller comes to hold another
// object (it links elsewhere, unlinks with a copy, or its own controller
// does), the holders that name it follow (PassFormatOn), so the rule holds
// under any order of linking, unlinking and destroying. Links never form a
// ring (LinkWouldLoop).
class IFormatHolder {
 public:
  // The controller whose format object is held, or nullptr when the format
  // object is the holder's own.
  virtual TComponent* FormatControl() const = 0;
  // The format object held, own or shared.
  virtual std::shared_ptr<TNumStringFormat> HeldFormat() const = 0;
  // The controller now holds F: hold it too, and pass it on. Shown texts are
  // not refreshed (an edit formats with it when it next formats).
  virtual void FollowFormat(const std::shared_ptr<TNumStringFormat>& F) = 0;

 protected:
  ~IFormatHolder() = default;
};

// Whether Holder linking to Controller would close a ring: Controller, or a
// controller up its chain, is Holder.
bool LinkWouldLoop(const TComponent* Holder, const TComponent* Controller);

// Gives F to every holder that names Controller as its FormatControl.
void PassFormatOn(TComponent& Controller, const std::shared_ptr<TNumStringFormat>& F);

class TNumStrCt : public TComponent, public IFormatHolder {
  KORVANE_CLASS(TNumStrCt)

 public:
  // A new own format object with the defaults.
  explicit TNumStrCt(TComponent* AOwner);
  // Lets go of the format object; components linked to this one are told of
  // its removal afterwards and take their copies from the object they hold.
  ~TNumStrCt() override;

  // Y.Assign(X) with X a TNumStrCt links Y to X's controller (or X); with a
  // format object it copies the settings into the held object (the shared
  // one while linked). Other sources are asked to assign themselves (a
  // number edit links this component); otherwise EConvertError.
  void Assign(TPersistent* Source) override;
  // Into a TNumStrCt: links it to this component's controller (or this one);
  // into a format object: copies the held object's settings.
  void AssignTo(TPersistent* Dest) override;

  // --- The link ------------------------------------------------------------

  TComponent* FormatControl() const override { return FFormatControl; }
  // nil or this component: unlink with a copy (nothing when not linked); a
  // TNumStrCt: link to its controller or to it; any other component: tried
  // through Assign, and ignored without an error when it cannot be a
  // controller.
  void SetFormatControl(TComponent* C);
  // Makes the link: FormatControl := C's own controller when C is a
  // TNumStrCt that has one, else C; the held object := the controller's
  // (F when the controller holds none). Nothing happens when C or F is nil,
  // or when the link would lead back to this component.
  void AssignFormatControl(TComponent* C, std::shared_ptr<TNumStringFormat> F);

  std::shared_ptr<TNumStringFormat> HeldFormat() const override { return FNumStringFormat; }
  void FollowFormat(const std::shared_ptr<TNumStringFormat>& F) override;
  TNumStringFormat* NumStringFormat() const { return FNumStringFormat.get(); }
  // Copies F's settings into the held object (nothing for nil or the held
  // object itself).
  void SetNumStringFormat(TNumStringFormat* F);

  // --- The settings of the held format object -------------------------------

  TFloatFormat GetFormatType() const { return FNumStringFormat->FormatType(); }
  TFloatFormat FormatType() const { return GetFormatType(); }
  void SetFormatType(TFloatFormat Value) { FNumStringFormat->SetFormatType(Value); }
  TPressigionRange GetPressigion() const { return FNumStringFormat->Pressigion(); }
  TPressigionRange Pressigion() const { return GetPressigion(); }
  void SetPressigion(TPressigionRange Value) { FNumStringFormat->SetPressigion(Value); }
  int8_t GetWidth() const { return FNumStringFormat->Width(); }
  int8_t Width() const { return GetWidth(); }
  void SetWidth(int8_t Value) { FNumStringFormat->SetWidth(Value); }
  char GetDecSeparator() const { return FNumStringFormat->GetDecSeparator(); }
  char DecSeparator() const { return GetDecSeparator(); }
  void SetDecSeparator(char Value) { FNumStringFormat->SetDecSeparator(Value); }
  bool GetDefaultDec() const { return FNumStringFormat->DefaultDec(); }
  bool DefaultDec() const { return GetDefaultDec(); }
  void SetDefaultDec(bool Value) { FNumStringFormat->SetDefaultDec(Value); }
  bool GetRaiseConvertError() const { return FNumStringFormat->RaiseConvertError(); }
  bool RaiseConvertError() const { return GetRaiseConvertError(); }
  void SetRaiseConvertError(bool Value) { FNumStringFormat->SetRaiseConvertError(Value); }

  // The controller going away unlinks this component with a copy.
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  // Gives a linked component its own copy of the shared settings.
  void Unlink();

  TComponent* FFormatControl = nullptr;
  std::shared_ptr<TNumStringFormat> FNumStringFormat;
};

// Registers the published properties of TNumStringFormat and TNumStrCt and
// the class TNumStrCt for description readers. Runs once; a TNumStrCt's
// constructor and the loading of this unit call it, and a program that only
// reads descriptions naming TNumStrCt may call it first.
void RegisterFormatProperties();

}  // namespace korvane
