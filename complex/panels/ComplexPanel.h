// TCustomComplex: the common base of the complex-number panels. Two number
// edits side by side, the panel's caption between them as the connecting
// label, and a cache of the number in Cartesian form, in polar form and as a
// squared norm.
//
// The cache. FValState holds a state code naming the valid caches:
//
//   code  Cartesian  norm  angle  squared norm
//     2     yes      yes
//     3     yes      yes           yes
//     4     yes
//     5     yes                    yes
//     6     yes      yes   yes
//     7     yes      yes   yes     yes
//     8     yes            yes
//     9     yes            yes     yes
//    10              yes   yes
//    11              yes   yes     yes
//
// so that Cartesian valid <=> code <= 9, norm valid <=> bit 1, squared norm
// valid <=> bit 0, angle valid <=> 6 <= code <= 11, and every step that
// completes a cache is a small addition: angle from Cartesian +4, Cartesian
// from polar -4, norm and squared norm from Cartesian -1, norm from squared
// norm -2, squared norm +1. When the edits and the caches disagree the code
// is kept shifted left by four bits (code * 16): the state is pending
// (FValState > 16) until the edits are taken over or written.
//
// Reading a value brings the caches up to date with the edits and completes
// only the cache it needs, recording that in the code, so that a second read
// computes nothing. The panel kinds (ComplexKinds.h) decide which form the
// edits show and so how edits and caches are compared.
#pragma once

#include <cstdint>
#include <string>

#include "complex/math/Complex.h"
#include "numstrct/NumStringFormat.h"
#include "realedit/RealEdit.h"
#include "rtl/Types.h"
#include "vcl/ExtCtrls.h"

namespace korvane {

// How many derived quantities the panels have computed: squared norms,
// square roots, angles (arctangents) and polar-to-Cartesian conversions
// (cosine and sine). Every panel computation goes through these counters;
// they cost an increment each and show that a cached quantity is not
// computed again. GUI thread only, like the panels.
struct TPanelComputations {
  uint64_t SqrNorms = 0;
  uint64_t Roots = 0;
  uint64_t Angles = 0;
  uint64_t PolarToDec = 0;
  uint64_t Total() const { return SqrNorms + Roots + Angles + PolarToDec; }
};
TPanelComputations& PanelComputations();

class TDComplex;
class TPolarCompl;
class TComplex;

class TCustomComplex : public TCustomPanel {
  KORVANE_CLASS(TCustomComplex)

 public:
  // 153 x 21 pixels; two edits of 64 pixels at the left and right edge (the
  // right one anchored to the right), each with precision 4; Enter in the
  // first edit moves to the second. Value 0 with every cache valid.
  explicit TCustomComplex(TComponent* AOwner);
  ~TCustomComplex() override;

  // --- Forwarded edit properties ----------------------------------------
  // Read from the first edit (NextOnEnter from the second); written to both
  // edits (NextOnEnter to the second only: the first edit always moves on
  // to the second).
  TComponent* FormatControl() const;
  void SetFormatControl(TComponent* Value);
  // The format objects of the first and the second edit. Writing either
  // gives both edits the settings of Value.
  TNumStringFormat* StringFormat1() const;
  void SetStringFormat1(TNumStringFormat* Value);
  TNumStringFormat* StringFormat2() const;
  void SetStringFormat2(TNumStringFormat* Value);
  bool ValueFormat() const;
  void SetValueFormat(bool Value);
  TWinControl* NextOnEnter() const;
  void SetNextOnEnter(TWinControl* Value);
  bool RaiseConvertError() const;
  void SetRaiseConvertError(bool Value);
  const TNotifyEvent& OnConvertError() const;
  void SetOnConvertError(TNotifyEvent Value);
  bool HideSelection() const;
  void SetHideSelection(bool Value);
  int32_t MaxLength() const;
  void SetMaxLength(int32_t Value);
  bool ReadOnly() const;
  void SetReadOnly(bool Value);
  // The change event of both edits: it fires with the edit as sender,
  // whenever either text changes, also when the panel writes a value.
  const TNotifyEvent& OnChange() const;
  void SetOnChange(TNotifyEvent Value);

  // --- Values (reading brings the caches up to date) ----------------------
  Extended Re() { return GetRe(); }
  Extended Im() { return GetIm(); }
  Extended Norm() { return GetNorm(); }
  Extended Arg() { return GetArg(); }
  TComplexRec CValue() { return GetCValue(); }
  TPolComplRec PolVal() { return GetPolVal(); }
  Extended SqrNorm() { return GetSqrNorm(); }
  bool CalcAll() { return GetCalcAll(); }

  // Whether either edit was modified by the user; writing sets both.
  bool Modified() const;
  void SetModified(bool Value);
  // First edit's text, the caption, second edit's text.
  std::string Text() { return GetText(); }
  std::string Text1() const;
  std::string Text2() const;

  // The two edits (for placing the focus and the like). The panel owns
  // them; they go with it and must not be destroyed by anyone else.
  TRealEdit* Edit1() const { return FEdit1; }
  TRealEdit* Edit2() const { return FEdit2; }

  // The caches and the state as they stand, without bringing them up to
  // date; for diagnostics.
  uint8_t ValState() const { return FValState; }
  const TComplexRec& CachedCValue() const { return FCValue; }
  const TPolComplRec& CachedPolVal() const { return FPolVal; }
  Extended CachedSqrNorm() const { return FSqrNorm; }

  // Lays the edits out for the proposed size: each edit gets half of what
  // the caption leaves (at least the font's point size); a width too small
  // for caption and edits is enlarged so that the second edit starts right
  // after the caption; a height below the font height is raised to it.
  bool CanResize(int32_t& NewWidth, int32_t& NewHeight) override;

