// The three complex-number panels: TDComplex shows the Cartesian form, real
// part " +_i* " imaginary part; TPolarCompl the polar form, norm " e^i* "
// angle in radians; TComplex either, switching by a double click, through
// PolarView, and by itself when a value is set or read in the other form.
//
// The form on display decides which cache the edits are compared with and
// how pending edits are taken over; each kind reads and writes the edits of
// its own form and derives the other form only when it is asked for.
#pragma once

#include <cstdint>

#include "complex/panels/ComplexPanel.h"

namespace korvane {

class TDComplex : public TCustomComplex {
  KORVANE_CLASS(TDComplex)

 public:
  explicit TDComplex(TComponent* AOwner);

  // The real and imaginary part, read from the edits as they stand.
  Extended GetRe() override;
  Extended GetIm() override;
  // Scales the value and shows it.
  void SetNorm(Extended X) override;
  // The same norm at the angle X.
  void SetArg(Extended X) override;
  // True computes the polar form and the squared norm.
  void SetCalcAll(bool Value) override;
  // A Cartesian source gives its edit values, any other its Cartesian
  // value; then its caches and state are copied.
  void AssignValues(TCustomComplex* Source) override;
  void Scale(Extended X) override;

 protected:
  uint8_t CheckValType() override;
  void CheckValChange() override;
  void CheckNewValues() override;
  void ShowValues(uint8_t Mode) override;
};

class TPolarCompl : public TCustomComplex {
  KORVANE_CLASS(TPolarCompl)

 public:
  explicit TPolarCompl(TComponent* AOwner);

  // The Cartesian parts, derived from the polar edits.
  Extended GetRe() override;
  Extended GetIm() override;
  // A new part sets the Cartesian value and shows its polar form.
  void SetRe(Extended X) override;
  void SetIm(Extended X) override;
  TPolComplRec GetPolVal() override;
  // Norm and angle, read from the edits as they stand (a negative norm
  // typed in is returned as typed).
  Extended GetNorm() override;
  Extended GetArg() override;
  // Writes |X| into the norm edit; a negative X turns the angle edit by
  // half a turn.
  void SetNorm(Extended X) override;
  // True computes the Cartesian form and the squared norm.
  void SetCalcAll(bool Value) override;
  // A polar source gives its edit values, any other its polar value; then
  // its caches and state are copied.
  void AssignValues(TCustomComplex* Source) override;
  void Scale(Extended X) override;

 protected:
  uint8_t CheckValType() override;
  void CheckValChange() override;
  void CheckNewValues() override;
  void ShowValues(uint8_t Mode) override;
};

class TComplex : public TCustomComplex {
  KORVANE_CLASS(TComplex)

 public:
  // Cartesian view.
  explicit TComplex(TComponent* AOwner);

  bool PolarView() const { return FPolarView; }
  // Shows the other form: brings its cache up to date, writes it into the
  // edits, sets the caption and lays the edits out again (a panel too
  // narrow for the new caption grows). The state code does not change.
  void SetPolarView(bool Value);

  // Reading or writing a value of the other form switches the view to it.
  TComplexRec GetCValue() override;
  Extended GetRe() override;
  void SetRe(Extended X) override;
  Extended GetIm() override;
  void SetIm(Extended X) override;
  TPolComplRec GetPolVal() override;
  Extended GetNorm() override;
  void SetNorm(Extended X) override;
  Extended GetArg() override;
  void SetArg(Extended X) override;
  // True computes every cache; the view does not change.
  void SetCalcAll(bool Value) override;
  // Takes over Source's view, then its edit values, caches and state.
  void AssignValues(TCustomComplex* Source) override;
  void Scale(Extended X) override;

 protected:
  uint8_t CheckValType() override;
  void CheckValChange() override;
  void CheckNewValues() override;
  // Shows the form that was just set (Mode 1 Cartesian, 2 polar) or, for
  // Mode 0, the view when its form is complete and the other one otherwise.
  void ShowValues(uint8_t Mode) override;
  // A double click on the panel (not in an edit) switches the view.
  void DblClick() override;

 private:
  bool FPolarView = false;
};

}  // namespace korvane