  // --- Virtual operations ---------------------------------------------------
 protected:
  // Lays the edits out again for the size the panel took.
  void Resize() override;

  // The exit event of both edits: compares the edits with the caches.
  virtual void EditExit(TObject* Sender);
  // Ends the pending state when both edits show the cache of the form on
  // display; returns FValState.
  virtual uint8_t CheckValType() = 0;
  // Makes the state pending when the edits differ from the displayed
  // cache, ends it when they agree.
  virtual void CheckValChange() = 0;
  // Takes edits that differ from the caches over.
  virtual void CheckNewValues() = 0;
  // When pending: ends it, completes the caches the display needs and
  // writes them into the edits. Mode: 0 no form in particular, 1 the
  // Cartesian form was just set, 2 the polar form.
  virtual void ShowValues(uint8_t Mode) = 0;

 public:
  virtual TComplexRec GetCValue();
  virtual Extended GetRe() = 0;
  // Writes the first edit when it differs and makes the state pending; the
  // next read takes the edit over.
  virtual void SetRe(Extended X);
  virtual Extended GetIm() = 0;
  // As SetRe, with the second edit.
  virtual void SetIm(Extended X);
  virtual TPolComplRec GetPolVal();
  virtual Extended GetNorm();
  // Changes the modulus, keeping the angle (a negative X turns it by half a
  // turn).
  virtual void SetNorm(Extended X);
  virtual Extended GetArg();
  // As SetRe, with the second edit.
  virtual void SetArg(Extended X);
  // True computes every cache; False does nothing.
  virtual void SetCalcAll(bool Value) = 0;
  virtual std::string GetText();
  // Takes over the value, caches and state of Source.
  virtual void AssignValues(TCustomComplex* Source) = 0;
  // Whether the edits hold changes not yet taken over.
  virtual bool NewValues();
  // Whether only one form is cached, with nothing derived (code 4 or 10).
  virtual bool MainValues();
  // Multiplies the value by the real X.
  virtual void Scale(Extended X) = 0;

  // --- Base rules -------------------------------------------------------------
  void SetCValue(const TComplexRec& V);
  void SetPolVal(const TPolComplRec& V);
  Extended GetSqrNorm();
  // Changes the modulus to sqrt(X); a negative X is ignored.
  void SetSqrNorm(Extended X);
  bool GetCalcAll();

  // --- Arithmetic -------------------------------------------------------------
  // The value plus, minus or times B; the new Cartesian value is returned.
  TComplexRec Inc(const TComplexRec& B);
  TComplexRec Inc(TCustomComplex* B);
  TComplexRec Dec(const TComplexRec& B);
  TComplexRec Dec(TCustomComplex* B);
  TComplexRec CMult(const TComplexRec& B);
  TComplexRec CMult(TCustomComplex* B);
  // The value times B; the new polar value is returned.
  TPolComplRec PolarMult(const TPolComplRec& B);
  TPolComplRec PolarMult(TCustomComplex* B);
  // Multiplies the value by B's in place, with whichever caches are valid on
  // both sides; Polar prefers the polar form where both would do.
  void Mult(TCustomComplex* B, bool Polar);
  // The scalar product of the two values taken as plane vectors.
  Extended ScalMult(TCustomComplex* B);
  // The conjugate and the reciprocal of the value.
  void Conj();
  void Inv();

 protected:
  // Takes the edits over as Cartesian value (CheckCValue) or as polar value
  // (CheckPolarVal) when Code is pending.
  void CheckCValue(uint8_t Code);
  void CheckPolarVal(uint8_t Code);
  // Scales the caches by Factor; NewNorm is the new norm when the norm is
  // valid.
  void ScalNorm(Extended Factor, Extended NewNorm);

  // The shared forms of the kinds' operations, for the Cartesian display
  // (Polar false) or the polar one.
  uint8_t CheckValTypeFor(bool Polar);
  void CheckValChangeFor(bool Polar);
  void CheckNewValuesFor(bool Polar);
  // Completes the Cartesian or the polar cache and writes it into the
  // edits (the state must not be pending).
  void ShowCartesian();
  void ShowPolar();
  // Copies Source's caches and state.
  void CopyCaches(const TCustomComplex& Source);
  // Turns the angle in the second edit by half a turn.
  void TurnArgEdit();
  // B itself; EInvalidOperation when it is nullptr.
  static TCustomComplex* Required(TCustomComplex* B);

  // Whether the state is pending, and its code (the copy shifted back).
  bool Pending() const { return FValState > 16; }
  uint8_t Code() const {
    return FValState >= 16 ? static_cast<uint8_t>(FValState >> 4) : FValState;
  }
  void MakePending() {
    if (FValState < 16) FValState = static_cast<uint8_t>(FValState << 4);
  }
  void EndPending() {
    if (FValState >= 16) FValState = static_cast<uint8_t>(FValState >> 4);
  }

  // The layout rule of CanResize for a proposed size (which it may enlarge).
  void LayoutEdits(int32_t& NewWidth, int32_t& NewHeight);

  TRealEdit* FEdit1 = nullptr;
  TRealEdit* FEdit2 = nullptr;
  TComplexRec FCValue{0, 0};
  TPolComplRec FPolVal{0, 0};
  Extended FSqrNorm = 0;
  uint8_t FValState = 7;

 private:
  // The kinds read the caches and edits of the panel they take a value
  // from (AssignValues).
  friend class TDComplex;
  friend class TPolarCompl;
  friend class TComplex;
};

// Registers the published properties of the three panel kinds and the
// kinds for description readers (with those of the edit and its format).
// Runs once; every panel's constructor and the loading of this unit call
// it, and a program that only reads descriptions may call it first.
void RegisterComplexPanelProperties();

}  // namespace korvane
